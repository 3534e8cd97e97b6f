// Starting and stopping file logging on a receiver log, and the checks before it: a file name the
// receiver takes, storage that is ready, a typed period the receiver's measurement rates allow.
// The questions on the way (apply the page's mask and prefix? replace or append to an existing
// file?) are the caller's, so the page asks them in boxes and a test answers them.
//
// Thread safety: the caller's thread; the mate is the caller's.
#pragma once

#include <functional>
#include <string_view>

#include "rcvlib/mate/mate.h"
#include "tessanlib/logging/LogSessionSettings.h"

namespace tessanlib::logging {

// True when every character is a decimal digit, a letter, one of "—#.+-;^~_=[]$!" (the first an
// em dash) or, with slashAllowed, "/". Characters that file systems or the receiver's command
// syntax give a meaning of their own (* ? < > | : space and the rest) are refused. Empty is valid.
bool IsValidLogFileName(std::wstring_view text, bool slashAllowed);

// With an application processor ("/dev/icomm_loc"): core 1 runs and drive a has a size; else
// drive a has a size. False on any failure.
bool IsLogStorageReady(corvel::CZqvReceiverMate& mate);

// Whether the messages of the set at setPath recorded at period seconds (0: their own schedules)
// come no faster than the receiver measures ("raw/msint") and positions ("pos/msint").
bool IsLoggingPeriodAllowed(corvel::CZqvReceiverMate& mate, std::wstring_view setPath, double period);

struct LogStartQuestions {
  // Yes/No: apply the page's values the question names.
  std::function<bool(const pellard::ustring& question)> applyValues;
  // The file exists: IDYES replace, IDNO append, IDCANCEL stop here.
  std::function<int(const pellard::ustring& name)> replaceFile;
  // Sends the site parameters into the new file when the user wants them sent with every start.
  std::function<void(corvel::CZqvReceiverMate& mate)> sendSite;
};

// Starts logging on the port with the log's settings: name empty means a file the receiver names
// from the log's prefix; period 0 the set's own schedules, below 0 the log's default period,
// above 0 that period. Any receiver error stops at the step and propagates; nothing after it is
// sent.
void StartFileLogging(corvel::CZqvReceiverMate& mate, corvel::zqv::EDev port, const LogSessionSettings& log,
                      std::wstring_view name, double period, const LogStartQuestions& ask);

}  // namespace tessanlib::logging
