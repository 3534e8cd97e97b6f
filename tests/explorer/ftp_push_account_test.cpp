// The FTP account over the simulated receiver: when it reads, what it writes back and in which
// order, the escaping of its texts, and a refused write.
#include <gtest/gtest.h>

#include <algorithm>

#include "pellard/exception.h"
#include "explorer_rig.h"
#include "support_sim/pty_rig.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/explorer/FtpPushAccount.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;

class ExplorerFtpAccount : public ::testing::Test {
 protected:
  void SetUp() override { SeedFtpAccount(rig.sim); }

  std::vector<std::wstring> Sent(std::wstring_view part) { return SentWith(rig, part); }

  static bool Contains(const std::wstring& text, std::wstring_view part) { return text.find(part) != std::wstring::npos; }

  ferrox::test::PtyRig rig;
  CFtpPushAccount account{rig.receiver};
};

TEST_F(ExplorerFtpAccount, LoadsOnTheFirstGetterOnlyAndChangingOneTextWritesAllThreeAddressFirst) {
  EXPECT_FALSE(account.IsLoaded());
  EXPECT_EQ(account.GetLogin(), L"surveyor");
  EXPECT_EQ(account.GetAddress(), L"10.0.0.7");
  EXPECT_EQ(account.GetPassword(), L"pw");
  EXPECT_FALSE(account.IsReferenceStation());
  const auto reads = Sent(L"net/ftppush/");
  ASSERT_EQ(reads.size(), 3u) << "one load for three getters";
  EXPECT_TRUE(Contains(reads[0], L"print,net/ftppush/addr"));
  EXPECT_TRUE(Contains(reads[1], L"print,net/ftppush/login"));
  EXPECT_TRUE(Contains(reads[2], L"print,net/ftppush/passwd"));

  account.SetLogin(L"a\"b\\c");
  account.Apply();
  const auto sets = Sent(L"set,");
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_TRUE(Contains(sets[0], L"set,net/ftppush/addr,\"10.0.0.7\""));
  EXPECT_TRUE(Contains(sets[1], L"set,net/ftppush/login,\"a\\\"b\\\\c\""));
  EXPECT_TRUE(Contains(sets[2], L"set,net/ftppush/passwd,\"pw\""));
  EXPECT_FALSE(account.IsModified());
  EXPECT_EQ(rig.sim.GetValue(L"/par/net/ftppush/login"), L"a\"b\\c");
}

TEST_F(ExplorerFtpAccount, AnEqualTextOrNoLoadWritesNothing) {
  account.SetLogin(L"x");
  account.Apply();
  EXPECT_TRUE(Sent(L"set,").empty()) << "never loaded: nothing to write back";

  CFtpPushAccount fresh{rig.receiver};
  fresh.SetLogin(fresh.GetLogin());
  fresh.SetAddress(L"10.0.0.7");
  EXPECT_FALSE(fresh.IsModified());
  fresh.Apply();
  EXPECT_TRUE(Sent(L"set,").empty());
}

TEST_F(ExplorerFtpAccount, AnEmptyTextTravelsAsTwoQuotes) {
  EXPECT_EQ(account.GetAddress(), L"10.0.0.7");
  account.SetAddress(L"");
  account.Apply();
  const auto sets = Sent(L"set,");
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_TRUE(Contains(sets[0], L"set,net/ftppush/addr,\"\""));
}

TEST_F(ExplorerFtpAccount, ARefusedFirstWriteStopsTheSequenceAndKeepsTheChange) {
  account.SetAddress(L"10.0.0.8");
  EXPECT_EQ(account.GetAddress(), L"10.0.0.7");
  account.SetAddress(L"10.0.0.8");
  rig.Take();
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/net/ftppush/addr", L"set", L"RE003"));
  EXPECT_THROW(account.Apply(), pellard::CStdException);
  EXPECT_EQ(Sent(L"set,").size(), 1u) << "login and password not sent";
  EXPECT_TRUE(account.IsModified());
  rig.sim.ClearFaults();
  account.Apply();
  EXPECT_EQ(Sent(L"set,").size(), 3u);
}

TEST_F(ExplorerFtpAccount, AFailedLoadReachesTheCallerAndTheNextGetterTriesAgain) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/net/ftppush/passwd", L"print", L"RE003"));
  EXPECT_THROW(account.GetLogin(), pellard::CStdException);
  EXPECT_FALSE(account.IsLoaded());
  rig.sim.ClearFaults();
  EXPECT_EQ(account.GetLogin(), L"surveyor");
  EXPECT_TRUE(account.IsLoaded());
}

}  // namespace
}  // namespace tessanlib::testing
