#include "tavrin/detector/receiverdetector.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "corvel/IPortAddr.h"
#include "pellard/clock.h"
#include "pellard/translator.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/restorer.h"
#include "rcvlib/portmate/portnotices.h"
#include "rcvlib/props/property.h"
#include "rcvlib/zqv/checksum.h"
#include "rcvlib/zqv/convert.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr std::uint32_t kPurgeBuffers = 12;  // both directions' buffers
constexpr unsigned kFillerBytes = 128;
constexpr unsigned kRatePauseMs = 100;
constexpr unsigned kHighestSecondaryRate = 921600;

constexpr std::array<unsigned, 4> kDataBits = {8, 7, 6, 5};
constexpr std::array<unsigned, 2> kStopBits = {1, 2};
constexpr std::array<unsigned, 5> kParities = {0, 1, 2, 3, 4};
constexpr std::array<unsigned, 14> kRates = {921600, 460800, 230400, 153600, 115200, 57600, 38400,
                                             19200,  9600,   4800,   2400,   1200,   600,   300};

bool IsSerialPort(zqv::EDev port) {
  return port >= zqv::DEV_SER_A && port <= zqv::DEV_SER_D;
}

std::uint32_t ToUInt(const pellard::Variant& value) {
  pellard::Variant v = value;
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0) || v.vt() != pellard::VT_UI4)
    return 0;
  return v.ulVal();
}

void SetFlag(IPropertySet& set, const wchar_t* id, bool on) {
  set.SetValueById(id, pellard::Variant(on));
}
void SetNumber(IPropertySet& set, const wchar_t* id, int value) {
  set.SetValueById(id, pellard::Variant::Int(value));
}

// A read-only identity property.
std::shared_ptr<IProperty> TextProperty(const wchar_t* id, const pellard::ustring& text) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0,
                                     pellard::Variant(text));
}

}  // namespace

// --- construction and the client's operations ------------------------------------------------------

CZqvReceiverDetector::CZqvReceiverDetector(std::shared_ptr<IPort> port) : m_port(std::move(port)) {
  if (!m_port) throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"no port");
  m_result = CDeviceDescription(IDeviceDescription::CLASS_RECEIVER, nullptr, nullptr, nullptr);
}

CZqvReceiverDetector::CZqvReceiverDetector(std::shared_ptr<IReceiver> receiver, zqv::EDev targetPort)
    : m_receiver(std::move(receiver)), m_targetPort(targetPort) {
  if (!m_receiver) throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"no receiver");
  m_port = m_receiver->GetPort();
  m_result = CDeviceDescription(IDeviceDescription::CLASS_RECEIVER, nullptr, nullptr, nullptr);
}

CZqvReceiverDetector::~CZqvReceiverDetector() {
  try {
    Stop();
  } catch (const pellard::CStdException&) {
    // A destructor cannot report; the thread has been told to stop.
  }
}

void CZqvReceiverDetector::Start(bool tuneLink, bool noFiller, unsigned minBaudRate) {
  Stop();
  m_stopEvent.Reset();
  {
    pellard::CLocker lock(this);
    m_error.reset();
    m_baudRate = 0;
    m_rtsCts = false;
    m_tuneLink = tuneLink;
    m_noFiller = noFiller;
    m_minBaudRate = minBaudRate;
    m_result = CDeviceDescription(IDeviceDescription::CLASS_RECEIVER, nullptr, nullptr, nullptr);
  }
  const bool open = m_receiver ? m_receiver->IsOpen() : m_port->IsOpen();
  if (!open) throw pellard::CWinException(PELLARD_HERE, kCategory, 21, L"the link is not open");
  m_thread.Start(weak_from_this().lock(), [this]() -> std::uint32_t {
    DetectThread();
    return 0;
  });
}

void CZqvReceiverDetector::Stop() {
  m_thread.StopAndJoin(m_stopEvent);
}

void CZqvReceiverDetector::SetPassThroughEscape(const wchar_t* escape) {
  pellard::CLocker lock(this);
  m_passThroughEscape = escape ? pellard::ustring(escape) : pellard::ustring();
}

bool CZqvReceiverDetector::IsRunning() const {
  return m_thread.IsRunning();
}

std::shared_ptr<const IDeviceDescription> CZqvReceiverDetector::GetResult() const {
  pellard::CLocker lock(this);
  if (m_error) m_error->Throw();
  return std::make_shared<CDeviceDescription>(m_result);
}

