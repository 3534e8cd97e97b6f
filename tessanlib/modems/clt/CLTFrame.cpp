#include "tessanlib/modems/clt/CLTFrame.h"

#include <corvel/AuxConnectionInfo.h>
#include <corvel/IPortAddr.h>
#include <pellard/exception.h>

#include "corvelui/Launchers.h"

namespace tessanlib::clt {

namespace {

constexpr wchar_t kCategory[] = L"CLT";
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

pellard::ustring CCLTFrame::PortName() const {
  const auto port = Argument(L"p");
  if (!port) return pellard::ustring(kDevicePrefix) + L"COM1";
  if (port->find(kDevicePrefix) != pellard::ustring::npos) return *port;
  return pellard::ustring(kDevicePrefix) + *port;
}

void CCLTFrame::Fail(int exitCode) {
  m_exitCode = exitCode;
  throw pellard::CWinException(PELLARD_HERE, kCategory, kFailureCode,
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

void CCLTFrame::Release() {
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
