// The receiver accessor against the simulated receiver over a pty: what goes out for print, list
// and set with the cache between, the identity, silence and cancel, and lines that must not go
// out at all.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "simulator/lib/faults.h"
#include "support/time_runner.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"

namespace {

using ferrox::sim::Fault;
using Sent = std::vector<std::wstring>;

Fault On(Fault::Kind kind, std::wstring path, std::wstring word = {}, std::wstring error = {}) {
  Fault f;
  f.kind = kind;
  f.path = std::move(path);
  f.word = std::move(word);
  f.errorText = std::move(error);
  return f;
}

class SettingsAccessor : public testing::Test {
 protected:
  SettingsAccessor() { rig.Take(); }
  ferrox::test::PtyRig rig;
  CZqvReceiverAccessor accessor{rig.receiver};
  std::string value;
  std::string error;
};

TEST_F(SettingsAccessor, PrintNormalizesThePathAndAsksItOnce) {
  EXPECT_TRUE(accessor.Print("pos/mode", value, error));
  EXPECT_EQ(value, "rtk");
  EXPECT_TRUE(accessor.Print(" pos/mode ", value, error));
  EXPECT_EQ(value, "rtk");
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(accessor.Print("/par/pos/elev", value, error));
  EXPECT_EQ(value, "10");
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/mode", L"print,/par/pos/elev"}));

  rig.sim.AddFault(On(Fault::Kind::Error, L"/par/pos/pdop", L"print", L"{2,,wrong 1st parameter}"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(accessor.Print("pos/pdop", value, error));
    EXPECT_TRUE(value.empty());
    EXPECT_EQ(error, "{2,,wrong 1st parameter}") << "the receiver's reply, also from the cache";
  }
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/pdop"}));
}

TEST_F(SettingsAccessor, ListsGoThroughTheCacheOfPrints) {
  ASSERT_TRUE(accessor.Print("pos/mode", value, error));
  EXPECT_TRUE(accessor.List("pos/mode"));
  EXPECT_FALSE(accessor.Print("pos/none", value, error));
  EXPECT_FALSE(accessor.List("pos/none"));
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/mode", L"print,/par/pos/none"}));

  EXPECT_TRUE(accessor.List("pos/elev"));
  EXPECT_TRUE(accessor.List("pos/elev"));
  EXPECT_EQ(rig.Take(), (Sent{L"list,/par/pos/elev", L"list,/par/pos/elev"})) << "a listing spares nothing";
  EXPECT_TRUE(accessor.Print("pos/elev", value, error));
  EXPECT_EQ(value, "10");
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/elev"}));

  EXPECT_FALSE(accessor.List("pos/gone"));
  EXPECT_FALSE(accessor.Print("pos/gone", value, error));
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(accessor.List("pos/gone"));
  EXPECT_EQ(rig.Take(), (Sent{L"list,/par/pos/gone"}));

  accessor.ResetCache();
  EXPECT_TRUE(accessor.Print("pos/mode", value, error));
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/mode"}));
}

TEST_F(SettingsAccessor, SetSendsThePathAsGivenAndLeavesTheCache) {
  ASSERT_TRUE(accessor.Print("pos/elev", value, error));
  EXPECT_TRUE(accessor.Set("pos/elev", "15", error));
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(accessor.Print("pos/elev", value, error));
  EXPECT_EQ(value, "10") << "still the cached reply";
  EXPECT_FALSE(accessor.Set("pos/elev", "200", error));
  EXPECT_FALSE(error.empty()) << "the receiver's error reply";
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/elev", L"set,pos/elev,15", L"set,pos/elev,200"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/elev"), L"15");
}

