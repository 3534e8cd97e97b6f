// From detection to use: a secondary receiver found behind the primary's port B is opened with the
// description the detector gave, and the primary's port B then runs at the secondary's frame
// (rate, bits, parity, stops), passed through to the terminal, so commands reach the secondary.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "corvel/AIMRouting.h"
#include "corvel/IReceiver.h"
#include "corvel/IReceiverDetector.h"
#include "detect_rig.h"
#include "support_sim/session_rig.h"

namespace ferrox::test {
namespace {

struct FrameCase {
  const wchar_t* rate;
  const wchar_t* bits;
  const wchar_t* parity;
  const wchar_t* stops;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << pellard::ustring(std::wstring(c.rate) + L" " + c.bits + c.parity + c.stops).toUtf8();
}

class SecondaryOpen : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SecondaryOpen, TheDetectedDescriptionSetsThePrimarysPortToTheSecondarysFrame) {
  const FrameCase& c = GetParam();
  SecondaryRig rig(c.rate, c.bits, c.parity, c.stops);
  rig.Detect(L"dev/ser/b");
  const auto description = rig.detector->GetResult();
  ASSERT_TRUE(description);

  // The detection put the primary's port B back as it was: only the open sets the frame.
  EXPECT_NE(rig.primary.sim.GetValue(L"/par/dev/ser/b/rate").value_or(L"?"), c.rate);
  rig.clock->Idle([&] { rig.receiver->Close(); });
  {
    TimeHold hold(rig.clock.clock());
    rig.receiver->Open(description, {});
  }
  for (auto [name, want] : {std::pair{L"rate", c.rate}, {L"bits", c.bits}, {L"parity", c.parity},
                            {L"stops", c.stops}}) {
    EXPECT_EQ(rig.primary.sim.GetValue(std::wstring(L"/par/dev/ser/b/") + name).value_or(L"?"), want)
        << pellard::ustring(name).toUtf8();
  }
  // The terminal now talks to the secondary.
  auto session = rig.receiver->CreateSession(corvel::zqv::AIM_RoutingSettings{});
  auto command = MakeCommand(L"print,/par/rcv/model");
  Sent sent = Start(*session, command);
  bool done = false;
  rig.clock->Idle([&] { done = sent.notice->WaitFor(1, kDetectGuardMs); });
  ASSERT_TRUE(done);
  corvel::ISession::REPLY reply;
  ASSERT_TRUE(session->GetReply(sent.id, reply, true));
  EXPECT_NE(reply.text.find(L"KX_SECOND"), std::wstring::npos) << pellard::ustring(reply.text).toUtf8();
}

INSTANTIATE_TEST_SUITE_P(Frames, SecondaryOpen,
                         ::testing::Values(FrameCase{L"19200", L"7", L"E", L"1"},
                                           FrameCase{L"4800", L"8", L"N", L"1"}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                           const FrameCase& c = info.param;
                           return pellard::ustring(std::wstring(c.rate) + c.bits + c.parity + c.stops).toUtf8();
                         });

}  // namespace
}  // namespace ferrox::test