zqv::EDev CZqvReceiverDetector::GetTargetPort() const {
  pellard::CLocker lock(this);
  return m_targetPort;
}

// --- the detection thread --------------------------------------------------------------------------

void CZqvReceiverDetector::DetectThread() {
  try {
    if (m_receiver) {
      DetectSecondary();
    } else {
      DetectOnPort();
    }
  } catch (const pellard::CStdException& e) {
    pellard::CLocker lock(this);
    // A command cut short by Stop is the stopped detection's failure, not an error of its own.
    const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
    if (win && win->GetErrorCode() == 1223 && Stopped()) {
      m_error = pellard::CCommException(PELLARD_HERE, kCategory, {}, kNotDetected, L"Receiver").Clone();
    } else {
      m_error = e.Clone();
    }
    m_notifier.Notify(EVENT_FAILED);
    m_result = CDeviceDescription(IDeviceDescription::CLASS_RECEIVER, std::make_shared<CPropertySet>(),
                                  std::make_shared<CPropertySet>(), std::make_shared<CPropertySet>());
  } catch (...) {
    // Nothing but the library's own exceptions is expected here; the thread ends all the same.
  }
  m_notifier.Notify(EVENT_DONE);
}

void CZqvReceiverDetector::ThrowNotDetected(const char* function) const {
  throw pellard::CCommException(__FILE__, __LINE__, function, kCategory, {}, kNotDetected, L"Receiver");
}

unsigned CZqvReceiverDetector::T(unsigned bytes, int linkType) const {
  return GetTransferTime(m_baudRate, bytes, linkType);
}

void CZqvReceiverDetector::DetectOnPort() {
  CSettingsRestorer<IPort> guard(m_port);
  m_baudRate = 0;
  m_rtsCts = false;
  const auto address = m_port->GetAddress();
  const int type = address ? GetPortType(*address) : -1;

  if (type == IPortAddr::Serial) {
    auto settings = m_port->GetSettings();
    if (!settings) throw pellard::CWinException(PELLARD_HERE, kCategory, 1359, L"the port has no settings");
    pellard::Variant rate;
    if (!settings->GetValueById(L"BaudRate", &rate)) {
      throw pellard::CWinException(PELLARD_HERE, kCategory, 1359, L"the port has no BaudRate");
    }
    m_baudRate = ToUInt(rate);

    // A plain 8N1 frame without software flow control, so that only the rate is left to find.
    SetFlag(*settings, L"fParity", false);
    SetFlag(*settings, L"fOutxDsrFlow", false);
    SetNumber(*settings, L"fDtrControl", 0);
    SetFlag(*settings, L"fDsrSensitivity", false);
    SetFlag(*settings, L"fTXContinueOnXoff", false);
    SetFlag(*settings, L"fOutX", false);
    SetFlag(*settings, L"fInX", false);
    SetFlag(*settings, L"fErrorChar", false);
    SetFlag(*settings, L"fNull", false);
    SetFlag(*settings, L"fAbortOnError", false);
    SetNumber(*settings, L"XonLim", 512);
    SetNumber(*settings, L"XoffLim", 128);
    SetNumber(*settings, L"ByteSize", 8);
    SetNumber(*settings, L"Parity", 0);
    SetNumber(*settings, L"StopBits", 0);
    SetNumber(*settings, L"XonChar", 17);
    SetNumber(*settings, L"XoffChar", 19);
    SetFlag(*settings, L"fOutxCtsFlow", false);
    SetNumber(*settings, L"fRtsControl", 1);
    try {
      m_port->SetSettings(settings);
      m_port->Purge(kPurgeBuffers);
    } catch (const pellard::CWinException& e) {
      if (e.GetErrorCode() != 87) throw;
    }

    bool found = TestLink(settings, nullptr, IPortAddr::Serial, 0);
    if (!found) {
      const auto property = settings->GetItemById(L"BaudRate");
      const IOptionSet* options = property ? property->GetOptions() : nullptr;
      if (!options || options->GetCount() == 0) {
        throw pellard::CWinException(PELLARD_HERE, kCategory, 1359, L"the port offers no rates");
      }
      std::uint32_t minimum = 0;
      {
        pellard::CLocker lock(this);
        minimum = m_minBaudRate;
      }
      for (unsigned i = options->GetCount(); i-- > 0 && !found && !Stopped();) {
        const IOption* option = options->GetAt(i);
        if (!option) continue;
        const std::uint32_t value = ToUInt(option->GetValue());
        if (value < 300 || value < minimum) continue;
        try {
          settings->SetValueById(L"BaudRate", pellard::Variant::UInt(value));
          m_port->SetSettings(settings);
          m_baudRate = value;
          pellard::Sleep(kRatePauseMs, &m_stopEvent);
          m_port->Purge(kPurgeBuffers);
          found = TestLink(settings, nullptr, IPortAddr::Serial, 0);
        } catch (const pellard::CWinException& e) {
          if (e.GetErrorCode() != 87) throw;
        }
      }
    }
    if (!found) {
      m_baudRate = 0;
      m_rtsCts = false;
      ThrowNotDetected(__func__);
    }
  } else if (type >= IPortAddr::Bluetooth && type <= IPortAddr::UDP) {
    m_baudRate = GetPortBaudRate(m_port);
    m_rtsCts = true;
    const int tested = type == IPortAddr::BluetoothSmart ? IPortAddr::Bluetooth : type;
    if (!TestLink(nullptr, nullptr, tested, 0)) ThrowNotDetected(__func__);
  } else {
    ThrowNotDetected(__func__);
  }
  BuildDescription();
}

