// Openings. A window's opening (from its launch until its modal loop runs) and its closing read
// the receiver one command after another on the UI thread. Once a command of an opening has gone
// unanswered, the receiver counts as silent for the rest of that opening: the receiver mate sends
// no further command of it (each fails at once as a time-out does), and of the failures reported
// meanwhile only the first shows a box, through the silent report when the program installed one.
// A silent receiver thus costs an opening one reply time-out and one box.
//
// COpening marks an opening; one made inside another joins it. COpeningPause marks what does not
// belong to the enclosing opening (a modal loop, where the person's actions start openings of
// their own); the state of the enclosing opening comes back after it.
//
// Thread safety: openings are the UI thread's: COpening and COpeningPause on the UI thread; the
// queries answer for the UI thread and the helpers working for it (uiwaithook.h), and "no opening"
// on any other thread.
#pragma once

#include <functional>

namespace pellard {

class COpening {
 public:
  COpening();
  ~COpening();
  COpening(const COpening&) = delete;
  COpening& operator=(const COpening&) = delete;
};

class COpeningPause {
 public:
  COpeningPause();
  ~COpeningPause();
  COpeningPause(const COpeningPause&) = delete;
  COpeningPause& operator=(const COpeningPause&) = delete;
};

namespace opening {

// An opening runs for the calling thread.
bool Active();
// The running opening has met a silent receiver.
bool Silent();
// A command of the running opening went unanswered; nothing outside an opening.
void MarkSilent();
// For a failure report of the running opening: whether it is to be shown. In a silent opening the
// first one is, no later one.
bool TakeReport();

// Shows the one box of a silent opening over owner (a window handle) and returns the button, in
// place of the failure's own box; none installed: the failure's own box.
using SilentReport = std::function<int(void* owner)>;
void SetSilentReport(SilentReport report);
// The installed silent report (empty when none).
SilentReport GetSilentReport();

}  // namespace opening

}  // namespace pellard
