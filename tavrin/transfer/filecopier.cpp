#include "tavrin/transfer/filecopier.h"

#include <charconv>
#include <string>

#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/statekeeper.h"
#include "rcvlib/zqv/text.h"

namespace corvel {
namespace {

constexpr const wchar_t* kFilecopierCategory = L"FileCopier";
constexpr std::uint64_t kUnknown = ~std::uint64_t{0};
constexpr unsigned kKeeperPings = 2;
// The reply time-out of the one ping after a stop: a receiver that hears it answers at once, and
// one that went silent must not keep a cancelled copy's window open for two full time-outs.
constexpr std::uint32_t kStoppedPingMs = 2000;

constexpr unsigned kFilecopierMateFactor = 5;
constexpr std::uint32_t kChecksum = 1;

std::uint64_t SizeOrUnknown(std::int64_t size) {
  return size < 0 ? kUnknown : static_cast<std::uint64_t>(size);
}

std::int64_t FileSize(CZqvReceiverMate& mate, const pellard::ustring& path, bool missingAsMinusOne) {
  pellard::SYSTEMTIME time{};
  return mate.GetFileInfo(path, time, missingAsMinusOne);
}

// A count the receiver prints under the path ("dev/blk/a/free").
std::uint64_t Number(CZqvReceiverMate& mate, const wchar_t* path) {
  const pellard::ustring command = pellard::ustring::format(L"print,%ls", path);
  const pellard::ustring reply = mate.Execute(command, 0, 0, kChecksum);
  const std::string digits = pellard::ustring(reply).trim().toUtf8();
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
    throw pellard::CCommException(PELLARD_HERE, kFilecopierCategory, command, reply);
  }
  return value;
}

}  // namespace

// Reports the engine's figures into the copier.
class CFileCopier::CDTPLoaderStat final : public CDTPLoader {
 public:
  CDTPLoaderStat(CFileCopier& copier, IPort& port) : CDTPLoader(port, copier.m_stopEvent), m_copier(copier) {}

 protected:
  void OnProgress(const FIGURES& figures) override {
    {
      pellard::CLocker lock(&m_copier);
      const CDTPLoader::STATISTICS& s = m_copier.m_statistics;
      m_copier.m_progress.total = s.sourceSize - s.sourceOffset;
      m_copier.m_progress.done = figures.bytes;
      m_copier.m_statistics.transfer = figures;
    }
    m_copier.m_notifier.Notify(EVENT_PROGRESS);
  }

 private:
  CFileCopier& m_copier;
};

CFileCopier::CFileCopier(std::shared_ptr<IReceiver> receiver)
    : m_receiver(std::move(receiver)), m_stopEvent(nullptr, true, false) {}

CFileCopier::~CFileCopier() {
  try {
    Stop();
  } catch (const pellard::CStdException&) {
  }
}

std::shared_ptr<IFileCopier> IFileCopier::CreateInstance(const std::shared_ptr<IReceiver>& receiver) {
  return pellard::ShareStoppable<IFileCopier>(std::make_shared<CFileCopier>(receiver), &CFileCopier::Stop);
}

void CFileCopier::Start(const std::shared_ptr<IDataAccessor>& local, const wchar_t* receiverPath,
                        unsigned timeLimitS, unsigned blockSize, unsigned direction, unsigned mode) {
  Stop();
  {
    pellard::CLocker lock(this);
    m_job = JOB{local, receiverPath ? receiverPath : L"", timeLimitS, blockSize, direction, mode};
    m_error.reset();
    m_progress = PROGRESS{};
    m_statistics = CDTPLoader::STATISTICS{};
  }
  m_stopEvent.Reset();
  m_thread.Start(
      weak_from_this().lock(),
      [this] {
        Run();
        return 0u;
      },
      pellard::THREAD_PRIORITY_ABOVE_NORMAL);
}

void CFileCopier::Stop() {
  m_thread.StopAndJoin(m_stopEvent);
}

bool CFileCopier::IsRunning() {
  return m_thread.IsRunning();
}

IFileCopier::PROGRESS CFileCopier::GetProgress() {
  pellard::CLocker lock(this);
  return m_progress;
}

CDTPLoader::STATISTICS CFileCopier::GetStatistics() {
  pellard::CLocker lock(this);
  return m_statistics;
}

