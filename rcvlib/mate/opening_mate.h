// COpeningMate: the mate of one opening (or closing) of a window, whose commands ask the receiver
// one after another. Once a command has gone unanswered (its time-out passed), the receiver is
// taken as silent: no further command is sent, each ends at once as a time-out does (1460), so a
// silent receiver costs the opening one reply time-out, not one per command. Queries that read a
// time-out as "not present" (IsParameterPresent) thus answer "no" at once.
//
// Thread safety: as CZqvReceiverMate, but its commands are meant to run one after another.
#pragma once

#include <memory>
#include <mutex>

#include "rcvlib/mate/mate.h"

namespace corvel {

class COpeningMate : public CZqvReceiverMate {
 public:
  using CZqvReceiverMate::CZqvReceiverMate;

  // True once a command went unanswered.
  bool Silent() const;

 protected:
  std::shared_ptr<INoticeOverlapped> CreateNotice() override;

 private:
  bool SilentLocked() const;

  mutable std::mutex m_mutex;
  std::shared_ptr<INoticeOverlapped> m_last;  // the notice of the latest command
  mutable bool m_silent = false;
};

}  // namespace corvel
