/*
 * Exchanges text lines with a module through the bridge and cuts the answer out of the received
 * bytes. Open prepares the port and probes until something answers; the getters and setters then
 * go through Exchange, which sends a command and waits for its markers. A missing answer surfaces
 * as an exception, which Open alone treats as a reason to try again.
 */
#include "tessanlib/bluetooth/BluetoothModuleLink.h"

#include "pellard/exception.h"

namespace tessanlib::bluetooth {

namespace {

constexpr wchar_t kBluetoothModuleLinkCategory[] = L"BluetoothDlg";
constexpr std::uint32_t kBluetoothModuleLinkTimeout = 1460;
constexpr wchar_t kLineEnd[] = L"\r\n";

std::string Utf8(std::wstring_view text) { return pellard::ustring(text).toUtf8(); }

}  // namespace

CBluetoothModuleLink::CBluetoothModuleLink(std::shared_ptr<corvel::IReceiver> receiver)
    : m_bridge(std::move(receiver)) {}

CBluetoothModuleLink::~CBluetoothModuleLink() {
  if (m_opened) {
    m_bridge.Close();
  } else {
    m_bridge.EndLeftover();
  }
}

bool CBluetoothModuleLink::Open(corvel::zqv::EDev modulePort) {
  // Set before the bridge opens, so that the destructor takes the Close path even when Open throws
  // halfway.
  m_opened = true;
  m_bridge.Open(modulePort, [modulePort](corvel::CZqvReceiverMate& mate) {
    mate.SetPortRate(modulePort, corvel::zqv::BAUD_115200);
    mate.QuietPort(modulePort);
    mate.SetPortEchoWrap(corvel::zqv::CUR_TERM, false);
  });
  try {
    for (unsigned attempt = 0; attempt < kProbes; ++attempt) {
      try {
        // A probe has no start marker: whatever arrives counts, up to CR LF LF.
        Exchange(L"ati\r\n", nullptr, L"\r\n\n", kProbeTimeoutMs);
        return true;
      } catch (const pellard::CWinException& e) {
        // A time-out uses up one attempt; other errors, such as a cancel, leave the loop at once
        // and reach the outer handler, which closes the bridge.
        if (e.GetErrorCode() != kBluetoothModuleLinkTimeout) throw;
      }
    }
  } catch (...) {
    m_bridge.Close();
    throw;
  }
  m_bridge.Close();
  return false;
}

pellard::ustring CBluetoothModuleLink::Exchange(std::wstring_view command, const wchar_t* start, const wchar_t* end,
                                                std::uint32_t timeoutMs) {
  const std::string s = start ? Utf8(start) : std::string();
  const std::string e = end ? Utf8(end) : std::string();
  // Where the reply begins and ends in the bytes, once the markers have come.
  std::size_t from = 0;
  std::size_t to = std::string::npos;
  // Runs over everything received so far and starts afresh on each call, because a marker may
  // arrive in pieces. With CR LF as both markers, the bytes CR LF A B C CR LF give from = 2 and to
  // = 5, so the reply is ABC.
  auto complete = [&](const std::string& bytes) {
    from = 0;
    if (!s.empty()) {
      const std::size_t at = bytes.find(s);
      if (at == std::string::npos) return false;
      from = at + s.size();
    }
    if (e.empty()) {
      to = bytes.size();
      return true;
    }
    to = bytes.find(e, from);
    return to != std::string::npos;
  };
  m_bridge.Send(Utf8(command));
  std::string received;
  if (!m_bridge.Receive(received, complete, timeoutMs)) {
    throw pellard::CWinException(PELLARD_HERE, kBluetoothModuleLinkCategory, kBluetoothModuleLinkTimeout, L"the module did not answer");
  }
  // The offsets count UTF-8 bytes, so the cut comes before the decoding.
  return pellard::ustring::fromUtf8(received.substr(from, to - from));
}

pellard::ustring CBluetoothModuleLink::Line(std::wstring_view command) {
  return Exchange(command, kLineEnd, kLineEnd, kReplyTimeoutMs);
}

pellard::ustring CBluetoothModuleLink::GetIdentification() { return Exchange(L"ati\r\n", kLineEnd, L"\r\n\n", kReplyTimeoutMs); }

pellard::ustring CBluetoothModuleLink::GetName() { return Line(L"print,btname\r\n"); }

pellard::ustring CBluetoothModuleLink::GetPin() {
  pellard::ustring pin = Line(L"print,btpin\r\n");
  // The module's word for a missing PIN must not reach the user as if it were a PIN.
  if (pellard::CompareNoCase(pin, L"NoPinSet") == 0) pin.clear();
  return pin;
}

// Any answer other than ON, in whatever case, reads as off.
bool CBluetoothModuleLink::GetAuthentication() { return pellard::CompareNoCase(Line(L"print,btauthentic\r\n"), L"ON") == 0; }

bool CBluetoothModuleLink::GetEncryption() { return pellard::CompareNoCase(Line(L"print,btencrypt\r\n"), L"ON") == 0; }

// CheckText comes first so that a refused value sends nothing. Line still waits for a reply, so a
// silent module makes a set fail with the time-out although the reply's text is dropped.
void CBluetoothModuleLink::Write(std::wstring_view key, std::wstring_view value) {
  CModuleBridge::CheckText(value);
  // The module's reply to a set is not examined: it has none worth telling.
  Line(pellard::ustring(L"set,") + pellard::ustring(key) + L"," + pellard::ustring(value) + kLineEnd);
}

void CBluetoothModuleLink::SetName(std::wstring_view name) { Write(L"btname", name); }
void CBluetoothModuleLink::SetPin(std::wstring_view pin) { Write(L"btpin", pin); }
void CBluetoothModuleLink::SetAuthentication(bool on) { Write(L"btauthentic", on ? L"on" : L"off"); }
void CBluetoothModuleLink::SetEncryption(bool on) { Write(L"btencrypt", on ? L"on" : L"off"); }

}  // namespace tessanlib::bluetooth
