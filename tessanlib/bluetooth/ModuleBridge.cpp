#include "tessanlib/bluetooth/ModuleBridge.h"

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/ModuleResources.h"

namespace tessanlib::bluetooth {

namespace {

constexpr wchar_t kModuleBridgeCategory[] = L"ModuleBridge";
constexpr std::uint32_t kNotOpen = 21;
constexpr std::uint32_t kModuleBridgeCancelled = 1223;
constexpr std::uint32_t kModuleBridgeTimeout = 1460;
constexpr std::uint32_t kInternal = 1359;
// A few short commands: the port takes them at once unless it is stuck.
constexpr std::uint32_t kWriteTimeoutMs = 5000;

[[noreturn]] void Fail(std::uint32_t code, const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, kModuleBridgeCategory, code, what);
}

pellard::ustring PathOf(corvel::zqv::EDev port) {
  const corvel::zqv::VALUE_ENTRY* row = corvel::zqv::PortTable.FindByValue(port);
  return row ? row->path : pellard::ustring(L"?");
}

}  // namespace

CModuleBridge::CModuleBridge(std::shared_ptr<corvel::IReceiver> receiver)
    : m_receiver(std::move(receiver)),
      m_mate(m_receiver ? std::make_shared<corvel::CZqvReceiverMate>(m_receiver, 0,
                                                                     corvel::CZqvReceiverMate::kDefaultFactor)
                        : nullptr) {}

CModuleBridge::~CModuleBridge() { Close(); }

void CModuleBridge::Open(corvel::zqv::EDev modulePort, const Configure& configure) {
  Close();
  if (!m_mate) Fail(kNotOpen, L"no receiver");
  m_lost = false;
  m_terminalName = PathOf(corvel::zqv::CUR_TERM);
  m_moduleName = PathOf(modulePort);
  try {
    m_restorer = std::make_unique<corvel::CZqvSettingsRestorer>(m_mate, corvel::zqv::CUR_TERM, modulePort);
    // Only for telling the user which ports may stay linked if the link breaks.
    try {
      if (const corvel::zqv::EDev terminal = m_mate->GetTerminalPort()) m_terminalName = PathOf(terminal);
    } catch (const pellard::CStdException&) {
    }
    if (configure) configure(*m_mate);
    m_mate->ApplySerialPropertySet(corvel::zqv::CUR_TERM, modulePort, kEscape, nullptr);
    m_receiver->Suspend();
    m_suspended = true;
    Subscribe();
  } catch (...) {
    Close();
    throw;
  }
}

bool CModuleBridge::Close() {
  if (!m_restorer) return true;
  // The receiver only queues its lines while suspended, so a broken handheld link shows on the
  // port itself: its read raises the failure.
  if (m_port) {
    // Its failure notice, unless a wait took it already (which marked the link lost then).
    if (pellard::WaitFor(*m_failed, 0) == pellard::WAIT_OBJECT_0) m_lost = true;
    try {
      m_port->Read(nullptr, 0);
    } catch (const pellard::CStdException&) {
      m_lost = true;
    }
  }
  Unsubscribe();
  try {
    m_mate->SendRaw(kEscape);
  } catch (const pellard::CStdException&) {
    m_lost = true;
  }
  if (m_suspended) {
    m_suspended = false;
    try {
      m_receiver->Resume();
    } catch (const pellard::CStdException&) {
      // A receiver that cannot resume has lost its link; the restoring below says nothing either.
    }
  }
  m_restorer.reset();  // restores both ports; swallows its own errors
  return !m_lost;
}

void CModuleBridge::EndLeftover() {
  if (!m_mate) return;
  try {
    m_mate->SendRaw(kEscape);
    m_receiver->Resume();
  } catch (const pellard::CStdException&) {
    // Nothing of ours is linked: there is nothing to tell.
  }
}

pellard::ustring CModuleBridge::LinkWarning() const {
  EnsureModuleResources();
  return pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_MODULE_LINK_LOST), m_terminalName.c_str(),
                                  m_moduleName.c_str());
}

