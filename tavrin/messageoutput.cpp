#include "tavrin/messageoutput.h"

#include <algorithm>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "tavrin/wyn/dispatcher.h"
#include "tavrin/wyn/registry.h"

namespace corvel {

namespace {

template <class T>
std::optional<T> Smaller(const std::optional<T>& a, const std::optional<T>& b) {
  if (a && b) return std::min(*a, *b);
  return a ? a : b;
}

std::unique_ptr<CZqvReceiverMate> MateOn(IReceiver& receiver, const zqv::AIM_RoutingSettings& settings) {
  return std::make_unique<CZqvReceiverMate>(receiver.CreateSession(settings), 0,
                                            CZqvReceiverMate::kDefaultFactor);
}

}  // namespace

zqv::MSG_SCHEDULE_OPT MergeSchedules(const zqv::MSG_SCHEDULE_OPT& wanted, const zqv::MSG_SCHEDULE_OPT& wish) {
  zqv::MSG_SCHEDULE_OPT merged = wanted;
  if (wanted.period && wish.period) {
    const float a = *wanted.period;
    const float b = *wish.period;
    merged.period = (a == 0.0f || b == 0.0f) ? std::max(a, b) : std::min(a, b);
  } else {
    merged.period = wanted.period ? wanted.period : wish.period;
  }
  merged.phase = Smaller(wanted.phase, wish.phase);
  return merged;
}

pellard::ustring NormaliseMessageName(const pellard::ustring& name) {
  pellard::ustring normal = name;
  normal.trim();
  constexpr std::wstring_view prefix = L"/msg/";
  if (std::wstring_view(normal).substr(0, prefix.size()) == prefix) normal.erase(0, prefix.size());
  return normal;
}

void AddMessageWish(MessageWishes& wanted, zqv::MSG_REQUEST wish) {
  wish.name = NormaliseMessageName(wish.name);
  for (zqv::MSG_REQUEST& entry : wanted) {
    if (entry.name == wish.name) {
      entry.schedule = MergeSchedules(entry.schedule, wish.schedule);
      return;
    }
  }
  wanted.push_back(std::move(wish));
}

void AddListenerWishes(MessageWishes& wanted, const IListener& listener) {
  for (unsigned index = 0; index < listener.GetMessageCount(); ++index) {
    zqv::MSG_REQUEST wish;
    if (!listener.GetMessage(index, wish)) continue;
    AddMessageWish(wanted, std::move(wish));
  }
}

void SortByOutputOrder(MessageWishes& wanted) {
  std::stable_sort(wanted.begin(), wanted.end(), [](const zqv::MSG_REQUEST& a, const zqv::MSG_REQUEST& b) {
    return CZqvMessageRegistry::LessByOrder(a.name, b.name);
  });
}

void RebuildMessageOutput(IReceiver& receiver, const zqv::AIM_RoutingSettings& settings, bool query,
                          const std::function<void(MessageWishes&)>& collect) {
  MessageWishes wanted;
  if (query) {
    std::vector<zqv::MSG> current;
    MateOn(receiver, settings)->GetPortMessages(zqv::CUR_TERM, current);
    // The receiver's names as it gave them, with every part of their schedules.
    for (zqv::MSG& message : current)
      wanted.emplace_back(std::move(message.name), zqv::MSG_SCHEDULE_OPT(message.schedule));
  }
  if (collect) collect(wanted);
  SortByOutputOrder(wanted);

  const std::unique_ptr<CZqvReceiverMate> mate = MateOn(receiver, settings);
  mate->DisableMessages(zqv::CUR_TERM);
  for (const zqv::MSG_REQUEST& message : wanted) {
    try {
      // The update names every position of a schedule, the absent ones empty ("{1.00,,,}"),
      // where other callers of the mate send the trimmed form.
      mate->EnableMessage(zqv::CUR_TERM, message.name, message.schedule,
                          zqv::MSG_SCHEDULE_OPT::Form::AllParts);
    } catch (const pellard::CCommException&) {
      // The receiver does not know or refuses this message; the others still go on.
    }
  }
}

}  // namespace corvel
