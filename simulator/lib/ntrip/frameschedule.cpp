#include "simulator/lib/ntrip/frameschedule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/ntrip/rtcm3frame.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kFamily = L"rtcm3/";
// How long a stream waits while its port sends nothing it can frame.
constexpr std::uint64_t kIdleMs = 1000;

// The RTCM 3 messages of the output with their periods in ms (a period of 0 sends nothing).
std::map<std::wstring, std::pair<unsigned, std::uint64_t>> Framed(const std::wstring& outputs) {
  std::map<std::wstring, std::pair<unsigned, std::uint64_t>> framed;
  pellard::ustring list(outputs);
  std::vector<pellard::ustring> items;
  if (!corvel::zqv::StripBraces(list).first || !corvel::zqv::SplitList(list, items, L',')) return framed;
  for (const pellard::ustring& item : items) {
    std::vector<pellard::ustring> parts;
    if (!corvel::zqv::SplitList(item, parts, L'=', true) || parts.size() != 2) continue;
    pellard::ustring name = parts[0];
    name.trim();
    if (name.compare(0, kFamily.size(), kFamily) != 0) continue;
    bool ok = false;
    const double id = pellard::ustring::strtod(name.substr(kFamily.size()), &ok);
    if (!ok || id < 0 || id > 4095) continue;
    try {
      const corvel::zqv::MSG_SCHEDULE schedule(parts[1]);
      if (schedule.period <= 0) continue;
      framed[name] = {static_cast<unsigned>(id), static_cast<std::uint64_t>(std::llround(schedule.period * 1000.0))};
    } catch (const pellard::CStdException&) {
      // Not a schedule: the message is skipped.
    }
  }
  return framed;
}

}  // namespace

std::string CFrameSchedule::Due(const std::wstring& outputs, std::uint64_t now, std::uint64_t& next,
                                std::size_t& frames) {
  const auto framed = Framed(outputs);
  std::string bytes;
  frames = 0;
  next = now + kIdleMs;
  std::erase_if(m_due, [&](const auto& due) { return !framed.contains(due.first); });
  for (const auto& [name, message] : framed) {
    auto [it, added] = m_due.try_emplace(name, now);
    if (it->second <= now) {
      bytes += rtcm3::Frame(message.first);
      ++frames;
      it->second = std::max(it->second + message.second, now + 1);
    }
    next = std::min(next, it->second);
  }
  return bytes;
}

}  // namespace ferrox::sim
