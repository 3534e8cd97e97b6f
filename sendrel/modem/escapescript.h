// CEscapeScript: the small script language in which a modem model writes the sequence that
// brings the device from data mode into command mode, and the step that waits until the device
// falls silent.
//
// A script is a row of segments; a segment is a text, optionally followed by a brace group
// "{first;second;third;time-out}": three lists of replies (items separated by ",") and a time-out
// in decimal milliseconds. After the text is written (each tab a 100 ms pause), the reply is
// compared, as it grows, with the items: one of the first list ends the script with success, one
// of the third with failure, one of the second goes on with the next segment. At the time-out
// (at least 500 ms) the fitting items decide in the same order: "*" fits any reply, an empty item
// fits when nothing came. A segment without lists waits t(text) + 500 ms and succeeds.
//
// How the lists are cut: an empty field is an empty list; an empty item exists only beside a
// comma ("*," holds "*" and ""). Items compare exactly (letter case heeded). Zero bytes in the
// reply are skipped. A group without its "}" ends the script with failure, nothing of that
// segment sent; the end of the script without a decision is failure.
//
// Character time: t(n) = ceil(n x 16000 / rate) ms (0 for rate 0).
//
// Errors: 1223 when the cancel event is set during a write, a wait or a read; 1460 when a write's
// time limit passes; the port's own errors pass through.
//
// Thread safety: static functions on the caller's thread; only the cancel event comes from
// other threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corvel/IPort.h"
#include "pellard/event.h"

namespace corvel {

class CEscapeScript {
 public:
  static constexpr std::uint32_t kMinReplyMs = 500;
  static constexpr std::uint32_t kWriteSlackMs = 120;
  static constexpr std::uint32_t kQuietLimitMs = 5000;

  // One segment as the interpreter reads it.
  struct Segment {
    std::string text;
    std::vector<std::string> lists[3];
    std::uint32_t timeoutMs = 0;
    bool hasGroup = false;
  };
  // The segments of a script; false at a group without its "}" (the segments before it are
  // still given).
  static bool Parse(std::string_view script, std::vector<Segment>& segments);

  // Runs the script on the port; the result is whether the device took it.
  static bool Run(IPort& port, pellard::CEvent& cancel, unsigned rate, std::string_view script);

  // Collects what the device sends until it has been silent for t(32) + 120 ms since its last
  // byte (or since the call, when nothing comes). True with everything
  // collected; false when it keeps sending for more than kQuietLimitMs or the cancel event is
  // set.
  static bool ReadUntilQuiet(IPort& port, unsigned rate, std::string& out, pellard::CEvent& cancel);

  static std::uint32_t CharTime(unsigned rate, unsigned bytes);
};

}  // namespace corvel
