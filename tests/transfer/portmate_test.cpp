#include <gtest/gtest.h>

#include <thread>

#include "support/auto_clock.h"
#include "dtp_harness.h"
#include "pellard/variant.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/portmate/portmate.h"
#include "support/watched_link.h"

namespace ferrox::test {
namespace {

using corvel::CPortMate;
using PortPair = corvel::test::PortPair;

class PortMateTest : public ::testing::Test {
 protected:
  AutoClockScope clock;
  WatchedLink link{clock.clock()};
  pellard::CEvent cancel;
  CPortMate mate{link.System().get(), &cancel};
  CPortMate peer{link.Peer().get()};

  // The system end sends only while its CTS is up; the peer then takes it down.
  void HoldSystemOutput() {
    auto settings = link.System()->GetSettings();
    settings->SetValueById(L"fOutxCtsFlow", pellard::Variant(true));
    link.System()->SetSettings(settings);
    std::shared_ptr<corvel::IPropertySet> arguments;
    std::shared_ptr<corvel::IPropertySet> result;
    link.Peer()->CallFunction(arguments, L"EscapeCommFunction", nullptr);
    arguments->SetValue(0, pellard::Variant(std::uint32_t{4}));
    link.Peer()->CallFunction(result, L"EscapeCommFunction", arguments);
  }
};

TEST_F(PortMateTest, NothingToMoveReturnsAtOnce) {
  char b = 0;
  EXPECT_TRUE(mate.Write(&b, 0, 0));
  EXPECT_TRUE(mate.Read(&b, 0, 0));
  EXPECT_EQ(clock->Elapsed(), 0u);
}

TEST_F(PortMateTest, MovesBytesBothWays) {
  const std::string text = "block of bytes";
  EXPECT_TRUE(mate.Write(text.data(), static_cast<unsigned>(text.size()), 1000));
  std::string got(text.size(), '\0');
  EXPECT_TRUE(peer.Read(got.data(), static_cast<unsigned>(got.size()), 1000));
  EXPECT_EQ(got, text);
  // A write the port takes in pieces still goes out whole.
  link.pair().SetWriteLimit(PortPair::B, 3);
  EXPECT_TRUE(peer.Write(text.data(), static_cast<unsigned>(text.size()), 1000));
  std::string back(text.size(), '\0');
  EXPECT_TRUE(mate.Read(back.data(), static_cast<unsigned>(back.size()), 1000));
  EXPECT_EQ(back, text);
  EXPECT_EQ(clock->Elapsed(), 0u);
}

TEST_F(PortMateTest, ShortReadTimesOutOrReportsFalse) {
  peer.Write("ab", 2, 1000);
  char buffer[4] = {};
  EXPECT_FALSE(mate.Read(buffer, 4, 500, CPortMate::FLAG_TIMEOUT_AS_FALSE));
  EXPECT_EQ(std::string(buffer, 2), "ab");
  EXPECT_EQ(clock->Elapsed(), 500u);
  EXPECT_EQ(CodeOf([&] { mate.Read(buffer, 1, 300); }), 1460u);
  EXPECT_EQ(clock->Elapsed(), 800u);
}

TEST_F(PortMateTest, HeldOutputTimesOut) {
  HoldSystemOutput();
  EXPECT_EQ(CodeOf([&] { mate.Write("x", 1, 700); }), 1460u);
  EXPECT_FALSE(mate.Write("y", 1, 700, CPortMate::FLAG_TIMEOUT_AS_FALSE));
  EXPECT_EQ(clock->Elapsed(), 1400u);
}

TEST_F(PortMateTest, TabsArePausesAndAreNotSent) {
  link.ClearRecording();
  EXPECT_TRUE(mate.Write("\t\t\t", 3, 10, CPortMate::FLAG_TAB_PAUSES));
  EXPECT_EQ(clock->Elapsed(), 300u);
  EXPECT_TRUE(link.pair().Sent(PortPair::A).empty());
  EXPECT_TRUE(mate.Write("a\tb", 3, 10, CPortMate::FLAG_TAB_PAUSES));
  char got[2] = {};
  EXPECT_TRUE(peer.Read(got, 2, 0xFFFFFFFF));
  EXPECT_EQ(std::string(got, 2), "ab");
  EXPECT_EQ(clock->Elapsed(), 400u);
}

TEST_F(PortMateTest, CancelEndsAWaitAlsoWhenTimeOutsReportFalse) {
  for (unsigned flags : {0u, unsigned{CPortMate::FLAG_TIMEOUT_AS_FALSE}}) {
    cancel.Reset();
    std::thread stopper = clock->Spawn([&] {
      pellard::Sleep(250);
      cancel.Set();
    });
    char b = 0;
    EXPECT_EQ(CodeOf([&] { mate.Read(&b, 1, CPortMate::kNoLimit, flags); }), 1223u);
    clock->Idle([&] { stopper.join(); });
  }
  cancel.Reset();
  HoldSystemOutput();
  std::thread stopper = clock->Spawn([&] {
    pellard::Sleep(100);
    cancel.Set();
  });
  EXPECT_EQ(CodeOf([&] { mate.Write("z", 1, CPortMate::kNoLimit); }), 1223u);
  clock->Idle([&] { stopper.join(); });
}

TEST_F(PortMateTest, AbortedPortCancelsAndFailedPortRaisesItsError) {
  std::thread aborter = clock->Spawn([&] {
    pellard::Sleep(100);
    link.System()->Purge(pellard::PURGE_RXABORT);
  });
  char b = 0;
  EXPECT_EQ(CodeOf([&] { mate.Read(&b, 1, 5000); }), 1223u);
  clock->Idle([&] { aborter.join(); });

  std::thread failer = clock->Spawn([&] {
    pellard::Sleep(100);
    link.pair().InjectFailure(PortPair::A, 1167);
  });
  EXPECT_EQ(CodeOf([&] { mate.Read(&b, 1, 5000, CPortMate::FLAG_TIMEOUT_AS_FALSE); }), 1167u);
  clock->Idle([&] { failer.join(); });
}

}  // namespace
}  // namespace ferrox::test
