// CDriverStepList: the list of a driver installation's steps, as the wizard's last page and the
// command-line installer show it. The installation's worker reports each step's start and end;
// the report is queued under the list's own lock and a message posted to the window, which then
// drains the queue into its list control on its own thread: a step gets a row (its text, its
// image) when it first shows, and its "In progress" / "Completed" state in column 1 after that.
//
// Thread safety: Report on any thread; everything else on the window's UI thread.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>
#include <qwl/window.h>

#include <pellard/lock.h>

#include <vector>

class CDriverStepList {
 public:
  struct INSTALL_STATUS {
    unsigned stringId;
    int state;
    int image;
  };

  // window gets message for each report.
  CDriverStepList(qwl::Window* window, qwl::UINT message) : m_window(window), m_message(message) {}

  // The list's images and its two columns ("Operation", "Status") of width each.
  void Initialise(qwl::ListCtrl& list, int width);
  // Empties the list and the queue.
  void Clear(qwl::ListCtrl& list);
  void Report(unsigned stringId, int state, int image);
  // Moves the queued reports into the list, in order.
  void Drain(qwl::ListCtrl& list);

 private:
  qwl::Window* m_window;
  qwl::UINT m_message;
  qwl::ImageList m_images;
  pellard::CCriticalSection m_lock;
  std::vector<INSTALL_STATUS> m_queue;  // under m_lock
};
