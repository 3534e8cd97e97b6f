// A message's output schedule: period and phase (seconds), count and flags, in this order.
//
// MSG_SCHEDULE holds all four ("%.2f,%.2f,%d,0x%X"); MSG_SCHEDULE_OPT holds each optionally and
// writes its parts by position, an absent part empty, with trailing commas trimmed ("1.00,,,"
// is "1.00") or, in its AllParts form, with every position kept ("1.00,,,"). Nothing present
// gives "" in both forms, so "em" never sends an empty schedule in braces.
//
// Thread safety: values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pellard/ustring.h"

namespace corvel::zqv {

// The schedule's flag word; the message dialogs name bits 0-7.
using MSG_FLAGS = std::uint32_t;
namespace MsgFlag {
inline constexpr MSG_FLAGS Out = 0x01;
inline constexpr MSG_FLAGS Change = 0x02;
inline constexpr MSG_FLAGS OutOnAdd = 0x04;
inline constexpr MSG_FLAGS Notena = 0x08;
inline constexpr MSG_FLAGS FixPer = 0x10;
inline constexpr MSG_FLAGS FixPh = 0x20;
inline constexpr MSG_FLAGS FixCnt = 0x40;
inline constexpr MSG_FLAGS FixFl = 0x80;
}  // namespace MsgFlag

// Thread safety (this and the records below): values; concurrent reads are safe.
struct MSG_SCHEDULE_BASE {
  virtual ~MSG_SCHEDULE_BASE() = default;
  // The schedule as the receiver reads it inside "{...}".
  virtual pellard::ustring ToString() const = 0;
};

struct MSG_SCHEDULE : MSG_SCHEDULE_BASE {
  float period = 0;
  float phase = 0;
  int count = 0;
  MSG_FLAGS flags = 0;

  MSG_SCHEDULE() = default;
  MSG_SCHEDULE(float period_, float phase_, int count_, MSG_FLAGS flags_)
      : period(period_), phase(phase_), count(count_), flags(flags_) {}
  // Reads a receiver schedule: blanks trimmed, anything before the first "{" dropped, one pair
  // of enclosing braces removed, then up to four comma-separated items (braces and quotes
  // honoured): period and phase as decimals, count and flags as decimal or 0x-hexadecimal
  // integers; an empty or missing item is 0. More than four items, an item that is not a
  // number, or unbalanced braces or quotes raise pellard::CWinException 87.
  explicit MSG_SCHEDULE(std::wstring_view text);

  pellard::ustring ToString() const override;
  bool operator==(const MSG_SCHEDULE& o) const {
    return period == o.period && phase == o.phase && count == o.count && flags == o.flags;
  }
};

struct MSG_SCHEDULE_OPT : MSG_SCHEDULE_BASE {
  // How the text form ends when the last parts are absent.
  enum class Form { Trimmed, AllParts };

  std::optional<float> period;
  std::optional<float> phase;
  std::optional<int> count;
  std::optional<MSG_FLAGS> flags;

  MSG_SCHEDULE_OPT() = default;
  MSG_SCHEDULE_OPT(const MSG_SCHEDULE& s)
      : period(s.period), phase(s.phase), count(s.count), flags(s.flags) {}

  bool IsEmpty() const { return !period && !phase && !count && !flags; }
  pellard::ustring ToString() const override { return ToString(Form::Trimmed); }
  pellard::ustring ToString(Form form) const;
  bool operator==(const MSG_SCHEDULE_OPT& o) const {
    return period == o.period && phase == o.phase && count == o.count && flags == o.flags;
  }
};

// One receiver message with its schedule, such as "wyn/RT" or "set/name".
struct MSG {
  pellard::ustring name;
  MSG_SCHEDULE schedule;
  MSG() = default;
  MSG(pellard::ustring name_, const MSG_SCHEDULE& schedule_) : name(std::move(name_)), schedule(schedule_) {}
  bool operator==(const MSG& o) const { return name == o.name && schedule == o.schedule; }
};

// A wish for a message: its name and whatever parts of a schedule the asker cares about.
struct MSG_REQUEST {
  pellard::ustring name;
  MSG_SCHEDULE_OPT schedule;
  MSG_REQUEST() = default;
  MSG_REQUEST(pellard::ustring name_, MSG_SCHEDULE_OPT schedule_ = {})
      : name(std::move(name_)), schedule(std::move(schedule_)) {}
  bool operator==(const MSG_REQUEST& o) const { return name == o.name && schedule == o.schedule; }
};

}  // namespace corvel::zqv
