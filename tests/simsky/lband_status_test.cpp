// The L-band receiver's status the simulated receiver sends, as its tree makes it: the default
// receiver, tuned to OmniSTAR, reports the tree's channel and the service it decodes; a service the
// tree changes is the one reported; no service, no status; without lock nothing is decoded.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "simulator/lib/simreceiver.h"
#include "simulator/lib/streams/lband_status.h"

namespace {

// A field of the body, least significant byte first.
std::uint32_t Field(const std::array<std::uint8_t, 25>& body, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | body[at + i];
  return value;
}

struct LBandCase {
  const char* name;
  const wchar_t* service;  // null: as the default tree has it
  const wchar_t* lock;     // null: as the default tree has it
  bool sent;
  std::uint8_t active, tracking;
};

const LBandCase kLBandCases[] = {
    {"default", nullptr, nullptr, true, 1, 1},
    {"calyra", L"terra", nullptr, true, 2, 1},
    {"no_lock", nullptr, L"off", true, 0, 0},
    {"no_service", L"none", nullptr, false, 0, 0},
};

TEST(LBandStatus, TheDefaultReceiverReportsTheTreesChannelAndTheServiceItDecodes) {
  for (const LBandCase& c : kLBandCases) {
    SCOPED_TRACE(c.name);
    ferrox::sim::CSimReceiver sim;
    if (c.service) sim.SetValue(L"/par/lband/service", c.service);
    if (c.lock) sim.SetValue(L"/par/lband/stat/lock", c.lock);
    const auto body = ferrox::sim::LBandStatus(sim);
    ASSERT_EQ(body.has_value(), c.sent);
    if (!body) continue;
    EXPECT_EQ(std::to_wstring(Field(*body, 0, 4)), sim.GetValue(L"/par/lband/usersat/freq"));
    EXPECT_EQ(std::to_wstring(Field(*body, 4, 2)), sim.GetValue(L"/par/lband/usersat/srate"));
    EXPECT_EQ(Field(*body, 6, 2), 0x00ABu) << "the tree's service id 00AB";
    EXPECT_EQ(Field(*body, 8, 2), 0x6E5Cu) << "the tree's scrambler vector 6E5C";
    EXPECT_EQ(Field(*body, 10, 4), Field(*body, 0, 4)) << "tuned where the channel is";
    EXPECT_EQ(Field(*body, 20, 2), c.tracking ? 0x00ABu : 0u) << "the service decoded";
    EXPECT_EQ(body->at(22), c.active);
    EXPECT_EQ(body->at(24), c.tracking);
    EXPECT_EQ(Field(*body, 14, 2) > 0, c.tracking == 1) << "a signal while locked";
  }
}

}  // namespace
