#include "simulator/lib/epochs/epoch_stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/epochs/epoch_bodies.h"
#include "simulator/lib/frames.h"
#include "simulator/lib/wire/vocabulary.h"

namespace ferrox::sim {

namespace {

constexpr std::uint64_t kEpochStreamDayMs = 86'400'000;
// Epochs further behind the clock than this are not sent (a clock that jumped).
constexpr std::uint64_t kCatchUpMs = 5'000;

std::uint64_t ToMs(float seconds) {
  return static_cast<std::uint64_t>(std::llround(double{seconds} * 1000.0));
}

}  // namespace

CEpochStream::CEpochStream(std::uint64_t startMs, std::uint32_t startTimeOfDay, std::uint32_t intervalMs)
    : m_startMs(startMs),
      m_startTimeOfDay(startTimeOfDay),
      m_intervalMs(intervalMs ? intervalMs : kDefaultIntervalMs) {}

void CEpochStream::SetOutputs(std::wstring_view list, std::optional<std::uint64_t> nowMs) {
  std::map<std::uint16_t, Schedule> enabled;
  pellard::ustring text(list);
  std::vector<pellard::ustring> items;
  if (corvel::zqv::StripBraces(text).first && corvel::zqv::SplitList(text, items, L',')) {
    for (const pellard::ustring& item : items) {
      std::vector<pellard::ustring> parts;
      if (!corvel::zqv::SplitList(item, parts, L'=', true) || parts.size() != 2) continue;
      const std::uint16_t id = wire::IdByName(parts[0]);
      if (id == 0 || !wire::Knows(id)) continue;
      try {
        const corvel::zqv::MSG_SCHEDULE parsed(parts[1]);
        Schedule s{kDefaultPeriodMs, 0};
        if (parsed.period > 0) s.periodMs = ToMs(parsed.period);
        if (s.periodMs == 0) s.periodMs = kDefaultPeriodMs;
        if (parsed.phase > 0) s.phaseMs = ToMs(parsed.phase);
        enabled[id] = s;
      } catch (const pellard::CStdException&) {
        // Not a schedule: the item is skipped.
      }
    }
  }
  std::lock_guard lock(m_mutex);
  std::uint64_t from = m_lastEpoch;
  if (nowMs && *nowMs > m_startMs) from = std::max(from, (*nowMs - m_startMs) / m_intervalMs);
  for (auto& [id, schedule] : enabled) {
    const auto before = m_enabled.find(id);
    schedule.fromEpoch = before != m_enabled.end() ? before->second.fromEpoch : from;
  }
  m_enabled = std::move(enabled);
}

bool CEpochStream::IsEnabled(std::uint16_t id) const {
  std::lock_guard lock(m_mutex);
  return m_enabled.count(id) != 0;
}

void CEpochStream::Append(EpochModel epoch) {
  std::lock_guard lock(m_mutex);
  m_script.push_back(std::move(epoch));
}

void CEpochStream::SetScene(std::optional<EpochModel> scene) {
  std::lock_guard lock(m_mutex);
  m_scene = std::move(scene);
}

void CEpochStream::SetSource(Source source) {
  std::lock_guard lock(m_mutex);
  m_source = std::move(source);
}

std::size_t CEpochStream::Pending() const {
  std::lock_guard lock(m_mutex);
  return m_script.size();
}

bool CEpochStream::Due(const Schedule& s, std::uint64_t t) const {
  // Due when a multiple of the period after the phase lies in this epoch's interval (t - i, t].
  if (t < s.phaseMs) return false;
  const std::uint64_t since = t - s.phaseMs;
  return since % s.periodMs < m_intervalMs;
}

void CEpochStream::Advance(std::uint64_t nowMs, std::string& out) {
  std::lock_guard lock(m_mutex);
  if (nowMs <= m_startMs) return;
  const std::uint64_t latest = (nowMs - m_startMs) / m_intervalMs;
  const std::uint64_t behind = kCatchUpMs / m_intervalMs;
  if (latest > m_lastEpoch + behind) m_lastEpoch = latest - behind;
  for (std::uint64_t k = m_lastEpoch + 1; k <= latest; ++k) Emit(k, out);
  m_lastEpoch = std::max(m_lastEpoch, latest);
}

std::optional<std::uint64_t> CEpochStream::NextDueMs() const {
  std::lock_guard lock(m_mutex);
  std::optional<std::uint64_t> next;
  for (const auto& [id, s] : m_enabled) {
    // The first epoch looked at next, then the first multiple of the period after the phase at or
    // after its interval's start; the epoch due is the first whose time reaches that multiple.
    const std::uint64_t k0 = std::max(m_lastEpoch, s.fromEpoch) + 1;
    const std::uint64_t t0 = std::uint64_t{m_startTimeOfDay} + k0 * m_intervalMs;
    std::uint64_t k = k0;
    if (t0 < s.phaseMs) {
      k += (s.phaseMs - t0 + m_intervalMs - 1) / m_intervalMs;
    } else if (const std::uint64_t r = (t0 - s.phaseMs) % s.periodMs; r >= m_intervalMs) {
      const std::uint64_t multiple = t0 - r + s.periodMs;
      k += (multiple - t0 + m_intervalMs - 1) / m_intervalMs;
    }
    const std::uint64_t at = m_startMs + k * m_intervalMs;
    if (!next || at < *next) next = at;
  }
  return next;
}

void CEpochStream::Emit(std::uint64_t k, std::string& out) {
  const std::uint64_t t = std::uint64_t{m_startTimeOfDay} + k * m_intervalMs;
  std::vector<std::uint16_t> due;
  for (const auto& [id, schedule] : m_enabled)
    if (k > schedule.fromEpoch && Due(schedule, t)) due.push_back(id);
  if (due.empty()) return;
  EpochModel scripted;
  std::shared_ptr<const EpochModel> sourced;
  const EpochModel* model = nullptr;
  if (!m_script.empty()) {
    scripted = std::move(m_script.front());
    m_script.pop_front();
    model = &scripted;
  } else if (m_source) {
    sourced = m_source(m_startMs + k * m_intervalMs, due);
    model = sourced.get();
  } else if (m_scene) {
    model = &*m_scene;
  }
  if (!model) return;
  const std::uint32_t timeOfDay =
      model->timeOfDay ? *model->timeOfDay : static_cast<std::uint32_t>(t % kEpochStreamDayMs);
  ++m_instance;
  out += model->text;
  for (const auto& [id, body] : EpochMessages(*model, timeOfDay, m_instance)) {
    if (std::find(due.begin(), due.end(), id) == due.end()) continue;
    // A body too long for one frame is not sent rather than sent broken.
    if (body.size() + 3 > kMaxBody) continue;
    const char name[2] = {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
    AppendFrame(out, std::string_view(name, 2),
                std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  }
}

}  // namespace ferrox::sim
