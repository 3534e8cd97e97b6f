/*
 * Tracks, on one mutex-guarded stack of frames, whether an opening is running and whether it has
 * been marked silent. Nested COpening objects join the top frame by raising its depth, and a
 * COpeningPause pushes a frame that hides those below until it ends. The query functions look at
 * the top frame through Running, which also demands that the caller acts for the UI thread; the
 * constructors and destructors don't check this.
 */
#include "pellard/opening.h"

#include <memory>
#include <mutex>
#include <vector>

#include "pellard/uiwaithook.h"

namespace pellard {

namespace {

// One opening, or a pause of the openings around it.
struct Frame {
  bool pause = false;
  int depth = 1;  // openings joined into this one
  bool silent = false;
  bool reported = false;
};

struct State {
  std::mutex mutex;
  std::vector<Frame> frames;
  std::shared_ptr<const opening::SilentReport> report;
};

State& TheState() {
  static State s;
  return s;
}

// The running opening, with the state's lock held; null when none runs for this thread.
Frame* Running(State& s) {
  if (s.frames.empty() || s.frames.back().pause || !ActsForUiThread()) return nullptr;
  return &s.frames.back();
}

}  // namespace

COpening::COpening() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  // A nested opening shares the silent and reported flags of the outer one. Above a pause a fresh
  // frame starts, with its own flags.
  if (!s.frames.empty() && !s.frames.back().pause) {
    ++s.frames.back().depth;
  } else {
    s.frames.push_back(Frame{});
  }
}

COpening::~COpening() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (s.frames.empty() || s.frames.back().pause) return;
  // With two joined openings depth goes 2, 1, 0, and the frame with its flags goes at 0.
  if (--s.frames.back().depth == 0) s.frames.pop_back();
}

COpeningPause::COpeningPause() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Frame pause;
  pause.pause = true;
  s.frames.push_back(pause);
}

COpeningPause::~COpeningPause() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (!s.frames.empty() && s.frames.back().pause) s.frames.pop_back();
}

namespace opening {

bool Active() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return Running(s) != nullptr;
}

bool Silent() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  const Frame* f = Running(s);
  return f && f->silent;
}

void MarkSilent() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (Frame* f = Running(s)) f->silent = true;
}

bool TakeReport() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Frame* f = Running(s);
  // Outside a silent opening the answer is true every time; within one, the first call gets true
  // and later calls get false.
  if (!f || !f->silent) return true;
  if (f->reported) return false;
  f->reported = true;
  return true;
}

void SetSilentReport(SilentReport report) {
  auto p = report ? std::make_shared<const SilentReport>(std::move(report)) : nullptr;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.report = std::move(p);
}

SilentReport GetSilentReport() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.report ? *s.report : SilentReport{};
}

}  // namespace opening

}  // namespace pellard
