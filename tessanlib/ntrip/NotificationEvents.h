// The notification events the receiver reports, in the Events page's order: the title, the
// threshold's row and limits (both inclusive), and the row of its notify-periodically choice.
//
// Thread safety: constant data.
#pragma once

#include <span>

#include "rcvlib/mate/params.h"

namespace tessanlib::notifications {

struct NOTIF_EVENT_ROW {
  const wchar_t* description;
  const corvel::mate::PARAM* threshold;  // an Integer or a Number row
  double minimum;
  double maximum;
  const corvel::mate::PARAM* period;  // null: the event has no notify-periodically choice
};

std::span<const NOTIF_EVENT_ROW> NotificationEventRows();

}  // namespace tessanlib::notifications
