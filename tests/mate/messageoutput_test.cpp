// Merging the listeners' wishes for one message.
#include <gtest/gtest.h>

#include <optional>

#include "tavrin/messageoutput.h"

namespace {

using corvel::zqv::MSG_REQUEST;
using corvel::zqv::MSG_SCHEDULE_OPT;

// An argument left out, or given as {}, leaves that part unset, which differs from 0.
MSG_SCHEDULE_OPT Schedule(std::optional<float> period, std::optional<float> phase = {},
                          std::optional<int> count = {}, std::optional<unsigned> flags = {}) {
  MSG_SCHEDULE_OPT s;
  s.period = period;
  s.phase = phase;
  s.count = count;
  s.flags = flags;
  return s;
}

// The shorter non-zero period wins and 0 yields to any other: 0 with 5 gives 5 either way round. A
// missing period or phase is taken from the other side. Count and flags stay as first wanted, even
// when unset: 4 with 9 stays 4.
TEST(MergeSchedules, PartByPart) {
  struct Case {
    MSG_SCHEDULE_OPT wanted, wish, merged;
  };
  const Case cases[] = {
      {Schedule(1.0f), Schedule(0.2f), Schedule(0.2f)},
      {Schedule(0.0f), Schedule(5.0f), Schedule(5.0f)},
      {Schedule(5.0f), Schedule(0.0f), Schedule(5.0f)},
      {Schedule(0.0f), Schedule(0.0f), Schedule(0.0f)},
      {Schedule({}), Schedule(2.0f, 0.5f), Schedule(2.0f, 0.5f)},
      {Schedule(1.0f, 0.3f), Schedule({}, 0.1f), Schedule(1.0f, 0.1f)},
      {Schedule(1.0f, {}, 4, 0x1u), Schedule(1.0f, {}, 9, 0x80u), Schedule(1.0f, {}, 4, 0x1u)},
      {Schedule(1.0f), Schedule(1.0f, {}, 9, 0x80u), Schedule(1.0f)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(corvel::MergeSchedules(c.wanted, c.wish), c.merged) << c.merged.ToString().toUtf8();
}

// The first two wishes become one entry, wyn/RT, with the shorter period 0.5; wyn/rt stays a
// second entry.
TEST(MessageWishes, NamesMergeOnceTrimmedAndWithoutTheMessageFolder) {
  corvel::MessageWishes wanted;
  corvel::AddMessageWish(wanted, MSG_REQUEST(L"/msg/wyn/RT", Schedule(1.0f)));
  corvel::AddMessageWish(wanted, MSG_REQUEST(L"  wyn/RT ", Schedule(0.5f)));
  corvel::AddMessageWish(wanted, MSG_REQUEST(L"wyn/rt", Schedule(2.0f)));
  // ASSERT, since the lines below index both entries.
  ASSERT_EQ(wanted.size(), 2u) << "names compare with letter case";
  EXPECT_EQ(wanted[0], MSG_REQUEST(L"wyn/RT", Schedule(0.5f)));
  EXPECT_EQ(wanted[1].name, L"wyn/rt");
}

// Wished as ET, PG, RT, XX, EV, other, the names come out with EV first and ET last, while wyn/XX
// stays ahead of other as it was wished.
TEST(MessageWishes, OutputOrderFollowsTheRegistryAndKeepsTiesInWishOrder) {
  corvel::MessageWishes wanted;
  for (const wchar_t* name : {L"wyn/ET", L"wyn/PG", L"wyn/RT", L"wyn/XX", L"wyn/EV", L"other"}) {
    corvel::AddMessageWish(wanted, MSG_REQUEST(name));
  }
  corvel::SortByOutputOrder(wanted);
  std::vector<std::wstring> names;
  for (const auto& w : wanted) names.push_back(w.name);
  EXPECT_EQ(names,
            (std::vector<std::wstring>{L"wyn/EV", L"wyn/RT", L"wyn/PG", L"wyn/XX", L"other", L"wyn/ET"}));
}

}  // namespace
