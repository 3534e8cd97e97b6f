#include "tessanlib/bluetooth/RyvexBluetoothLocator.h"

#include "corvel/AIMRouting.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"

namespace {

constexpr wchar_t kRyvexBluetoothLocatorSource[] = L"RyvexBluetoothLocator";
// The listener's events the worker waits for besides the stop event.
constexpr unsigned kNoticeEvents[] = {corvel::IListener::EVENT_RECORDS,
                                      corvel::IBluetoothDeviceDiscoveryListener::EVENT_LAST_DEVICE, 9};

}  // namespace

CRyvexBluetoothLocator::CRyvexBluetoothLocator(std::shared_ptr<corvel::IReceiver> receiver)
    : m_receiver(std::move(receiver)) {}

CRyvexBluetoothLocator::~CRyvexBluetoothLocator() {
  // The worker uses this object: it must have ended before the object goes, however long a
  // caller that forgot Stop makes the UI thread's bounded joins take.
  StopWorker(true);
}

bool CRyvexBluetoothLocator::Subscribe(const corvel::INoticePtr& notice, unsigned event) {
  return m_notifier.Subscribe(notice, event);
}

bool CRyvexBluetoothLocator::Unsubscribe(const corvel::INoticePtr& notice, unsigned event) {
  return m_notifier.Unsubscribe(notice, event);
}

bool CRyvexBluetoothLocator::IsAvailable() const {
  try {
    corvel::CZqvReceiverMate mate(m_receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
    return mate.IsArvexQ4() || mate.IsArvexQ3();
  } catch (const pellard::CStdException&) {
    return false;
  }
}

void CRyvexBluetoothLocator::Start(int /*timeoutMs*/, unsigned /*options*/) {
  Stop();
  try {
    corvel::CZqvReceiverMate mate(m_receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
    {
      pellard::CLocker lock(GetLock());
      m_found.clear();
    }
    auto session = m_receiver->CreateSession(corvel::zqv::AIM_RoutingSettings{});
    if (!session) throw pellard::CWinException(PELLARD_HERE, kRyvexBluetoothLocatorSource, 1359, L"the receiver gave no session");
    auto listener = corvel::IBluetoothDeviceDiscoveryListener::CreateInstance(kListenerCapacity);
    {
      pellard::CLocker lock(GetLock());
      m_session = session;
      m_listener = listener;
      for (std::size_t i = 0; i < NOTICE_COUNT; ++i) {
        m_notices[i] = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
        listener->Subscribe(m_notices[i], kNoticeEvents[i]);
      }
    }
    session->AddListener(listener);
    session->UpdateMessageOutput(false);
    m_stop.Reset();
    const unsigned timeoutS = mate.GetBtInquiryTimeout();
    {
      pellard::CLocker lock(GetLock());
      m_timeoutS = timeoutS;
      m_startMs = pellard::NowMs();
    }
    m_worker.Start(nullptr, [this] { return Run(); });
    mate.SetBtInquiryRun(true);
  } catch (const pellard::CStdException&) {
    Stop();
    throw;
  }
}

void CRyvexBluetoothLocator::Stop() {
  StopWorker(false);
}

void CRyvexBluetoothLocator::StopWorker(bool untilEnded) {
  for (;;) {
    try {
      m_worker.StopAndJoin(m_stop);
      break;
    } catch (const pellard::CWinException& e) {
      // The UI thread's join is bounded (1460); only the destructor must wait on past it.
      if (!untilEnded) throw;
      if (e.GetErrorCode() != 1460) break;
    }
  }
  std::shared_ptr<corvel::ISession> session;
  std::shared_ptr<corvel::IBluetoothDeviceDiscoveryListener> listener;
  {
    pellard::CLocker lock(GetLock());
    session = std::move(m_session);
    listener = std::move(m_listener);
    m_session.reset();
    m_listener.reset();
    for (auto& notice : m_notices) notice.reset();
  }
  if (session && listener) session->RemoveListener(listener);
}

bool CRyvexBluetoothLocator::IsRunning() const {
  return m_worker.IsRunning();
}

bool CRyvexBluetoothLocator::GetNext(std::shared_ptr<const corvel::IPortAddr>& out) {
  pellard::CLocker lock(GetLock());
  out.reset();
  if (m_found.empty()) return false;
  out = std::move(m_found.front());
  m_found.pop_front();
  return true;
}

void CRyvexBluetoothLocator::TakeDevices() {
  std::shared_ptr<const corvel::IPortAddr> device;
  while (m_listener && m_listener->GetNextDevice(device)) {
    m_found.push_back(std::move(device));
    m_notifier.Notify(EVENT_FOUND);
  }
}

std::uint32_t CRyvexBluetoothLocator::Run() {
  pellard::Waitable* handles[1 + NOTICE_COUNT] = {&m_stop};
  std::uint64_t deadline = 0;
  {
    pellard::CLocker lock(GetLock());
    for (std::size_t i = 0; i < NOTICE_COUNT; ++i) handles[1 + i] = m_notices[i].get();
    deadline = m_startMs + std::uint64_t{m_timeoutS} * 1000 + kGraceMs;
  }
  for (bool ended = false; !ended && pellard::NowMs() < deadline;) {
    switch (pellard::WaitUntil(handles, deadline)) {
      case pellard::WAIT_OBJECT_0:
        ended = true;
        break;
      case pellard::WAIT_OBJECT_0 + 1 + RECORDS: {
        pellard::CLocker lock(GetLock());
        TakeDevices();
        break;
      }
      case pellard::WAIT_OBJECT_0 + 1 + LAST_DEVICE: {
        // The last device's records come before its end; whatever is still queued is taken.
        pellard::CLocker lock(GetLock());
        TakeDevices();
        ended = true;
        break;
      }
      case pellard::WAIT_FAILED:
        // A wait that cannot wait would spin until the deadline.
        ended = true;
        break;
      default:
        // Event 9 or the deadline: the deadline test decides.
        break;
    }
  }
  pellard::CLocker lock(GetLock());
  m_notifier.Notify(EVENT_ENDED);
  return 0;
}