void CModuleBridge::Pause(std::uint32_t ms) {
  if (pellard::Sleep(ms, &m_cancel)) Fail(kModuleBridgeCancelled, L"cancelled");
}

bool CModuleBridge::IsSafeText(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (c == L',' || c == L'"' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

void CModuleBridge::CheckText(std::wstring_view text) {
  if (IsSafeText(text)) return;
  EnsureModuleResources();
  throw pellard::CWinException(PELLARD_HERE, kModuleBridgeCategory, 87, g_TessanLibApp.XLoadString(IDS_MODULE_BAD_TEXT));
}

void CModuleBridge::Subscribe() {
  m_port = m_receiver->GetPort();
  if (!m_port) Fail(kNotOpen, L"the receiver has no port");
  m_received = corvel::INoticeOverlapped::CreateInstance();
  m_failed = corvel::INoticeOverlapped::CreateInstance();
  m_port->Subscribe(m_received, corvel::IPort::EVENT_DATA);
  m_port->Subscribe(m_failed, corvel::IPort::EVENT_FAILED);
}

void CModuleBridge::Unsubscribe() {
  if (!m_port) return;
  for (const auto& notice : {m_received, m_failed}) {
    try {
      m_port->Unsubscribe(notice, 0);
    } catch (const pellard::CStdException&) {
      // Nothing waits on the notice any more.
    }
  }
  m_port.reset();
}

void CModuleBridge::Send(std::string_view bytes) {
  if (!m_port) Fail(kNotOpen, L"no module session");
  m_port->Purge(pellard::PURGE_RXCLEAR);
  m_received->Reset();
  const std::uint64_t deadline = pellard::GetClock()->DeadlineAfter(kWriteTimeoutMs);
  while (!bytes.empty()) {
    if (m_cancel.IsSet()) Fail(kModuleBridgeCancelled, L"cancelled");
    const unsigned taken = m_port->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    bytes.remove_prefix(taken);
    if (bytes.empty()) break;
    if (pellard::NowMs() >= deadline) Fail(kModuleBridgeTimeout, L"the port takes no more bytes");
    // A full queue drains as the port sends; the cancel event ends the pause.
    if (pellard::Sleep(10, &m_cancel)) Fail(kModuleBridgeCancelled, L"cancelled");
  }
}

bool CModuleBridge::Receive(std::string& received, const Complete& complete, std::uint32_t timeoutMs) {
  if (!m_port) Fail(kNotOpen, L"no module session");
  const std::uint64_t deadline = pellard::GetClock()->DeadlineAfter(timeoutMs);
  auto take = [&] {
    const unsigned waiting = m_port->Read(nullptr, 0);
    if (waiting == 0) return false;
    std::string bytes(waiting, '\0');
    bytes.resize(m_port->Read(bytes.data(), waiting));
    received += bytes;
    return !bytes.empty();
  };
  for (;;) {
    if (take() && complete(received)) return true;
    if (m_cancel.IsSet()) Fail(kModuleBridgeCancelled, L"cancelled");
    if (pellard::NowMs() >= deadline) return false;
    const std::uint32_t r = pellard::WaitUntil({&m_cancel, m_failed.get(), m_received.get()}, deadline);
    switch (r) {
      case pellard::WAIT_OBJECT_0:
        Fail(kModuleBridgeCancelled, L"cancelled");
      case pellard::WAIT_OBJECT_0 + 1:
        m_lost = true;
        m_port->Read(nullptr, 0);  // raises the port's error
        Fail(1167, L"the port failed");
      case pellard::WAIT_OBJECT_0 + 2:
        break;
      case pellard::WAIT_TIMEOUT:
        // Bytes that came with the last notice before the deadline still count.
        return take() && complete(received);
      case pellard::WAIT_FAILED:
        Fail(pellard::GetLastError(), L"WaitForMultipleObjects");
      default:
        Fail(kInternal, L"WaitForMultipleObjects");
    }
  }
}

}  // namespace tessanlib::bluetooth