void CZqvReceiverDetector::DetectSecondary() {
  pellard::CLockerP<IReceiver> receiverLock(m_receiver);
  if (!m_receiver->IsOpen()) {
    m_receiver->Open(nullptr, IReceiver::INIT_PARAMETERS{});
  } else if (m_receiver->IsSuspended()) {
    m_receiver->Resume();
  }
  CSettingsRestorer<IPort> guard(m_port);
  const auto handheld = m_port->GetSettings();
  std::uint32_t handheldRate = 0;
  if (handheld) {
    pellard::Variant rate;
    if (handheld->GetValueById(L"BaudRate", &rate)) handheldRate = ToUInt(rate);
  }
  if (handheldRate == 0) handheldRate = GetPortBaudRate(m_port);

  // The probing mate gives up when Stop is called; the one that puts the receiver back does not,
  // so that a stopped detection still ends the pass-through and restores both ports.
  auto mate = std::make_shared<CZqvReceiverMate>(m_receiver, m_stopEvent, 0, 5);
  auto keeper = std::make_shared<CZqvReceiverMate>(m_receiver, 0, 5);
  CSettingsRestorer<CZqvReceiverMate> restorer(keeper, zqv::CUR_TERM, GetTargetPort());

  const zqv::EDev terminal = mate->GetTerminalPort();
  mate->QuietPort(terminal);

  const zqv::EDev target = GetTargetPort();
  if (target == terminal || target == zqv::CUR_TERM) {
    throw pellard::CCommException(PELLARD_HERE, kCategory, {}, kCurrentPort, L"Receiver");
  }
  if (!mate->IsParameterPresent(zqv::DevToPath(target))) {
    const pellard::ustring text = pellard::ustring::format(
        pellard::CTranslatorInstance::Ref().Xlate(kNoSuchPort), zqv::PortIdToText(target), mate->GetModel());
    throw pellard::CCommException(PELLARD_HERE, kCategory, {}, text, L"Receiver");
  }
  mate->QuietPort(target);

  std::uint32_t terminalRate = 0;
  const pellard::ustring charCommand = L"set,dev/cfg/ubs/char,%d";
  std::uint32_t minimum = 0;
  {
    pellard::CLocker lock(this);
    minimum = m_minBaudRate;
  }
  for (unsigned bits : kDataBits) {
    for (unsigned stops : kStopBits) {
      for (unsigned parity : kParities) {
        for (unsigned rate : kRates) {
          if (Stopped()) ThrowNotDetected(__func__);
          if (rate < minimum) continue;
          pellard::DCB dcb{};
          dcb.DCBlength = 28;
          dcb.BaudRate = rate;
          dcb.ByteSize = static_cast<std::uint8_t>(bits);
          dcb.Parity = static_cast<std::uint8_t>(parity);
          dcb.StopBits = static_cast<std::uint8_t>(stops == 2 ? pellard::TWOSTOPBITS : pellard::ONESTOPBIT);
          dcb.fOutxCtsFlow = 0;
          dcb.fRtsControl = pellard::RTS_CONTROL_ENABLE;
          const auto deviceSettings = mate->GetPortProperties(target, dcb, kHighestSecondaryRate);

          mate->SetPortRate(target, zqv::BaudRateFromValue(rate));
          mate->SetPortBits(target, zqv::ByteSizeFromDCB(bits));
          mate->SetPortParity(target, zqv::ParityFromDCB(parity));
          mate->SetPortStops(target, stops == 2 ? zqv::STOPBITS_2 : zqv::STOPBITS_1);
          mate->SetPortRtsCts(target, false);
          mate->SetPortRts(target, true);
          mate->Execute(pellard::ustring::format(charCommand, 2), 0, 0, 1);

          m_baudRate = std::min(handheldRate, rate);
          if (IsSerialPort(terminal)) {
            if (terminalRate == 0) terminalRate = zqv::BaudRateToValue(mate->GetPortRate(terminal).Get());
            m_baudRate = std::min(m_baudRate, terminalRate);
          }

          bool found = false;
          auto release = [&] {
            m_receiver->Resume();
            SetPassThroughEscape(nullptr);
            keeper->SendRaw(kEscape);
            keeper->SetPortInputMode(terminal, zqv::IMode::cmd);
            keeper->SetPortInputMode(target, zqv::IMode::none);
            keeper->SetPortEcho(target, zqv::DEV_NULL);
            keeper->Execute(pellard::ustring::format(charCommand, 1), 0, 0, 1);
          };
          try {
            mate->ConnectPorts(terminal, target, kEscape, nullptr);
            SetPassThroughEscape(kEscape);
            m_receiver->Suspend();
            found = TestLink(handheld, deviceSettings, IPortAddr::Serial, rate);
            if (found) BuildDescription();
          } catch (...) {
            try {
              release();
            } catch (const pellard::CStdException&) {
              // The first error is the one to report.
            }
            throw;
          }
          release();
          if (found) return;
        }
      }
    }
  }
  ThrowNotDetected(__func__);
}