void CFileCopier::RethrowError() {
  pellard::CLocker lock(this);
  if (m_error) m_error->Throw();
}

void CFileCopier::Publish(const CDTPLoader::STATISTICS& record, bool whole) {
  {
    pellard::CLocker lock(this);
    if (whole) {
      m_statistics = record;
      // The total is known as soon as the offsets are; a missing file has none yet.
      if (record.sourceSize != kUnknown) m_progress = PROGRESS{record.sourceSize - record.sourceOffset, 0};
    } else {
      const CDTPLoader::FIGURES figures = m_statistics.transfer;
      m_statistics = record;
      m_statistics.transfer = figures;
    }
  }
  m_notifier.Notify(EVENT_PROGRESS);
}

void CFileCopier::Run() {
  try {
    pellard::CLockerP<IReceiver> receiverLock(m_receiver);
    JOB job;
    {
      pellard::CLocker lock(this);
      job = m_job;
    }
    struct ClearJob {
      CFileCopier& copier;
      ~ClearJob() {
        pellard::CLocker lock(&copier);
        copier.m_job = JOB{};
      }
    } clearJob{*this};
    if (job.direction == FROM_RECEIVER) {
      Download(job);
    } else if (job.direction == TO_RECEIVER) {
      Upload(job);
    } else {
      THROW_WIN(kFilecopierCategory, 87);
    }
  } catch (const pellard::CStdException& e) {
    {
      pellard::CLocker lock(this);
      m_job = JOB{};
      m_error = e.Clone();
    }
    m_notifier.Notify(EVENT_FAILED);
  } catch (const std::exception&) {
    {
      pellard::CLocker lock(this);
      m_job = JOB{};
      m_error = pellard::CaptureCurrentException("FileCopier");
    }
    m_notifier.Notify(EVENT_FAILED);
  }
  m_notifier.Notify(EVENT_THREAD_ENDED);
}

void CFileCopier::RestoreLine(bool takenUp) {
  if (m_stopEvent.IsSet()) {
    // Without the stop event: a transfer the receiver took up is put back also after a cancel.
    // One whose "get" or "put" was cancelled unanswered left nothing to put back (the receiver
    // never took it, or ends a transfer nobody answers by its own time-out), and the client that
    // stopped waits for the copier's end.
    if (takenUp) CZqvReceiverMate(m_receiver).Ping(kStoppedPingMs, true, 1);
    return;
  }
  // With the stop event: a Stop that comes while these wait (the client closing) ends the wait at
  // once and lets no further attempt out; a silent receiver would otherwise hold it for two whole
  // reply time-outs.
  CZqvReceiverMate pinger(m_receiver, m_stopEvent, 0, CZqvReceiverMate::kDefaultFactor);
  pinger.Ping(0, true, kKeeperPings);
}

void CFileCopier::Download(const JOB& job) {
  CZqvReceiverMate mate(m_receiver, m_stopEvent, 0, kFilecopierMateFactor);
  CDTPLoader::STATISTICS record;
  if (!job.local) THROW_WIN(kFilecopierCategory, 87);
  IDataAccessor& local = *job.local;

  record.destinationSizeBefore = local.GetSize();
  record.sourceSize = SizeOrUnknown(FileSize(mate, job.path, true));
  switch (job.mode) {
    case MODE_OVERWRITE:
      local.SetSize(0);
      record.sourceOffset = 0;
      record.destinationOffset = 0;
      break;
    case MODE_RESUME:
      if (record.destinationSizeBefore >= record.sourceSize) return;
      record.sourceOffset = record.destinationOffset = record.destinationSizeBefore;
      break;
    case MODE_APPEND:
      record.sourceOffset = 0;
      record.destinationOffset = record.destinationSizeBefore;
      break;
    default:
      THROW_WIN(kFilecopierCategory, 87);
  }
  local.Seek(static_cast<std::int64_t>(record.destinationOffset), IDataAccessor::SEEK_FROM_START);
  record.sourceSizeAfter = record.sourceSize;
  record.destinationSizeAfter = record.destinationSizeBefore;
  Publish(record, true);

  pellard::ExceptionPtr held;
  bool wasSuspended = false;
  bool takenUp = false;
  try {
    CReceiverStateKeeper keeper(m_receiver, 0);
    wasSuspended = keeper.WasSuspended();
    mate.GetFile(job.path, job.timeLimitS, job.blockSize, record.sourceOffset);
    takenUp = true;
    m_receiver->Suspend();
    CDTPLoaderStat engine(*this, *m_receiver->GetPort());
    engine.Receive(local, job.timeLimitS * 1000, job.blockSize);
  } catch (const pellard::CStdException& e) {
    held = e.Clone();
  }
  if (!wasSuspended) RestoreLine(takenUp);

  record.destinationSizeAfter = local.GetSize();
  try {
    record.sourceSizeAfter = SizeOrUnknown(FileSize(mate, job.path, false));
  } catch (const pellard::CStdException&) {
    // A failed copy keeps its own error; the size query cannot tell more than it does.
    if (!held) throw;
  }
  Publish(record, false);
  if (held) held->Throw();
}

