// The written form of the simulated receiver's faults: every kind, its argument, path and time.
#include <gtest/gtest.h>

#include "simulator/lib/faultrule.h"

namespace {

using ferrox::sim::DtpFault;
using ferrox::sim::FaultRule;
using ferrox::sim::ParseFaultRule;

// The table checks the parts that any kind can carry. The arguments land in a different field for
// each kind, so they are checked one by one after the loop.
TEST(SimFaultRuleText, EveryKindWithItsArgumentPathAndTime) {
  const struct {
    const char* text;
    FaultRule::Kind kind;
    const wchar_t* path;
    // Stays empty when the text has no " at " part, which differs from a fault at 0 s.
    // "drop@/par/pos at 2.5s" gives 2.5: the trailing s is optional.
    std::optional<double> at;
  } cases[] = {
      {"drop at 3", FaultRule::Kind::Drop, L"", 3.0},
      {"drop@/par/pos at 2.5s", FaultRule::Kind::Drop, L"/par/pos", 2.5},
      {"silence@/par/pos", FaultRule::Kind::Silence, L"/par/pos", std::nullopt},
      {"error:wrong 1st parameter@/par/rcv", FaultRule::Kind::Error, L"/par/rcv", std::nullopt},
      {"garbage", FaultRule::Kind::Garbage, L"", std::nullopt},
      {"delay:17000@/par/rcv/id", FaultRule::Kind::Delay, L"/par/rcv/id", std::nullopt},
      {"badsum:5 at 1", FaultRule::Kind::BadSum, L"", 1.0},
      {"dtp:lostack:3", FaultRule::Kind::Dtp, L"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto rule = ParseFaultRule(c.text, error);
    // Ends the test here on a failed parse, because the lines below dereference the rule.
    ASSERT_TRUE(rule) << error;
    EXPECT_EQ(rule->kind, c.kind);
    EXPECT_EQ(rule->path, c.path);
    EXPECT_EQ(rule->atSeconds, c.at);
  }
  std::string error;
  // Bare words are wrapped as {2,,words}, while text already in braces is kept as it came, here
  // with its own number 3.
  EXPECT_EQ(ParseFaultRule("error:wrong 1st parameter@/par/rcv", error)->errorText, L"{2,,wrong 1st parameter}");
  EXPECT_EQ(ParseFaultRule("error:{3,,busy}", error)->errorText, L"{3,,busy}");
  EXPECT_EQ(ParseFaultRule("badsum:5", error)->every, 5u);
  EXPECT_EQ(ParseFaultRule("delay:250", error)->delayMs, 250u);
  // The numbers after the dtp kind are the block and then the count, so 2:4 gives block 2 and
  // count 4. A block left out reads as 0.
  const DtpFault dtp = ParseFaultRule("dtp:badcrc:2:4", error)->dtp;
  EXPECT_EQ(dtp.kind, DtpFault::Kind::BadCrc);
  EXPECT_EQ(dtp.block, 2u);
  EXPECT_EQ(dtp.count, 4u);
  EXPECT_EQ(ParseFaultRule("dtp:droplink", error)->dtp.block, 0u);
}

// Each case names only a fragment of the message, so the wording around it can change. "drop at"
// with no time after it is refused as an unknown kind, whereas "drop at -1" gets as far as the
// time.
TEST(SimFaultRuleText, MalformedFaultsSayWhy) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "unknown kind"},          {"flood", "unknown kind"},       {"drop:now", "takes no argument"},
      {"error", "needs an argument"}, {"error:", "needs an argument"}, {"badsum:0", "1 or more"},
      {"badsum:x", "1 or more"},      {"badsum:3@/par", "no path"},    {"dtp:lost", "dtp needs"},
      {"dtp:abort:1:0", "dtp needs"}, {"dtp:abort:1:2:3", "dtp needs"}, {"drop at -1", "time"},
      {"drop at", "unknown kind"},    {"silence at 2x", "time"},       {"delay", "needs an argument"},
      {"delay:0", "1 or more"},       {"delay:soon@/par", "1 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh for each case, so a message left from an earlier one cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ParseFaultRule(c.text, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