// --- the link test and what it sends ---------------------------------------------------------------

bool CZqvReceiverDetector::TestLink(const std::shared_ptr<IPropertySet>& portSettings,
                                    const std::shared_ptr<IPropertySet>& devicePortSettings, int linkType,
                                    unsigned tagNumber) {
  {
    pellard::CLocker lock(this);
    auto port = ProbeCopy(m_result.GetPortSettings(), portSettings, m_portCopy);
    auto device = ProbeCopy(m_result.GetDevicePortSettings(), devicePortSettings, m_devicePortCopy);
    SetResult(std::make_shared<CPropertySet>(), std::move(port), std::move(device), true);
  }
  // The answer is waited for on the port's events up to the next time limit, not looked for every
  // millisecond: a sweep over every rate would otherwise wake thousands of times for nothing.
  const CPortNotices<3> notices(*m_port,
                                {IPort::EVENT_DATA, IPort::EVENT_DATA_TERMINAL, IPort::EVENT_FAILED});
  m_port->Purge(kPurgeBuffers);
  SendWakeUp(tagNumber != 0);
  const pellard::ustring tag = pellard::ustring::format(L"TEST_%u", tagNumber != 0 ? tagNumber : m_baudRate);
  SendFramed(tag, linkType == IPortAddr::Serial ? L"print,cur/term/rtscts" : L"", false);

  const bool quick =
      linkType == IPortAddr::Serial || linkType == IPortAddr::USB || linkType == IPortAddr::UDP;
  const unsigned allowance = quick ? 200 : 1000;
  const unsigned limit = allowance + T(5000, linkType);
  const unsigned idle = std::max({500u, T(1000, linkType), allowance});
  const std::uint32_t start = pellard::GetTickCount();
  std::uint32_t lastData = start;
  std::string collected;
  std::string chunk;
  for (;;) {
    if (Stopped()) return false;
    const bool read = ReadAvailable(chunk) > 0;
    const std::uint32_t now = pellard::GetTickCount();
    if (read) {
      lastData = now;
      collected += chunk;
    }
    // What was looked at already holds no answer: only new bytes can complete one.
    if (read && collected.find_first_of("\r\n") != std::string::npos) {
      std::wstring text = pellard::ustring::fromUtf8(collected);
      std::replace(text.begin(), text.end(), L'\r', L'\n');
      std::erase(text, L' ');
      if (text.find(tag) != std::wstring::npos) {
        if (linkType == IPortAddr::Serial) {
          if (text.find(tag + L"%on\n") != std::wstring::npos) {
            m_rtsCts = true;
          } else if (text.find(tag + L"%off\n") != std::wstring::npos) {
            m_rtsCts = false;
          }
        }
        return true;
      }
    }
    const std::uint32_t elapsed = now - start;
    const unsigned silence = allowance + T(1, linkType);
    if (elapsed > silence && collected.empty()) return false;
    if (!((now - lastData <= idle || read) && elapsed < limit)) return false;
    // Until the first of the limits above that can end the test.
    std::uint32_t waitMs = limit - elapsed;
    if (collected.empty()) waitMs = std::min(waitMs, silence - elapsed + 1);
    waitMs = std::min(waitMs, idle - (now - lastData) + 1);
    if (pellard::WaitAny({&m_stopEvent, notices.Notice(0), notices.Notice(1), notices.Notice(2)}, waitMs) ==
        pellard::WAIT_FAILED) {
      throw pellard::CWinException(PELLARD_HERE, kCategory, pellard::GetLastError(),
                                   L"WaitForMultipleObjects");
    }
  }
}