TEST_F(SettingsAccessor, LinesThatWouldBreakOrBeCutAreNeverSent) {
  EXPECT_FALSE(accessor.Set("pos/name", "a\r\nset,reset,yes", error));
  EXPECT_EQ(error, "Cannot compose a command line for the receiver.");
  EXPECT_FALSE(accessor.Set("pos/name", "tab\there", error));
  EXPECT_EQ(error, MIVO2JSON::kCannotCompose);
  EXPECT_FALSE(accessor.Print("pos/mode\nset,reset,yes", value, error));
  EXPECT_TRUE(value.empty());
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(accessor.List("pos/mode\r"));
  // "set,pos/name," and the value: 511 bytes go out, 512 do not.
  const std::string head = "set,pos/name,";
  EXPECT_FALSE(accessor.Set("pos/name", std::string(512 - head.size(), 'x'), error));
  EXPECT_EQ(error, MIVO2JSON::kCannotCompose);
  EXPECT_EQ(rig.Take(), Sent{});
  const std::string fits(511 - head.size(), 'y');
  accessor.Set("pos/name", fits, error);
  EXPECT_EQ(rig.Take(), Sent{pellard::ustring::fromUtf8(head + fits)});
}

TEST_F(SettingsAccessor, IdentityIsReadOnceAndAFailureStaysUntilTheCacheIsReset) {
  std::string model;
  std::string board;
  corvel::zqv::FW_VERSION version;
  EXPECT_TRUE(accessor.GetFirmwareVersion(version));
  EXPECT_EQ(version, (corvel::zqv::FW_VERSION{4, 2, 1, 0}));
  EXPECT_TRUE(accessor.GetModel(model));
  EXPECT_EQ(model, "ARVEX_Q4");
  EXPECT_TRUE(accessor.GetBoard(board));
  EXPECT_EQ(board, "MBS_2.1");
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/rcv/ver/main", L"print,/par/rcv/model", L"print,/par/rcv/ver/board"}));
  accessor.ResetCache();
  EXPECT_TRUE(accessor.Identify());
  EXPECT_EQ(rig.Take(), Sent{}) << "the identity outlives the cache";

  CZqvReceiverAccessor failing(rig.receiver);
  rig.sim.AddFault(On(Fault::Kind::Error, L"/par/rcv/model", L"print", L"{2,,wrong 1st parameter}"));
  EXPECT_FALSE(failing.Identify());
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/rcv/ver/main", L"print,/par/rcv/model", L"print,/par/rcv/ver/board"}))
      << "all three are asked";
  EXPECT_FALSE(failing.GetModel(model));
  EXPECT_FALSE(failing.GetBoard(board));
  EXPECT_FALSE(failing.GetFirmwareVersion(version));
  EXPECT_EQ(rig.Take(), Sent{}) << "tried again through the cache";
  rig.sim.ClearFaults();
  failing.ResetCache();
  EXPECT_TRUE(failing.Identify());

  rig.sim.SetValue(L"/par/rcv/ver/main", L"0.0");
  CZqvReceiverAccessor zero(rig.receiver);
  EXPECT_TRUE(zero.Identify());
  EXPECT_FALSE(zero.GetFirmwareVersion(version));
  EXPECT_TRUE(zero.GetModel(model));
  rig.sim.SetValue(L"/par/rcv/ver/main", L"unknown");
  CZqvReceiverAccessor unknown(rig.receiver);
  EXPECT_FALSE(unknown.Identify()) << "no version form";
}

