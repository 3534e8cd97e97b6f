#include "sendrel/modem/escapescript.h"

#include <algorithm>

#include "corvel/INotice.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/uiwaithook.h"
#include "pellard/ustring.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/splitat.h"
#include "rcvlib/portmate/portmate.h"

namespace corvel {

namespace {

constexpr const wchar_t* kEscapescriptCategory = L"ModemBase";

// An empty field is an empty list; otherwise every item counts, empty ones beside a comma too.
std::vector<std::string> Items(std::string_view field) {
  if (field.empty()) return {};
  return mate::SplitAt(field, ',');
}

std::uint32_t ParseMs(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), 0xFFFFFFFEu);
  }
  return static_cast<std::uint32_t>(value);
}

bool Contains(const std::vector<std::string>& items, const std::string& reply) {
  for (const std::string& item : items) {
    if (!item.empty() && item == reply) return true;
  }
  return false;
}

bool FitsAtTimeout(const std::vector<std::string>& items, const std::string& reply) {
  for (const std::string& item : items) {
    if (item == "*") return true;
    if (item.empty() && reply.empty()) return true;
    if (!item.empty() && item == reply) return true;
  }
  return false;
}

// 0 success, 1 failure, 2 next segment, -1 no decision.
int Decide(const CEscapeScript::Segment& s, const std::string& reply, bool atTimeout) {
  auto fits = [&](const std::vector<std::string>& items) {
    return atTimeout ? FitsAtTimeout(items, reply) : Contains(items, reply);
  };
  if (fits(s.lists[0])) return 0;
  if (fits(s.lists[2])) return 1;
  if (fits(s.lists[1])) return 2;
  return -1;
}

}  // namespace

std::uint32_t CEscapeScript::CharTime(unsigned rate, unsigned bytes) {
  return GetTransferTime(rate, bytes, 0);
}

bool CEscapeScript::Parse(std::string_view script, std::vector<Segment>& segments) {
  segments.clear();
  std::size_t pos = 0;
  while (pos < script.size()) {
    Segment s;
    const std::size_t open = script.find('{', pos);
    if (open == std::string_view::npos) {
      s.text = std::string(script.substr(pos));
      segments.push_back(std::move(s));
      return true;
    }
    const std::size_t close = script.find('}', open);
    if (close == std::string_view::npos) return false;
    s.text = std::string(script.substr(pos, open - pos));
    s.hasGroup = true;
    const std::vector<std::string> fields = mate::SplitAt(script.substr(open + 1, close - open - 1), ';');
    for (std::size_t i = 0; i < 3 && i < fields.size(); ++i) s.lists[i] = Items(fields[i]);
    if (fields.size() >= 4) s.timeoutMs = ParseMs(fields[3]);
    segments.push_back(std::move(s));
    pos = close + 1;
  }
  return true;
}

bool CEscapeScript::Run(IPort& port, pellard::CEvent& cancel, unsigned rate, std::string_view script) {
  std::vector<Segment> segments;
  const bool whole = Parse(script, segments);
  CPortMate mate(&port, &cancel);
  for (const Segment& s : segments) {
    port.Purge(pellard::PURGE_RXCLEAR);
    const auto length = static_cast<unsigned>(s.text.size());
    mate.Write(s.text.data(), length, CharTime(rate, length) + kWriteSlackMs, CPortMate::FLAG_TAB_PAUSES);
    if (s.lists[0].empty() && s.lists[1].empty() && s.lists[2].empty()) {
      if (pellard::Sleep(CharTime(rate, length) + kMinReplyMs, &cancel)) {
        throw pellard::CWinException(PELLARD_HERE, kEscapescriptCategory, 1223, L"cancelled");
      }
      return true;
    }
    const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
    const std::uint64_t deadline = clock->DeadlineAfter(std::max(kMinReplyMs, s.timeoutMs));
    std::string bytes;
    int decision = -1;
    for (;;) {
      const std::uint64_t now = clock->NowMs();
      if (now >= deadline) break;
      char c = 0;
      if (!mate.Read(&c, 1, static_cast<unsigned>(deadline - now), CPortMate::FLAG_TIMEOUT_AS_FALSE)) break;
      if (c == '\0') continue;
      bytes += c;
      decision = Decide(s, pellard::ustring::fromUtf8(bytes).toUtf8(), false);
      if (decision >= 0) break;
    }
    if (decision < 0) decision = Decide(s, pellard::ustring::fromUtf8(bytes).toUtf8(), true);
    if (decision == 0) return true;
    if (decision != 2) return false;
  }
  // A group without its "}" or the end of the script without a decision.
  (void)whole;
  return false;
}

bool CEscapeScript::ReadUntilQuiet(IPort& port, unsigned rate, std::string& out, pellard::CEvent& cancel) {
  out.clear();
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  const std::uint64_t start = clock->NowMs();
  const std::uint64_t quietMs = CharTime(rate, 32) + kWriteSlackMs;
  // The silence counts from the last byte that came: looking only every quietMs would hold the
  // line silent for up to twice that after an answer, in every identify check of every read.
  const std::shared_ptr<INoticeOverlapped> arrived = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  port.Subscribe(arrived, IPort::EVENT_DATA);
  struct Unsubscribe {
    IPort& port;
    const std::shared_ptr<INoticeOverlapped>& notice;
    ~Unsubscribe() {
      try {
        port.Unsubscribe(notice, 0);
      } catch (const pellard::CStdException&) {
      }
    }
  } unsubscribe{port, arrived};
  unsigned last = port.Read(nullptr, 0);
  std::uint64_t quietSince = start;
  for (;;) {
    pellard::Waitable* objects[] = {&cancel, arrived.get()};
    const std::uint32_t r = pellard::UiWaitUntil(objects, quietSince + quietMs);
    if (r == pellard::WAIT_OBJECT_0 || r == pellard::WAIT_FAILED) return false;
    const unsigned count = port.Read(nullptr, 0);
    const std::uint64_t now = clock->NowMs();
    if (count != last) {
      last = count;
      quietSince = now;
      if (now - start > kQuietLimitMs) return false;
      continue;
    }
    if (now < quietSince + quietMs) continue;
    if (count == 0) return true;
    std::string bytes(count, '\0');
    bytes.resize(port.Read(bytes.data(), count));
    out += bytes;
    return true;
  }
}

}  // namespace corvel