void CZqvReceiverDetector::SendWakeUp(bool shortFiller) {
  SendFramed(L"0", {}, true);
  SendFramed(L"1", {}, true);
  SendFramed(L"2", {}, true);
  bool noFiller = false;
  pellard::ustring exclude;
  {
    pellard::CLocker lock(this);
    noFiller = m_noFiller;
    exclude = m_passThroughEscape;
  }
  if (!noFiller) {
    std::string filler;
    if (!shortFiller) filler.assign(kFillerBytes, '\x02');
    filler.append(kFillerBytes, '\x01');
    WriteBytes(filler.data(), static_cast<unsigned>(filler.size()));
  }
  WriteBytes("\r\n", 2);
  SendFramed(L"3", {}, true);
  SendFramed(L"4", L"dm", true);
  for (const wchar_t* escape : {L"#OFF#", L"#EOFF#"}) {
    if (exclude != escape) SendFramed({}, escape, false);
  }
}

unsigned CZqvReceiverDetector::SendFramed(std::wstring_view tag, std::wstring_view body, bool checksum) {
  // A frame is joined piece by piece: every probe sends a dozen of them, and a format string
  // would be parsed afresh for each.
  pellard::ustring text;
  text.reserve(tag.size() + body.size() + 2);
  if (!tag.empty()) {
    text += L'%';
    text += tag;
    text += L'%';
  }
  text += body;
  std::string bytes = text.toUtf8();
  if (checksum) {
    bytes += '@';
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::uint8_t sum = CChecksum8::Of(bytes);
    bytes += kHex[sum >> 4];
    bytes += kHex[sum & 0xF];
  }
  bytes += "\r\n";
  return WriteBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
}

unsigned CZqvReceiverDetector::WriteBytes(const void* data, unsigned length) {
  if (!m_port->IsOpen()) return 0;
  const unsigned written = m_port->Write(data, length);
  pellard::Sleep(T(written, 0), &m_stopEvent);
  return written;
}

int CZqvReceiverDetector::ReadAvailable(std::string& out) {
  out.clear();
  if (!m_port->IsOpen()) return -1;
  const unsigned waiting = m_port->Read(nullptr, 0);
  if (waiting == 0) return 0;
  out.resize(waiting);
  const unsigned got = m_port->Read(out.data(), waiting);
  out.resize(got);
  return static_cast<int>(got);
}

std::shared_ptr<IPropertySet> CZqvReceiverDetector::ProbeCopy(const std::shared_ptr<IPropertySet>& current,
                                                              const std::shared_ptr<IPropertySet>& source,
                                                              CopyOf& copy) {
  if (!source) {
    copy = {};
    return nullptr;
  }
  // A sweep probes one set at rate after rate, and the detection changes only its values
  // between the probes: the copy the result holds takes them over, rather than each probe
  // copying every property with its options anew and dropping the last copy. Any other set, a
  // set of another size, or a value the copy does not take as it stands gets a new copy.
  const bool sameSource = !copy.source.owner_before(source) && !source.owner_before(copy.source);
  if (current && sameSource && current == copy.made.lock() && current->GetCount() == source->GetCount()) {
    bool taken = true;
    for (unsigned i = 0; taken && i < source->GetCount(); ++i) {
      const auto mine = current->GetItem(i);
      const auto theirs = source->GetItem(i);
      taken = mine && theirs && mine->SetValue(theirs->GetValue(), pellard::LCID_EN_US);
    }
    if (taken) return current;
  }
  auto made = source->Clone();
  copy = {source, made};
  return made;
}

