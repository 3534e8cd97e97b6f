#include "tavrin/receiver.h"

#include <utility>

#include "pellard/timeouts.h"
#include "pellard/wait.h"
#include "tavrin/session.h"

namespace corvel {

namespace {

constexpr const wchar_t* kReceiverCategory = L"ZqvReceiver";

[[noreturn]] void ThrowCode(const char* function, std::uint32_t code, const wchar_t* context) {
  throw pellard::CWinException(__FILE__, __LINE__, function, kReceiverCategory, code, context);
}

bool IsNonEmpty(const std::shared_ptr<IPropertySet>& set) {
  return set && set->GetCount() > 0;
}

}  // namespace

CZqvReceiver::CZqvReceiver(std::shared_ptr<IPort> port)
    : m_port(std::move(port)),
      m_stopEvent(nullptr, true, false),
      m_runningEvent(nullptr, true, false),
      m_resumeEvent(nullptr, false, false),
      m_sentEvent(nullptr, false, false),
      m_manager(this) {
  if (!m_port) ThrowCode(__func__, 87, L"no port");
}

CZqvReceiver::~CZqvReceiver() {
  try {
    Close();
  } catch (const pellard::CStdException&) {
    // Nothing to tell anybody while the object goes.
  }
}

std::shared_ptr<const IDeviceDescription> CZqvReceiver::GetDeviceDescription() const {
  pellard::CLocker lock(this);
  return m_description;
}

bool CZqvReceiver::IsOpen() const {
  pellard::WaitHandle handle;
  {
    pellard::CLocker lock(this);
    handle = m_threadHandle;
  }
  // The running event is cleared before event 8 is raised, so a client handling that event
  // already sees the receiver closed.
  return handle && pellard::WaitFor(handle, 0) == pellard::WAIT_TIMEOUT && m_runningEvent.IsSet();
}

bool CZqvReceiver::HasDevicePortSettings() const {
  const auto description = GetDeviceDescription();
  return description && IsNonEmpty(description->GetDevicePortSettings());
}

void CZqvReceiver::Open(const std::shared_ptr<const IDeviceDescription>& description,
                        const INIT_PARAMETERS& parameters) {
  std::lock_guard<std::recursive_mutex> life(m_lifeMutex);
  Close();
  {
    pellard::CLocker lock(this);
    m_parameters = parameters;
  }
  try {
    InvalidateCache(L"");
    {
      pellard::CLocker lock(this);
      m_description = description;
    }
    if (!m_port->IsOpen()) ThrowCode(__func__, 21, L"the port is not open");

    if (description) {
      const auto address = m_port->GetAddress();
      const auto hostSettings = description->GetPortSettings();
      if (address && address->GetType() == IPortAddr::Serial && IsNonEmpty(hostSettings)) {
        m_port->SetSettings(hostSettings);
      }
    }

    m_thread.Start(weak_from_this().lock(), [this] { return IoThreadProc(this); });
    {
      pellard::CLocker lock(this);
      m_threadHandle = m_thread.GetWaitHandle();
    }
    pellard::WaitFor(m_runningEvent, pellard::Timeouts::kIoThreadStartMs);

    if (HasDevicePortSettings()) ConnectDevicePort();

    const std::uint32_t started =
        pellard::WaitAny({&m_stopEvent, &m_runningEvent}, pellard::Timeouts::kIoThreadStartMs);
    if (started == pellard::WAIT_OBJECT_0) ThrowCode(__func__, 995, L"WaitForMultipleObjects");
    if (started == pellard::WAIT_TIMEOUT) ThrowCode(__func__, 1460, L"WaitForMultipleObjects");
    if (started != pellard::WAIT_OBJECT_0 + 1)
      ThrowCode(__func__, pellard::GetLastError(), L"WaitForMultipleObjects");

    if (parameters.ParserOutputTimeout || parameters.ResetOnException || parameters.TCPNoDelayMode ||
        parameters.UseMaxBaudRate || parameters.UseRtsCts) {
      ApplyInitParameters(parameters);
    }
  } catch (const pellard::CStdException&) {
    Close();
    throw;
  }
}

void CZqvReceiver::Close() {
  std::lock_guard<std::recursive_mutex> life(m_lifeMutex);
  if (m_thread.Exists()) {
    if (HasDevicePortSettings()) {
      try {
        EndPassThrough();
      } catch (const pellard::CStdException&) {
        // The link may be gone already; closing goes on.
      }
    }
    m_stopEvent.Set();
    // A reopen blocked in the port's Open ends when the port is closed under it.
    if (m_reconnecting) m_port->Close();
    // A thread that does not end in time is reported and stays held; nothing is reset under it.
    m_thread.StopAndJoin(m_stopEvent);
  }
  ResetMembers();
}

void CZqvReceiver::ResetMembers() {
  {
    pellard::CLocker lock(this);
    m_threadHandle = {};
    m_description.reset();
    m_parameters = INIT_PARAMETERS{};
    m_stopEvent.Reset();
    m_runningEvent.Reset();
    m_resumeEvent.Reset();
    m_suspended = false;
    m_cacheEnabled = false;
    m_output.clear();
    m_errors.clear();
  }
  m_manager.Reset();
  m_cache.Invalidate(L"");
}

bool CZqvReceiver::IsSuspended() const {
  pellard::CLocker lock(this);
  return m_suspended;
}

bool CZqvReceiver::Suspend() {
  pellard::CLocker lock(this);
  return std::exchange(m_suspended, true);
}

bool CZqvReceiver::Resume() {
  pellard::CLocker lock(this);
  const bool was = std::exchange(m_suspended, false);
  if (was) m_resumeEvent.Set();
  return was;
}

bool CZqvReceiver::IsCacheEnabled() const {
  pellard::CLocker lock(this);
  return m_cacheEnabled;
}

bool CZqvReceiver::EnableCache(bool enable) {
  pellard::CLocker lock(this);
  return std::exchange(m_cacheEnabled, enable);
}

void CZqvReceiver::InvalidateCache(const pellard::ustring& path) {
  pellard::CLocker lock(this);
  m_cache.Invalidate(path);
}

bool CZqvReceiver::Lock() {
  m_clientLock.Lock();
  return true;
}

bool CZqvReceiver::TryLock(std::uint32_t timeoutMs) {
  return m_clientLock.TryLock(timeoutMs);
}

void CZqvReceiver::Unlock() {
  m_clientLock.Unlock();
}

void CZqvReceiver::Purge(unsigned flags) {
  pellard::CLocker lock(this);
  if (flags & PURGE_OUTPUT) m_output.clear();
  if (flags & PURGE_INPUT) m_manager.ClearInput();
}

void CZqvReceiver::PeekInput(std::vector<std::uint8_t>& out) {
  m_manager.PeekInput(out);
}

void CZqvReceiver::RethrowPendingError() {
  pellard::ExceptionPtr error;
  {
    pellard::CLocker lock(this);
    if (m_errors.empty()) return;
    error = std::move(m_errors.front());
    m_errors.pop_front();
  }
  error->Throw();
}

std::shared_ptr<ISession> CZqvReceiver::CreateSession(const zqv::AIM_RoutingSettings& settings) {
  if (!m_runningEvent.IsSet()) ThrowCode(__func__, 1226, L"the receiver's I/O thread does not run");
  return m_manager.CreateSession(settings);
}

void CZqvReceiver::WriteRouted(const zqv::AIM_RoutingSettings& settings, const void* data,
                               std::size_t length) {
  if (!m_runningEvent.IsSet()) ThrowCode(__func__, 1226, L"the receiver's I/O thread does not run");
  std::vector<Bytes> pieces;
  CZQVMessageDispatcher::WrapData(settings, data, length, pieces);
  for (const Bytes& piece : pieces) QueueOutput(piece);
  m_sentEvent.Set();
}

void CZqvReceiver::WriteRoutedString(const zqv::AIM_RoutingSettings& settings, const pellard::ustring& text) {
  const std::string utf8 = text.toUtf8();
  WriteRouted(settings, utf8.data(), utf8.size());
}

int CZqvReceiver::QueueOutput(const Bytes& bytes) {
  pellard::CLocker lock(this);
  m_output.insert(m_output.end(), bytes.begin(), bytes.end());
  if (!m_port->IsOpen() || m_suspended || !m_runningEvent.IsSet()) return 0;
  if (m_output.empty()) return 0;
  const unsigned taken = m_port->Write(m_output.data(), static_cast<unsigned>(m_output.size()));
  m_output.erase(m_output.begin(), m_output.begin() + std::min<std::size_t>(taken, m_output.size()));
  return static_cast<int>(taken);
}

int CZqvReceiver::ReadAvailable(Bytes& buffer) {
  pellard::CLocker lock(this);
  buffer.clear();
  if (!m_port->IsOpen()) return -1;
  // The hold is looked at again under the lock Suspend takes: the I/O thread decided to read
  // before it got here, and whoever holds the port since must get every byte that arrives.
  if (m_suspended) return 0;
  const unsigned waiting = m_port->Read(nullptr, 0);
  if (waiting != 0) {
    buffer.resize(waiting);
    buffer.resize(m_port->Read(buffer.data(), waiting));
  }
  return static_cast<int>(buffer.size());
}

int CZqvReceiver::GetBytesAvailable() {
  pellard::CLocker lock(this);
  if (!m_port->IsOpen()) return -1;
  return static_cast<int>(m_port->Read(nullptr, 0));
}

void CZqvReceiver::StoreException(const pellard::CStdException& error) {
  pellard::CLocker lock(this);
  m_errors.push_back(error.Clone());
  Notify(EVENT_ERROR_STORED);
}

std::shared_ptr<IReceiver> IReceiver::CreateInstance(const std::shared_ptr<IPort>& port) {
  return pellard::ShareStoppable<IReceiver>(std::make_shared<CZqvReceiver>(port), &CZqvReceiver::Close);
}

}  // namespace corvel