void CFileCopier::Upload(const JOB& job) {
  CZqvReceiverMate mate(m_receiver, m_stopEvent, 0, kFilecopierMateFactor);
  CDTPLoader::STATISTICS record;
  if (!job.local) THROW_WIN(kFilecopierCategory, 87);
  IDataAccessor& local = *job.local;

  const std::int64_t existing = FileSize(mate, job.path, true);
  record.destinationSizeBefore = SizeOrUnknown(existing);
  record.sourceSize = local.GetSize();
  bool replace = false;
  switch (job.mode) {
    case MODE_OVERWRITE:
      replace = existing >= 0;
      record.sourceOffset = 0;
      record.destinationOffset = 0;
      record.destinationSizeBefore = kUnknown;
      break;
    case MODE_RESUME:
      if (existing >= 0 && static_cast<std::uint64_t>(existing) >= record.sourceSize) return;
      record.sourceOffset = record.destinationOffset =
          existing >= 0 ? static_cast<std::uint64_t>(existing) : 0;
      break;
    case MODE_APPEND:
      record.sourceOffset = 0;
      record.destinationOffset = existing >= 0 ? static_cast<std::uint64_t>(existing) : 0;
      break;
    default:
      THROW_WIN(kFilecopierCategory, 87);
  }
  local.Seek(static_cast<std::int64_t>(record.sourceOffset), IDataAccessor::SEEK_FROM_START);
  record.destinationSizeAfter = record.destinationSizeBefore;
  record.sourceSizeAfter = record.sourceSize;
  Publish(record, true);

  // Space and file count are checked before anything on the receiver changes; a file that is
  // about to be replaced gives its space back.
  const pellard::ustring absolute = zqv::MakeAbsolutePath(job.path, L"/log/");
  if (absolute.rfind(L"/log/", 0) == 0) {
    const std::uint64_t needed = record.sourceSize - record.sourceOffset;
    const std::uint64_t freed = replace ? static_cast<std::uint64_t>(existing) : 0;
    const std::uint64_t free = Number(mate, L"dev/blk/a/free");
    if (free + freed < needed) THROW_WIN(kFilecopierCategory, 112);
    if (existing < 0) {
      const std::uint64_t files = Number(mate, L"dev/blk/a/files");
      const std::uint64_t maxFiles = Number(mate, L"dev/blk/a/max_files");
      if (files >= maxFiles) THROW_WIN(kFilecopierCategory, 112);
    }
  }
  if (replace) mate.RemoveLogFile(job.path);

  pellard::ExceptionPtr held;
  bool wasSuspended = false;
  bool takenUp = false;
  try {
    CReceiverStateKeeper keeper(m_receiver, 0);
    wasSuspended = keeper.WasSuspended();
    mate.PutFile(job.path, job.timeLimitS, job.blockSize, record.destinationOffset);
    takenUp = true;
    m_receiver->Suspend();
    std::vector<std::uint8_t> alreadyRead;
    m_receiver->PeekInput(alreadyRead);
    CDTPLoaderStat engine(*this, *m_receiver->GetPort());
    engine.Send(local, job.timeLimitS * 1000, job.blockSize, alreadyRead);
  } catch (const pellard::CStdException& e) {
    held = e.Clone();
  }
  if (!wasSuspended) RestoreLine(takenUp);

  record.sourceSizeAfter = local.GetSize();
  try {
    record.destinationSizeAfter = SizeOrUnknown(FileSize(mate, job.path, false));
  } catch (const pellard::CStdException&) {
    if (!held) throw;
  }
  Publish(record, false);
  if (held) held->Throw();
}

}  // namespace corvel
