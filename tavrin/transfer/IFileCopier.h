// A file copy between the receiver's memory and a local data accessor, in either direction, on a
// thread of its own.
//
// Start gives the job; the copier tells the receiver to send or take the file, suspends the
// receiver object while the port carries blocks and restores it afterwards. Events (Subscribe):
//   1  progress: the figures were set up, after every block, and when the copy ended
//   9  the copy failed (the error is stored first; RethrowError raises it)
//   8  the thread ended, in every case
// Errors: pellard::CWinException 87 (bad direction, mode or no accessor), 5 (the receiver could not
// be locked), 112 (not enough space or too many files on the receiver), 1223 (Stop), those of
// the block transfer (see CDTPLoader) and pellard::CCommException for receiver command errors.
//
// Thread safety: every operation may be called from any thread; events arrive on the copy thread,
// so notices must not block in Signal. Stop waits for the thread: never call it from a notice.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/INotifier.h"
#include "corvel/IReceiver.h"
#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/dtploader.h"

namespace corvel {

class IFileCopier : public INotifier {
 public:
  enum EEvent : unsigned {
    EVENT_PROGRESS = 1,
    EVENT_THREAD_ENDED = 8,
    EVENT_FAILED = 9,
  };
  enum EDirection : unsigned {
    TO_RECEIVER = 0,
    FROM_RECEIVER = 1,
  };
  enum EMode : unsigned {
    MODE_OVERWRITE = 0,
    MODE_RESUME = 1,  // go on from where the destination ends
    MODE_APPEND = 2,  // add the whole source after the destination
  };
  struct PROGRESS {
    std::uint64_t total = 0;  // bytes to move
    std::uint64_t done = 0;   // bytes moved
  };

  ~IFileCopier() override = default;
  // Stops a running copy first. timeLimitS and blockSize are the block transfer's.
  virtual void Start(const std::shared_ptr<IDataAccessor>& local, const wchar_t* receiverPath,
                     unsigned timeLimitS, unsigned blockSize, unsigned direction, unsigned mode) = 0;
  // Cancels the copy and waits for its thread.
  virtual void Stop() = 0;
  // Cancels the copy and returns at once: the thread ends by itself (EVENT_FAILED with 1223, then
  // EVENT_THREAD_ENDED). For a caller that must not wait, such as a window's cancel.
  virtual void RequestStop() = 0;
  virtual bool IsRunning() = 0;
  virtual PROGRESS GetProgress() = 0;
  virtual CDTPLoader::STATISTICS GetStatistics() = 0;
  // Raises the error of the last copy again; returns when it succeeded.
  virtual void RethrowError() = 0;

  // A new idle copier over the receiver.
  static std::shared_ptr<IFileCopier> CreateInstance(const std::shared_ptr<IReceiver>& receiver);
};

using IFileCopierPtr = std::shared_ptr<IFileCopier>;

}  // namespace corvel
