#include "rcvlib/loader/firmwareloaderbase.h"

#include "pellard/wait.h"

namespace corvel {
namespace {

constexpr const wchar_t* kFirmwareloaderbaseCategory = L"FirmwareLoader";

}  // namespace

CFirmwareLoaderBase::~CFirmwareLoaderBase() {
  try {
    Stop();
  } catch (const pellard::CStdException&) {
  }
}

void CFirmwareLoaderBase::Start() {
  Stop();
  {
    pellard::CLocker lock(this);
    m_stage = 0;
    m_percent = 0;
    m_error.reset();
  }
  m_stopEvent.Reset();
  m_thread.Start(
      weak_from_this().lock(),
      [this] {
        Thread();
        return 0u;
      },
      m_priority);
}

void CFirmwareLoaderBase::Stop() {
  m_thread.StopAndJoin(m_stopEvent);
}

bool CFirmwareLoaderBase::IsRunning() {
  return m_thread.IsRunning();
}

void CFirmwareLoaderBase::RethrowError() {
  pellard::CLocker lock(this);
  if (m_error) m_error->Throw();
}

unsigned CFirmwareLoaderBase::GetProgress(unsigned& percent) {
  pellard::CLocker lock(this);
  percent = m_percent;
  return m_stage;
}

void CFirmwareLoaderBase::SetProgress(unsigned stage, unsigned percent) {
  {
    pellard::CLocker lock(this);
    if (stage == m_stage && percent == m_percent) return;
    m_stage = stage;
    m_percent = percent;
  }
  m_notifier.Notify(EVENT_PROGRESS);
}

void CFirmwareLoaderBase::ThrowIfStopped() const {
  if (m_stopEvent.IsSet()) THROW_WIN(kFirmwareloaderbaseCategory, 1223);
}

void CFirmwareLoaderBase::Thread() {
  try {
    Run();
  } catch (...) {
    // Whatever ended the run is kept for the caller (an error of the system library, bad_alloc
    // and the like as 1359 with its text): a run that failed must never read as a success.
    {
      pellard::CLocker lock(this);
      m_error = pellard::CaptureCurrentException("FirmwareLoader");
    }
    m_notifier.Notify(EVENT_FAILED);
  }
  m_notifier.Notify(EVENT_THREAD_ENDED);
}

}  // namespace corvel
