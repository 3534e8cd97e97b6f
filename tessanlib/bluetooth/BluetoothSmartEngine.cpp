#include "tessanlib/bluetooth/BluetoothSmartEngine.h"

#include "pellard/exception.h"
#include "tessanlib/bluetooth/PersonalizationBlock.h"

namespace tessanlib::bluetooth {

namespace {

constexpr wchar_t kBluetoothSmartEngineCategory[] = L"BluetoothSmartEngine";
constexpr std::uint32_t kBluetoothSmartEngineTimeout = 1460;
constexpr std::uint32_t kBluetoothSmartEngineCancelled = 1223;
constexpr char kOk[] = "OK\r\n";
constexpr char kError[] = "ERROR=";

pellard::ustring BluetoothSmartEngineTrimmed(std::wstring_view text) {
  pellard::ustring t(text);
  t.trim();
  return t;
}

}  // namespace

CBluetoothSmartEngine::CBluetoothSmartEngine(std::shared_ptr<corvel::IReceiver> receiver)
    : m_receiver(receiver), m_bridge(std::move(receiver)) {
  if (m_bridge.GetMate()) m_port = FindModulePort(*m_bridge.GetMate());
  if (m_port == corvel::zqv::DEV_NULL) {
    throw pellard::CWinException(PELLARD_HERE, kBluetoothSmartEngineCategory, 50, L"the receiver carries no Bluetooth LE module");
  }
}

CBluetoothSmartEngine::~CBluetoothSmartEngine() {
  try {
    Close();
  } catch (const pellard::CStdException&) {
    // Close itself never raises for the module; the receiver's own errors end here.
  }
}

corvel::zqv::EDev CBluetoothSmartEngine::FindModulePort(corvel::CZqvReceiverMate& mate) {
  try {
    if (mate.IsWQ7() || mate.IsArvexQ5()) return corvel::zqv::DEV_BLE_A;
    for (const wchar_t* model : {L"PLC6", L"Arvex Q3"}) {
      if (pellard::CompareNoCase(mate.GetModel(), model) == 0) return corvel::zqv::DEV_SER_D;
    }
  } catch (const pellard::CStdException&) {
  }
  return corvel::zqv::DEV_NULL;
}

void CBluetoothSmartEngine::Open() {
  Close();
  corvel::CZqvReceiverMate& mate = *m_bridge.GetMate();
  if (mate.IsArvexQ3()) {
    // Before the settings are saved: these two are what the module needs and stay.
    mate.SetPortRate(m_port, corvel::zqv::BAUD_115200);
    mate.SetPortRtsCts(m_port, true);
  }
  const corvel::zqv::EDev port = m_port;
  m_bridge.Open(port, [port](corvel::CZqvReceiverMate& m) { m.QuietPort(port); });
  m_commandMode = true;
  try {
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
      try {
        if (EnterCommandMode(true)) return;
      } catch (const pellard::CWinException& e) {
        if (e.GetErrorCode() != kBluetoothSmartEngineTimeout) throw;
      }
    }
  } catch (const pellard::CWinException& e) {
    Close();
    if (e.GetErrorCode() == kBluetoothSmartEngineCancelled) throw;
    throw pellard::CWinException(PELLARD_HERE, kBluetoothSmartEngineCategory, 55, L"the Bluetooth LE module does not answer");
  } catch (const pellard::CStdException&) {
    Close();
    throw pellard::CWinException(PELLARD_HERE, kBluetoothSmartEngineCategory, 55, L"the Bluetooth LE module does not answer");
  }
  Close();
  throw pellard::CWinException(PELLARD_HERE, kBluetoothSmartEngineCategory, 55, L"the Bluetooth LE module does not answer");
}

bool CBluetoothSmartEngine::Close() {
  if (!m_bridge.IsOpen()) return true;
  if (m_commandMode) {
    m_commandMode = false;
    try {
      pellard::ustring reply;
      SendCommand(L"ATO\r\n", reply, false, kReplyTimeoutMs);
    } catch (const pellard::CStdException&) {
      // The module may already be in data mode, or gone; the bridge ends all the same.
    }
  }
  return m_bridge.Close();
}

