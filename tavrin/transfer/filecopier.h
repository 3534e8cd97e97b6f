// CFileCopier: the file copier behind IFileCopier.
//
// The copy thread locks the receiver for the whole copy (no other client's command gets between
// the starting command and the blocks), sends "get" or "put", suspends the receiver while DTP
// owns the port, lets a CReceiverStateKeeper resume it afterwards and pings it back into step.
// Before an upload it checks the receiver's free space and file count; an existing file that an
// overwrite replaces is removed only once those checks have passed, so a failed check leaves it
// in place.
//
// Thread safety: the object lock guards the error, the progress, the statistics and the job; the
// thread works on a copy of the job. Interface operations may be called from any thread.
#pragma once

#include <memory>

#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/lock.h"
#include "pellard/workerthread.h"
#include "rcvlib/notifier/notifier.h"
#include "tavrin/transfer/IFileCopier.h"

namespace corvel {

class CFileCopier final : public IFileCopier,
                          public pellard::CMultiThreadObject<pellard::CCriticalSection>,
                          public std::enable_shared_from_this<CFileCopier> {
 public:
  explicit CFileCopier(std::shared_ptr<IReceiver> receiver);
  ~CFileCopier() override;
  CFileCopier(const CFileCopier&) = delete;
  CFileCopier& operator=(const CFileCopier&) = delete;

  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Unsubscribe(notice, event);
  }
  void Start(const std::shared_ptr<IDataAccessor>& local, const wchar_t* receiverPath, unsigned timeLimitS,
             unsigned blockSize, unsigned direction, unsigned mode) override;
  void Stop() override;
  void RequestStop() override { m_stopEvent.Set(); }
  bool IsRunning() override;
  PROGRESS GetProgress() override;
  CDTPLoader::STATISTICS GetStatistics() override;
  void RethrowError() override;

 private:
  struct JOB {
    std::shared_ptr<IDataAccessor> local;
    pellard::ustring path;
    unsigned timeLimitS = 0;
    unsigned blockSize = 0;
    unsigned direction = 0;
    unsigned mode = 0;
  };
  class CDTPLoaderStat;

  void Run();
  void Download(const JOB& job);
  void Upload(const JOB& job);
  // After the block transfer, once the receiver is resumed: pings that bring the line back into
  // step, which a stop ends; after a stop a single short one, and only when the receiver took up
  // the transfer (takenUp: its "get" or "put" was answered), since a client waits for the
  // copier's end.
  void RestoreLine(bool takenUp);
  // Publishes the whole record (after the setup) or only the copier's six fields (at the end).
  void Publish(const CDTPLoader::STATISTICS& record, bool whole);

  std::shared_ptr<IReceiver> m_receiver;
  pellard::CEvent m_stopEvent;
  pellard::ExceptionPtr m_error;
  pellard::CWorkerThread m_thread{L"FileCopier"};
  CNotifier m_notifier;
  PROGRESS m_progress;
  CDTPLoader::STATISTICS m_statistics;
  JOB m_job;
};

}  // namespace corvel
