// The built-in caster's lists through the simulated receiver on a pty, byte for byte: the casters
// with their streams and the users read from whole trees, the field writes with their escapes, a
// user deleted by an empty name, and the replies the readers refuse or leave out.
#include <gtest/gtest.h>

#include "pellard/exception.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"

namespace {

using corvel::NTRIP_CASTER_STREAM;
using corvel::NtripCasterList;
using corvel::NtripCasterUsers;
namespace Group = corvel::zqv::NtripCasterUserGroup;

class CasterOnPty : public ::testing::Test {
 protected:
  CasterOnPty() { rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/ntrip_caster.xml")); }
  NtripCasterUsers Users() {
    NtripCasterUsers users;
    rig.mate->GetCasterUsers(users);
    return users;
  }
  ferrox::test::PtyRig rig;
};

TEST_F(CasterOnPty, CastersWithTheirStreamsFromOneTree) {
  NtripCasterList casters;
  rig.mate->GetCasterConfig(casters);
  EXPECT_EQ(rig.Take(), std::vector<std::wstring>{L"print,/app/ntrip/caster:on"});
  ASSERT_EQ(casters.size(), 2u) << "the caster's own settings and its users are no casters";
  EXPECT_EQ(casters[1].port, 2101);
  EXPECT_EQ(casters[2].port, 0);
  ASSERT_EQ(casters[1].streams.size(), 3u);
  EXPECT_EQ(casters[1].streams[1], (NTRIP_CASTER_STREAM{L"MP1", L"RTCM 3.0;1004(1),1006(10)", {}}));
  EXPECT_EQ(casters[1].streams[3], (NTRIP_CASTER_STREAM{L"", L";", {}}));
  EXPECT_EQ(casters[2].streams.size(), 3u);
}

TEST_F(CasterOnPty, IncompleteCastersAndStreamsAreLeftOut) {
  rig.sim.RemoveValue(L"/app/ntrip/caster/2/port");
  rig.sim.RemoveValue(L"/app/ntrip/caster/1/2/msgset");
  NtripCasterList casters;
  rig.mate->GetCasterConfig(casters);
  ASSERT_EQ(casters.size(), 1u);
  EXPECT_EQ(casters[1].streams.count(2), 0u);
  EXPECT_EQ(casters[1].streams.size(), 2u);
}

TEST_F(CasterOnPty, UsersWithGroupsAndTimes) {
  const NtripCasterUsers users = Users();
  EXPECT_EQ(rig.Take(), std::vector<std::wstring>{L"print,/app/ntrip/caster/usr:on"});
  ASSERT_EQ(users.size(), 3u);
  const auto& alice = users.at(1);
  EXPECT_EQ(alice.name, L"alice");
  EXPECT_EQ(alice.password, L"pa55");
  EXPECT_EQ(alice.group, Group::CASTER_1);
  EXPECT_EQ(alice.start, pellard::CSystemTime(2026, 1, 1));
  EXPECT_EQ(alice.expiry, pellard::CSystemTime(2030, 12, 31, 23, 59, 0));
  EXPECT_EQ(users.at(4).group, Group::CASTER_2);
  EXPECT_EQ(users.count(3), 0u);
}

TEST_F(CasterOnPty, BadUserItemsAreRefusedOrLeftOut) {
  rig.sim.SetValue(L"/app/ntrip/caster/usr/01/startat", L"\"yesterday\"");
  rig.sim.SetValue(L"/app/ntrip/caster/usr/02/grpnum", L"7");
  rig.sim.RemoveValue(L"/app/ntrip/caster/usr/04/expireat");
  NtripCasterUsers users = Users();
  ASSERT_EQ(users.size(), 2u) << "a user without its expiry is left out";
  EXPECT_FALSE(users.at(1).start.IsValid()) << "an unparsable time stays zero";
  EXPECT_EQ(users.at(2).group, Group::NO_ACCESS);

  rig.sim.SetValue(L"/app/ntrip/caster/usr/x1/name", L"\"eve\"");
  try {
    users = Users();
    ADD_FAILURE() << "an item that is no user number was taken";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
  }
}

TEST_F(CasterOnPty, UserFieldsWrittenEscapedAndReadBack) {
  const pellard::CSystemTime start(2027, 2, 3, 4, 5, 0);
  const pellard::CSystemTime expiry(2028, 6, 7, 8, 9, 0);
  rig.mate->SetCasterUserName(3, L"q\"uo\\te");
  rig.mate->SetCasterUserPassword(3, L"p\\\"w");
  rig.mate->SetCasterUserGroup(3, Group::CASTER_3);
  rig.mate->SetCasterUserStartAt(3, start);
  rig.mate->SetCasterUserExpireAt(3, expiry);
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{
                            L"set,/app/ntrip/caster/usr/03/name,\"q\\\"uo\\\\te\"",
                            L"set,/app/ntrip/caster/usr/03/passwd,\"p\\\\\\\"w\"",
                            L"set,/app/ntrip/caster/usr/03/grpnum,3",
                            L"set,/app/ntrip/caster/usr/03/startat,\"2027Y02M03D04h05m00s\"",
                            L"set,/app/ntrip/caster/usr/03/expireat,\"2028Y06M07D08h09m00s\"",
                        }));
  const NtripCasterUsers users = Users();
  ASSERT_EQ(users.count(3), 1u);
  EXPECT_EQ(users.at(3), (corvel::NTRIP_CASTER_USER{L"q\"uo\\te", L"p\\\"w", Group::CASTER_3, start, expiry}));

  rig.mate->SetCasterUserName(2, L"");
  EXPECT_EQ(Users().count(2), 0u) << "an empty name deletes the user";
}

TEST_F(CasterOnPty, StreamWritesReadBack) {
  rig.mate->SetCasterPort(2, 2102);
  rig.mate->SetCasterStreamName(2, 1, L"N\"1");
  rig.mate->SetCasterStreamMessageSet(2, 1, L"RTCM 3.0;1004(1)");
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"set,/app/ntrip/caster/2/port,2102",
                                                    L"set,/app/ntrip/caster/2/1/name,\"N\\\"1\"",
                                                    L"set,/app/ntrip/caster/2/1/msgset,\"RTCM 3.0;1004(1)\""}));
  NtripCasterList casters;
  rig.mate->GetCasterConfig(casters);
  EXPECT_EQ(casters[2].port, 2102);
  EXPECT_EQ(casters[2].streams[1], (NTRIP_CASTER_STREAM{L"N\"1", L"RTCM 3.0;1004(1)", {}}));
}

TEST(NtripCasterDev, CastersAndStreamsOneToThree) {
  const struct {
    unsigned caster, stream;
    bool ok;
    int port;
  } cases[] = {{1, 1, true, 1050}, {1, 3, true, 1052}, {2, 1, true, 1053}, {3, 3, true, 1058},
               {0, 1, false, 0},   {4, 1, false, 0},   {1, 0, false, 0},   {1, 4, false, 0}};
  for (const auto& c : cases) {
    corvel::zqv::EDev port = corvel::zqv::DEV_NTRIP_1;
    EXPECT_EQ(corvel::zqv::NtripCasterDev(c.caster, c.stream, port), c.ok) << c.caster << "/" << c.stream;
    EXPECT_EQ(static_cast<int>(port), c.port);
  }
}

}  // namespace
