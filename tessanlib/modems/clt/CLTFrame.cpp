#include "tessanlib/modems/clt/CLTFrame.h"

#include <corvel/AuxConnectionInfo.h>
#include <corvel/IPortAddr.h>
#include <pellard/exception.h>

#include <limits>

#include "corvelui/Launchers.h"

namespace tessanlib::clt {

namespace {

constexpr wchar_t kCLTFrameCategory[] = L"CLT";
constexpr unsigned kFailureCode = 1627;  // ERROR_FUNCTION_FAILED: the exit code says what

}  // namespace

CCLTFrame::CCLTFrame(qwl::Window* parent, int& exitCode, const Arguments& arguments)
    : m_parent(parent), m_exitCode(exitCode), m_arguments(arguments) {}

CCLTFrame::~CCLTFrame() {
  Release();
}

std::optional<pellard::ustring> CCLTFrame::Argument(const wchar_t* key) const {
  const auto it = m_arguments.find(key);
  if (it == m_arguments.end()) return std::nullopt;
  return it->second;
}

int CCLTFrame::Number(const wchar_t* key) const {
  const auto text = Argument(key);
  if (!text || text->empty()) return 0;
  std::size_t i = 0;
  const bool negative = (*text)[0] == L'-';
  if (negative || (*text)[0] == L'+') ++i;
  if (i == text->size()) return 0;
  long long value = 0;
  for (; i < text->size(); ++i) {
    const wchar_t c = (*text)[i];
    if (c < L'0' || c > L'9') return 0;
    value = value * 10 + (c - L'0');
    if (value > std::numeric_limits<int>::max()) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

pellard::ustring CCLTFrame::PortName() const {
  const auto port = Argument(L"p");
  if (!port) return pellard::ustring(kDevicePrefix) + L"COM1";
  if (port->find(kDevicePrefix) != pellard::ustring::npos) return *port;
  return pellard::ustring(kDevicePrefix) + *port;
}

void CCLTFrame::Fail(int exitCode) {
  m_exitCode = exitCode;
  throw pellard::CWinException(PELLARD_HERE, kCLTFrameCategory, kFailureCode,
                               pellard::ustring::format(L"exit code %d", exitCode));
}

void CCLTFrame::OpenPort() {
  const auto address = corvel::IPortAddr::CreateInstance_Serial(PortName());
  if (!address) Fail(EXIT_NO_ADDRESS);
  m_port = corvel::IPort::CreateInstance(address, 1);
  if (!m_port) Fail(EXIT_NO_PORT);
  try {
    m_port->Open();
  } catch (const pellard::CStdException&) {
    Fail(EXIT_NO_PORT);
  }
}

void CCLTFrame::Connect() {
  AuxConnectionInfo info;
  info.bSilent = true;  // a failed detection ends without a box: the exit code tells
  DeviceDescriptionPtr description;
  const int detected = run_DetectingReceiverDlg(m_parent, info, m_port, description);
  if (detected == 2) Fail(EXIT_CANCELLED);
  if (detected != 1) Fail(EXIT_NO_RECEIVER);
  m_receiver = corvel::IReceiver::CreateInstance(m_port);
  if (!m_receiver) Fail(EXIT_NO_RECEIVER);
  try {
    m_receiver->Open(description, {});
  } catch (const pellard::CStdException&) {
    Fail(EXIT_NO_RECEIVER);
  }
}

void CCLTFrame::ConnectModem(std::optional<int> receiverPort) {
  AuxConnectionInfo info;
  info.bSilent = true;
  DeviceDescriptionPtr description;
  if (receiverPort) {
    Connect();
  }
  const int otherFailure = receiverPort ? EXIT_NO_RECEIVER : EXIT_FAILED;
  int detected = 0;
  try {
    detected = receiverPort ? run_DetectingIntModemDlg(m_parent, info, m_receiver,
                                                       static_cast<corvel::zqv::EDev>(*receiverPort), nullptr,
                                                       description)
                            : run_DetectingExtModemDlg(m_parent, info, m_port, nullptr, description);
  } catch (const pellard::CStdException&) {
    Fail(otherFailure);
  }
  if (detected == 2) Fail(EXIT_CANCELLED);
  if (detected != 1 || !description) Fail(otherFailure);
  try {
    m_modem = receiverPort ? corvel::IModem::CreateInstance(m_receiver, description)
                           : corvel::IModem::CreateInstance(m_port, description);
    if (!m_modem) Fail(otherFailure);
    m_modem->Open();
  } catch (const pellard::CStdException&) {
    m_modem.reset();  // never opened: nothing to take out of command mode
    Fail(otherFailure);
  }
}

void CCLTFrame::Release() {
  if (m_modem) {
    try {
      m_modem->Close(false);
    } catch (const pellard::CStdException&) {
    }
    m_modem.reset();
  }
  m_receiver.reset();
  m_port.reset();
}

int CCLTFrame::Run(const std::function<void()>& body) {
  try {
    body();
  } catch (const pellard::CStdException&) {
    if (m_exitCode == EXIT_SUCCESS_CODE) m_exitCode = EXIT_FAILED;
    Release();
    return kRunFailed;
  }
  Release();
  return kRunDone;
}

}  // namespace tessanlib::clt
