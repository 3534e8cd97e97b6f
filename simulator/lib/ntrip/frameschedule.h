// CFrameSchedule: when each RTCM 3 message of a port's output ("rtcm3/<id>") falls due, for the
// simulated receiver's streams that send frames of those messages (its NTRIP servers and the
// mountpoints of its built-in caster). The output is given afresh at every call, so "em" and "dm"
// take effect on a running stream: a message switched off loses its place, a new one is due at
// once, and a late call sends one frame of a message, not every frame it missed.
//
// Thread safety: none; one stream's thread owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace ferrox::sim {

class CFrameSchedule {
 public:
  // The frames due at now of the output as the receiver prints it ("{rtcm3/1004={1.00,...}}"),
  // joined; frames: how many; next: the earliest later due time (now + an idle second when
  // nothing can be framed).
  std::string Due(const std::wstring& outputs, std::uint64_t now, std::uint64_t& next, std::size_t& frames);
  void Clear() { m_due.clear(); }

 private:
  std::map<std::wstring, std::uint64_t> m_due;  // message name -> its next due time
};

}  // namespace ferrox::sim