TEST_F(SettingsAccessor, ASilentReceiverEndsInItsTimeOutAndTheCancelEventEndsItSooner) {
  rig.sim.AddFault(On(Fault::Kind::Silence, L"/par/pos"));
  // The silent print's wait ends at its time-out and the check is sent soon after; its bytes can
  // still be on their way to the receiver with every thread asleep. Time runs to no deadline past
  // the print's time-out (and less than the check's wait) until the receiver has the check.
  const std::uint64_t printWait =
      corvel::CZqvReceiverMate(rig.receiver, CZqvReceiverAccessor::kMateFlags, CZqvReceiverAccessor::kTimeoutFactor)
          .GetDefaultTimeout();
  const std::uint64_t checkWait = printWait / CZqvReceiverAccessor::kTimeoutFactor;
  {
    const std::uint64_t printEnds = rig.clock.clock().NowMs() + printWait + checkWait / 2;
    ferrox::test::TimeRunner time(
        rig.clock.clock(),
        [&] {
          return rig.sim.CountOf(L"print", L"/par/pos/mode") > 0 && rig.sim.CountOf(L"print", L"/par/rcv/model") == 0 &&
                 rig.clock.clock().NextDeadline() <= printEnds;
        },
        pellard::kNeverMs, true);
    EXPECT_FALSE(accessor.Print("pos/mode", value, error));
    EXPECT_GT(time.Moved(), 0u) << "ended by the mate's time-out";
  }
  EXPECT_TRUE(value.empty());
  EXPECT_TRUE(error.empty());
  // One check after the silence: the receiver answers it, so only that path was silent.
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/mode", L"print,/par/rcv/model"}));
  EXPECT_FALSE(accessor.IsUnanswered());
  EXPECT_TRUE(accessor.IsSilent("pos/mode") && accessor.IsSilent("/par/pos/mode:on"));
  EXPECT_FALSE(accessor.IsSilent("pos/elev"));
  EXPECT_FALSE(accessor.List("pos/mode")) << "a silent path is not asked again";
  EXPECT_EQ(rig.Take(), Sent{});
  rig.sim.ClearFaults();
  EXPECT_TRUE(accessor.Print("pos/elev", value, error)) << "the rest is asked";
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/elev"}));
  accessor.ResetCache();
  EXPECT_FALSE(accessor.IsSilent("pos/mode")) << "a new run asks again";

  // A receiver silent altogether: the check gets no answer either, and nothing more goes out.
  rig.sim.AddFault(On(Fault::Kind::Silence, L"/"));
  {
    const std::uint64_t printEnds = rig.clock.clock().NowMs() + printWait + checkWait / 2;
    const std::size_t prints = rig.sim.CountOf(L"print", L"/par/pos/mode");
    const std::size_t checks = rig.sim.CountOf(L"print", L"/par/rcv/model");
    ferrox::test::TimeRunner time(rig.clock.clock(), [&] {
      return rig.sim.CountOf(L"print", L"/par/pos/mode") > prints &&
             (rig.clock.clock().NextDeadline() <= printEnds || rig.sim.CountOf(L"print", L"/par/rcv/model") > checks);
    });
    EXPECT_FALSE(accessor.Print("pos/mode", value, error));
  }
  EXPECT_TRUE(accessor.IsUnanswered());
  EXPECT_FALSE(accessor.Print("pos/elev", value, error));
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/pos/mode", L"print,/par/rcv/model"}));
  rig.sim.ClearFaults();
  rig.sim.AddFault(On(Fault::Kind::Silence, L"/par/pos"));

  pellard::CEvent stop;
  CZqvReceiverAccessor cancellable(rig.receiver, stop);
  rig.sim.ClearLog();
  rig.taken = 0;
  std::thread canceller([&] {
    if (rig.sim.WaitForLog(1)) stop.Set();
  });
  const std::uint64_t before = rig.clock->NowMs();
  EXPECT_FALSE(cancellable.List("pos/elev"));
  canceller.join();
  EXPECT_EQ(rig.clock->NowMs(), before) << "no time passed: the event ended the wait";
  EXPECT_EQ(rig.Take(), (Sent{L"list,/par/pos/elev"}));

  // Once cancelled nothing more goes out.
  rig.sim.ClearFaults();
  EXPECT_FALSE(cancellable.Print("pos/name", value, error));
  EXPECT_FALSE(cancellable.Set("pos/elev", "12", error));
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(rig.Take(), Sent{});
}

}  // namespace