void CBluetoothSmartEngine::SendCommand(std::wstring_view command, pellard::ustring& reply, bool quiet,
                                        std::uint32_t timeoutMs) {
  reply.clear();
  m_bridge.Send(pellard::ustring(command).toUtf8());
  std::string received;
  m_bridge.Receive(
      received,
      [quiet](const std::string& bytes) {
        if (bytes.find(kOk) != std::string::npos) return true;
        // An error line is judged once it is whole, so its text is not cut where a read ended.
        const std::size_t error = bytes.find(kError);
        return !quiet && error != std::string::npos && bytes.find("\r\n", error) != std::string::npos;
      },
      timeoutMs);
  if (const std::size_t ok = received.find(kOk); ok != std::string::npos) {
    reply = pellard::ustring::fromUtf8(received.substr(0, ok));
    return;
  }
  if (const std::size_t error = received.find(kError); error != std::string::npos) {
    const std::size_t end = received.find("\r\n", error);
    reply = pellard::ustring::fromUtf8(received.substr(error, end == std::string::npos ? end : end - error));
    if (!quiet) throw pellard::CCommException(PELLARD_HERE, kBluetoothSmartEngineCategory, pellard::ustring(command), reply, L"BLE");
    return;
  }
  if (!quiet) throw pellard::CWinException(PELLARD_HERE, kBluetoothSmartEngineCategory, kBluetoothSmartEngineTimeout, L"the module did not answer");
}

bool CBluetoothSmartEngine::EnterCommandMode(bool escapeFirst) {
  for (int pass = 0; pass < 2; ++pass) {
    pellard::ustring reply;
    if (escapeFirst || pass == 1) {
      m_bridge.Pause(kEscapePauseMs);
      SendCommand(L"+++", reply, true, kEscapeTimeoutMs);
      m_bridge.Pause(kEscapePauseMs);
      SendCommand(L"\r\n", reply, true, kEscapeTimeoutMs);
    }
    SendCommand(L"ATI PID\r\n", reply, true, kReplyTimeoutMs);
    if (pellard::CompareNoCase(reply, L"\"BLE\"\r\n") == 0) return true;
  }
  return false;
}

void CBluetoothSmartEngine::Set(std::wstring_view command) {
  pellard::ustring reply;
  SendCommand(command, reply, false, kReplyTimeoutMs);
}

void CBluetoothSmartEngine::SetQuoted(std::wstring_view head, std::wstring_view text) {
  CModuleBridge::CheckText(text);
  Set(pellard::ustring(head) + L" \"" + pellard::ustring(text) + L"\"\r\n");
}

void CBluetoothSmartEngine::BootInit() { Set(L"BOOT INIT\r\n"); }
void CBluetoothSmartEngine::SetRadio(bool on) { Set(on ? L"BT&F RADIO ON\r\n" : L"BT&F RADIO OFF\r\n"); }
void CBluetoothSmartEngine::SetPin(std::wstring_view pin) { SetQuoted(L"BT PIN", pin); }
void CBluetoothSmartEngine::SetFriendlyName(std::wstring_view name) { SetQuoted(L"BT FNAME", name); }
void CBluetoothSmartEngine::SetHardwareId(std::wstring_view text) { SetQuoted(L"ATI&F HW", text); }
void CBluetoothSmartEngine::SetSerialNumber(std::wstring_view text) { SetQuoted(L"ATI&F SN", text); }
void CBluetoothSmartEngine::SetModelId(std::wstring_view text) { SetQuoted(L"ATI&F MID", text); }
void CBluetoothSmartEngine::SetVendorId(std::wstring_view text) { SetQuoted(L"ATI&F VID", text); }

void CBluetoothSmartEngine::SetPersonalization(const std::uint8_t* bytes, std::size_t count) {
  Set(L"ADV&F PERS {" + PersonalizationBlock::ToHex(bytes, count) + L"}\r\n");
}

void CBluetoothSmartEngine::GetIdentification(std::vector<ModuleSetting>& out) {
  pellard::ustring reply;
  SendCommand(L"ATI\r\n", reply, false, kReplyTimeoutMs);
  ParseReply(reply, out);
}

void CBluetoothSmartEngine::GetSettings(std::vector<ModuleSetting>& out) {
  pellard::ustring reply;
  SendCommand(L"BT\r\n", reply, false, kReplyTimeoutMs);
  ParseReply(reply, out);
}

void CBluetoothSmartEngine::ParseReply(std::wstring_view reply, std::vector<ModuleSetting>& out) {
  out.clear();
  std::size_t from = 0;
  while (from <= reply.size()) {
    std::size_t end = reply.find(L"\r\n", from);
    if (end == std::wstring_view::npos) end = reply.size();
    const std::wstring_view line = reply.substr(from, end - from);
    from = end + 2;
    const std::size_t eq = line.find(L'=');
    if (eq == std::wstring_view::npos) continue;
    pellard::ustring value = BluetoothSmartEngineTrimmed(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') value = value.substr(1, value.size() - 2);
    out.push_back({BluetoothSmartEngineTrimmed(line.substr(0, eq)), value});
  }
}

}  // namespace tessanlib::bluetooth
