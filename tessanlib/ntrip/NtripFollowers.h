// The controls of an NTRIP page that follow its switch: usable only while it is ticked.
#pragma once

#include <initializer_list>
#include <span>

#include <qwl/window.h>

namespace tessanlib::ntrip {

inline void EnableFollowers(qwl::Window& page, std::span<const int> followers, bool on) {
  for (const int id : followers) {
    if (qwl::Window* c = page.GetDlgItem(id)) c->EnableWindow(on ? qwl::TRUE : qwl::FALSE);
  }
}
inline void EnableFollowers(qwl::Window& page, std::initializer_list<int> followers, bool on) {
  EnableFollowers(page, std::span<const int>(followers.begin(), followers.size()), on);
}

}  // namespace tessanlib::ntrip