// A folder that holds several of the paths a walk expects is read in one listing and one print
// of its values, which answer those paths' prints and lists exactly as their own prints do.
TEST_F(SettingsAccessor, AFolderOfExpectedPathsIsReadWholeAndAnswersAsTheirOwnPrints) {
  rig.sim.SetValue(L"/par/t/text", L"\"a, {b} \\\"c\\\"\"");
  rig.sim.SetValue(L"/par/t/number", L"-12");
  rig.sim.SetValue(L"/par/t/list", L"{1,\"x,y\",{2}}");
  rig.sim.SetValue(L"/par/t/sub/deep", L"on");
  rig.sim.SetValue(L"/par/t/unasked", L"7");
  const std::vector<std::string> paths = {"t/text", "t/number", "t/list", "/par/t/sub/deep"};
  std::vector<std::string> expected = paths;
  expected.push_back("t/gone");
  std::vector<std::string> alone;
  {
    CZqvReceiverAccessor plain(rig.receiver);
    for (const std::string& path : paths) {
      ASSERT_TRUE(plain.Print(path, value, error)) << path;
      alone.push_back(value);
    }
  }
  rig.Take();
  accessor.ExpectPaths(expected);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_TRUE(accessor.List(paths[i])) << paths[i];
    EXPECT_TRUE(accessor.Print(paths[i], value, error)) << paths[i];
    EXPECT_EQ(value, alone[i]) << paths[i];
  }
  EXPECT_EQ(rig.Take(), (Sent{L"list,/par/t", L"print,/par/t:on"}));
  EXPECT_TRUE(accessor.Print("t/unasked", value, error));
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/t/unasked"})) << "only expected paths come from the folder";
  EXPECT_FALSE(accessor.List("t/gone"));
  EXPECT_EQ(rig.Take(), (Sent{L"list,/par/t/gone"})) << "what the folder lacks is listed as before";

  accessor.ResetCache();
  EXPECT_TRUE(accessor.Print("t/number", value, error));
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/t/number"})) << "a reset forgets what was expected";
}

// When the folder is not printed whole: what the receiver gets for a list and then a print of
// the first expected path, and what each gives, as the path's own list and print would.
TEST_F(SettingsAccessor, AFolderWithASecretOrManyOtherValuesIsNotPrintedWhole) {
  rig.sim.SetValue(L"/par/s/a", L"1");
  rig.sim.SetValue(L"/par/s/b", L"2");
  rig.sim.SetValue(L"/par/s/inner/passwd", L"hidden");
  for (int i = 0; i < 20; ++i) rig.sim.SetValue(L"/par/big/v" + std::to_wstring(i), std::to_wstring(i));
  rig.sim.SetValue(L"/par/one/a", L"1");
  rig.sim.SetValue(L"/par/one/b", L"2");
  rig.sim.AddFault(On(Fault::Kind::Error, L"/par/one/b", L"print", L"{2,,not now}"));
  rig.sim.SetValue(L"/par/q/cur/x", L"1");
  rig.sim.SetValue(L"/par/q/cur/y", L"2");
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    Sent sent;
    bool listed;
    bool printed;
    std::string error;
  };
  const Case cases[] = {
      {"a secret below", {"s/a", "s/b"}, {L"list,/par/s", L"print,/par/s/a"}, true, true, ""},
      {"many more values", {"big/v0", "big/v1"}, {L"list,/par/big", L"print,/par/big/v0"}, true, true, ""},
      {"one path alone", {"one/a"}, {L"print,/par/one/a"}, true, true, ""},
      // What the command comes through ("cur") may print in parts and not list.
      {"below a stand-in", {"q/cur/x", "q/cur/y"}, {L"print,/par/q/cur/x"}, true, true, ""},
      // The refused print is the print's answer: it is not sent again.
      {"a print refused", {"one/b"}, {L"print,/par/one/b", L"list,/par/one/b"}, true, false, "{2,,not now}"},
      // The refused listing answers both paths' lists and prints: nothing more is sent.
      {"no such folder", {"none/a", "none/b"}, {L"list,/par/none"}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    accessor.ResetCache();
    rig.Take();
    accessor.ExpectPaths(c.paths);
    EXPECT_EQ(accessor.List(c.paths[0]), c.listed);
    EXPECT_EQ(accessor.Print(c.paths[0], value, error), c.printed);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(rig.Take(), c.sent);
    if (!c.listed) {
      EXPECT_FALSE(accessor.List(c.paths[1]));
      EXPECT_TRUE(rig.Take().empty());
    }
  }
}