void CZqvReceiverDetector::SetResult(std::shared_ptr<IPropertySet> info,
                                     std::shared_ptr<IPropertySet> portSettings,
                                     std::shared_ptr<IPropertySet> devicePortSettings, bool notify) {
  pellard::CLocker lock(this);
  m_result = CDeviceDescription(IDeviceDescription::CLASS_RECEIVER, std::move(info), std::move(portSettings),
                                std::move(devicePortSettings));
  if (notify) m_notifier.Notify(EVENT_PROBE);
}

// --- the description -------------------------------------------------------------------------------

void CZqvReceiverDetector::BuildDescription() {
  auto receiver = IReceiver::CreateInstance(m_port);
  struct Closer {
    IReceiver& receiver;
    ~Closer() { receiver.Close(); }
  } closer{*receiver};
  receiver->Open(nullptr, IReceiver::INIT_PARAMETERS{});
  CZqvReceiverMate mate(receiver, m_stopEvent, 0, 5);

  // The description is built on copies and published whole: GetResult copies the stored sets
  // under the lock at any moment, so they are never written in place.
  std::shared_ptr<IPropertySet> portSettings;
  std::shared_ptr<IPropertySet> devicePortSettings;
  {
    pellard::CLocker lock(this);
    if (const auto stored = m_result.GetPortSettings()) portSettings = stored->Clone();
    if (const auto stored = m_result.GetDevicePortSettings()) devicePortSettings = stored->Clone();
  }
  if (!m_receiver) {
    if (portSettings) {
      SetFlag(*portSettings, L"fOutxCtsFlow", m_rtsCts);
      SetNumber(*portSettings, L"fRtsControl", m_rtsCts ? 2 : 1);
    }
  } else if (devicePortSettings) {
    SetFlag(*devicePortSettings, L"rtscts", m_rtsCts);
  }
  bool tune = false;
  {
    pellard::CLocker lock(this);
    tune = m_tuneLink;
  }
  if (tune) {
    CZqvReceiverMate::RATE_CHANGE rate;
    CZqvReceiverMate::FLOW_CHANGE flow;
    mate.AdjustHostPort(true, true, false, rate, flow);
    portSettings = m_port->GetSettings();
  }

  auto info = std::make_shared<CPropertySet>();
  auto read = [&](const wchar_t* id, auto&& value) {
    try {
      info->Add(TextProperty(id, value()));
    } catch (const pellard::CCommException&) {
      // The receiver does not know this value; the description goes without it.
    }
  };
  auto print = [&](const wchar_t* path) {
    return [&mate, path] { return zqv::UnquoteValue(mate.Execute(L"print," + std::wstring(path), 0, 0, 1)); };
  };
  read(L"Receiver Port", print(L"/cur/term"));
  read(L"Receiver Name", [&] { return mate.GetModel(); });
  read(L"Manufacturer", print(L"rcv/vendor"));
  read(L"Firmware Ver", print(L"rcv/ver/main"));
  read(L"Board Model", [&] { return mate.GetBoardId(); });
  read(L"Id", print(L"rcv/id"));
  read(L"Serial Number", [&] { return mate.GetSerialNumber(); });
  read(L"Board Version", print(L"rcv/ver/board"));
  try {
    const std::string hw = zqv::UnquoteValue(mate.Execute(L"print,rcv/ver/hw", 0, 0, 1)).toUtf8();
    int number = 0;
    const auto [end, error] = std::from_chars(hw.data(), hw.data() + hw.size(), number);
    if (error == std::errc() && end != hw.data()) {
      info->Add(std::make_shared<CProperty>(L"Board Hardware Version", CProperty::ACCESS_READ_ONLY,
                                            pellard::VT_I4, 0, 0,
                                            pellard::Variant(static_cast<std::int32_t>(number))));
    }
  } catch (const pellard::CCommException&) {
    // As above.
  }
  SetResult(info, portSettings, devicePortSettings, false);
}

}  // namespace corvel
