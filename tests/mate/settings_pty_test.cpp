// The satellites sheet's and the tracking pages' settings through a real receiver session on a
// pseudo-terminal, against the simulated receiver: every row of their areas read and written
// byte-exactly, and the hand-written members (satellite sets, lock lists, SBAS channels, the
// L-band list, dates, probes and the firmware version) on the simulated receiver's own tree.
#include <gtest/gtest.h>

#include <string>

#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/rows.h"
#include "rcvlib/zqv/text.h"
#include "row_case.h"
#include "settings_row_cases.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"

namespace {

using corvel::CZqvReceiverMate;
using ferrox::test::PtyRig;
using ferrox::test::RowCase;
using SatelliteSet = CZqvReceiverMate::SatelliteSet;

std::string SettingsPtyName(const wchar_t* key) {
  return pellard::ustring(key).toUtf8();
}

// The receiver path of a case's row ("/par/waas/2/instead0").
std::wstring ParPath(const RowCase& c) {
  // FindParam's result is dereferenced unchecked, here and in the tests below, so a case's key
  // must name an existing row.
  return L"/par/" + std::wstring(corvel::mate::BuildPath(*corvel::mate::FindParam(c.key), c.arg));
}

// A receiver profile of the simulated receiver's data ("current.xml").
std::string SettingsPtyProfile(const char* name) {
  // The profiles directory sits beside the default tree file: the text up to the last slash is
  // kept and the profile's name is put after it, so "data/x.xml" would lead to
  // "data/profiles/current.xml".
  const std::string tree = ferrox::sim::CParamTree::DefaultFile();
  return tree.substr(0, tree.rfind('/')) + "/profiles/" + name;
}

// The simulated receiver with a current firmware's tree from its first command on (the session's
// parameter cache keeps what listings it saw).
class SatelliteSettingsOnPty : public ::testing::Test {
 protected:
  // The rig is a member, so it is already built when this body loads the tree; no command of a
  // test can run before that. A derived fixture passes another profile's name.
  explicit SatelliteSettingsOnPty(const char* profile = "current.xml") { rig.sim.LoadTree(SettingsPtyProfile(profile)); }

  // The one command the receiver got since the last call, with its checksum checked.
  std::wstring OneCommand() {
    // The position is noted before Take(), so that the checksum loop below covers the same stretch
    // of the log that Take() hands out.
    const std::size_t from = rig.taken;
    const auto texts = rig.Take();
    EXPECT_EQ(texts.size(), 1u);
    const auto log = rig.sim.GetLog();
    for (std::size_t i = from; i < log.size(); ++i) {
      // An entry whose tag begins with "etx?" is left out of the checksum check. Searching
      // backwards from position 0 makes rfind a plain prefix test.
      if (log[i].tag.rfind("etx?", 0) == 0) continue;
      EXPECT_TRUE(log[i].hasChecksum && log[i].checksumOk) << pellard::ustring(log[i].text).toUtf8();
    }
    // EXPECT_EQ does not stop the test, so the list may be empty here. An empty text then makes
    // the caller's comparison fail, where back() on an empty list would be undefined.
    return texts.empty() ? std::wstring() : texts.back();
  }
  // Stores a reply for the row's path as the receiver would print it (a text parameter prints
  // its value in quotes itself).
  void Store(const RowCase& c, const std::wstring& reply) {
    // A text row's sample reply is written with its quotes, as it travels on the line. They are
    // taken off before storing, or the simulated receiver would add a second pair.
    const auto* row = corvel::mate::FindParam(c.key);
    rig.sim.SetValue(ParPath(c), row->kind == corvel::mate::ValueKind::Text
                                     ? std::wstring(corvel::zqv::UnquoteValue(reply))
                                     : reply);
  }
  CZqvReceiverMate& mate() { return *rig.mate; }

  PtyRig rig;
};

// Runs each case in three steps: a good reply read, a bad reply read, and a write. A case without
// a read or a write skips those steps. The trace names the row, as all of them share this one
// test.
TEST_F(SatelliteSettingsOnPty, EveryRowReadsAndWritesThroughTheBytes) {
  for (const RowCase& c : ferrox::test::kSettingsCases) {
    SCOPED_TRACE(SettingsPtyName(c.key));
    const corvel::mate::PARAM& row = *corvel::mate::FindParam(c.key);
    if (c.read) {
      Store(c, c.reply);
      EXPECT_EQ(mate().GetValue(row, c.arg), c.value);
      EXPECT_EQ(OneCommand(), c.read->command);
      Store(c, c.bad);
      // A bad reply has two possible outcomes. With a badValue the read quietly gives that
      // fallback; without one it must throw, and the exception carries a reply text of its own,
      // not the one stored above.
      if (c.badValue) {
        EXPECT_EQ(mate().GetValue(row, c.arg), *c.badValue);
      } else {
        try {
          mate().GetValue(row, c.arg);
          ADD_FAILURE() << "the reply \"" << pellard::ustring(c.bad).toUtf8() << "\" was taken";
        } catch (const pellard::CCommException& e) {
          EXPECT_EQ(e.GetReply(), L"{2,,value out of range}");
        }
      }
      // Drops the command of the bad read. Left in the log, it would be counted by OneCommand()
      // after the write, which expects exactly one.
      rig.Take();
    }
    if (c.write) {
      mate().SetValue(row, c.arg, c.written);
      EXPECT_EQ(OneCommand(), c.write->command);
      // The receiver holds what the command carried after the path.
      const std::wstring prefix = L"set," + std::wstring(corvel::mate::BuildPath(row, c.arg)) + L",";
      // For "set,pos/elm,10" the prefix is "set,pos/elm,", which leaves "10" to compare with the
      // tree. Text rows are not compared, because their command carries the value quoted and
      // escaped while the tree holds it plain.
      const auto held = rig.sim.GetValue(ParPath(c));
      ASSERT_TRUE(held);
      if (row.kind != corvel::mate::ValueKind::Text) {
        EXPECT_EQ(*held, c.write->command.substr(prefix.size()));
      }
    }
  }
}

TEST_F(SatelliteSettingsOnPty, NamedMembersSendTheirRowsCommands) {
  // The same 10 goes out in two forms: this mask is written as a real number with six decimals,
  // the position mask below as a whole number.
  mate().SetRtkElevationMask(10);
  EXPECT_EQ(OneCommand(), L"set,pos/rtk/elm,10.000000");
  mate().SetPositionElevationMask(10);
  EXPECT_EQ(OneCommand(), L"set,pos/elm,10");
  // The number 9, cast into the enum, is sent as the word "sp" and not refused.
  mate().SetPositionMode(static_cast<corvel::zqv::PosComputationMode::EPosComputationMode>(9));
  EXPECT_EQ(OneCommand(), L"set,pos/mode/cur,sp");
  // The service id is written as four upper-case hexadecimal digits, filled with zeros: 0xAB gives
  // 00AB.
  mate().SetLbandUserSatServiceId(0xAB);
  EXPECT_EQ(OneCommand(), L"set,lband/usersat/sid,00AB");
  // A quote and a backslash inside the text each get a backslash before them, and the whole is put
  // in quotes. The read below has to undo this and return the same text.
  mate().SetRefAntennaId(L"ARV \"X\" \\1");
  EXPECT_EQ(OneCommand(), L"set,ref/ant/id,\"ARV \\\"X\\\" \\\\1\"");
  EXPECT_EQ(mate().GetRefAntId(), L"ARV \"X\" \\1");
  rig.sim.SetValue(L"/par/pos/pd/mode", L"DELAY");
  EXPECT_EQ(mate().GetRtkOutputMode(), corvel::zqv::PositionOutputMode::DELAY);
  // The mask is read as a whole number and the fraction is cut off, not rounded: 12.7 gives 12,
  // not 13.
  rig.sim.SetValue(L"/par/pos/elm", L"12.7");
  EXPECT_EQ(mate().GetPositionElevationMask(), 12);
}

// The offset's reply names east first, the record keeps north first: each number lands by name.
TEST_F(SatelliteSettingsOnPty, TheArpOffsetMapsEastNorthAndHeightByName) {
  rig.sim.SetValue(L"/par/ref/ant/arpoffs", L"{0.25,-1.5,2.0}");
  const corvel::zqv::POS_NEH read = mate().GetAntennaArpOffset();
  EXPECT_EQ(OneCommand(), L"print,ref/ant/arpoffs");
  EXPECT_EQ(read.east, 0.25);
  EXPECT_EQ(read.north, -1.5);
  EXPECT_EQ(read.height, 2.0);
  // Three different numbers make a swap visible: north 1 and east 2 must leave as 2 first, then 1,
  // with the height last.
  corvel::zqv::POS_NEH written;
  written.north = 1;
  written.east = 2;
  written.height = 3.5;
  mate().SetAntennaArpOffset(written);
  EXPECT_EQ(OneCommand(), L"set,ref/ant/arpoffs,{2.000000,1.000000,3.500000}");
  // Too few numbers, too many, a field that is no number, and a missing opening brace: each is
  // refused with an exception, never read as a zero offset.
  for (const wchar_t* bad : {L"{1,2}", L"{1,2,3,4}", L"{1,x,3}", L"1,2,3}"}) {
    SCOPED_TRACE(pellard::ustring(bad).toUtf8());
    rig.sim.SetValue(L"/par/ref/ant/arpoffs", bad);
    EXPECT_THROW(mate().GetAntennaArpOffset(), pellard::CCommException);
    rig.Take();
  }
}

// The initial angles read as two numbers in braces; any other reply reads 0, 0.
TEST_F(SatelliteSettingsOnPty, TheKeldaInitialAnglesAreTwoNumbersOrZero) {
  rig.sim.SetValue(L"/par/pos/hd/init/angles", L"{359.5,-12.25}");
  EXPECT_EQ(mate().GetHeadingInitAngles(), std::make_pair(359.5, -12.25));
  EXPECT_EQ(OneCommand(), L"print,pos/hd/init/angles");
  // The angle 360 is sent as it is, not wrapped to 0.
  mate().SetHeadingInitAngles(360, -30);
  EXPECT_EQ(OneCommand(), L"set,pos/hd/init/angles,{360.000000,-30.000000}");
  // Unlike the antenna offset above, a wrong count, a bad number or an empty reply raises no error
  // here. In "{1,x}" the valid first number is dropped too, so a caller cannot tell a spoiled
  // reply from real zeros.
  for (const wchar_t* bad : {L"{1}", L"{1,2,3}", L"{1,x}", L""}) {
    SCOPED_TRACE(pellard::ustring(bad).toUtf8());
    rig.sim.SetValue(L"/par/pos/hd/init/angles", bad);
    EXPECT_EQ(mate().GetHeadingInitAngles(), std::make_pair(0.0, 0.0));
    rig.Take();
  }
}

// The antenna database: its ids as listed, and an antenna's offset read like ref/ant/arpoffs.
TEST_F(SatelliteSettingsOnPty, TheAntennaDatabaseListsItsIdsAndMapsAnOffsetByName) {
  EXPECT_EQ(mate().GetAntennaIds(),
            (std::vector<pellard::ustring>{L"ARV-GA1 NONE", L"ARV-PG5 NONE", L"ARV-CR4 DOME"}));
  EXPECT_EQ(OneCommand(), L"list,/par/antdb/ids/id");
  // The id becomes part of the parameter path, its space included and without quotes.
  const corvel::zqv::POS_NEH offset = mate().GetAntennaL1Offset(L"ARV-CR4 DOME");
  EXPECT_EQ(OneCommand(), L"print,antdb/id/ARV-CR4 DOME/l1_arp");
  EXPECT_EQ(offset.east, 0.0012);
  EXPECT_EQ(offset.north, -0.0008);
  EXPECT_EQ(offset.height, 0.0645);
  // Three failures of different origin: an id the database lacks, a stored offset with two
  // numbers, and an id with a comma. The first two come back as CCommException after a command was
  // sent; the last is a CWinException raised before anything is sent, since a comma divides the
  // parts of a command.
  EXPECT_THROW(mate().GetAntennaL1Offset(L"NOT IN DB"), pellard::CCommException);
  rig.Take();
  rig.sim.SetValue(L"/par/antdb/id/ARV-PG5 NONE/l1_arp", L"{0,0}");
  EXPECT_THROW(mate().GetAntennaL1Offset(L"ARV-PG5 NONE"), pellard::CCommException);
  rig.Take();
  EXPECT_THROW(mate().GetAntennaL1Offset(L"A,B"), pellard::CWinException);
  EXPECT_TRUE(rig.Take().empty()) << "an id that would change the command is not sent";
}

// A base position set in one form reads back in both, converted by the receiver; the reply's
// text round-trips through the record.
TEST_F(SatelliteSettingsOnPty, AReferencePointSetInOneFormReadsBackInBoth) {
  // The read names the "gps" form of the point, while the write below leaves that part of the path
  // empty, hence the double slash. Writing back the value just read shows that parsing and
  // formatting agree to the last printed digit.
  const corvel::zqv::POS_GEO arp = mate().GetRefArpGeo();
  EXPECT_EQ(OneCommand(), L"print,ref/arp/gps/geo");
  mate().SetRefArpGeo(arp);
  EXPECT_EQ(OneCommand(), L"set,ref/arp//geo,{W84,N55d45m21.123456s,E037d37m4.000000s,150.000000}");
  EXPECT_EQ(mate().GetRefArpXyz(), (corvel::zqv::POS_XYZ{2849524.5552, 2195838.1689, 5249318.5115}));
  rig.Take();
  // Cartesian coordinates are written with four decimals, the geographic form above with six
  // decimals in the seconds and the height.
  mate().SetRefPosXyz({2849524.5962, 2195838.2006, 5249318.5876});
  EXPECT_EQ(OneCommand(), L"set,ref/pos//xyz,{W84,2849524.5962,2195838.2006,5249318.5876}");
  const corvel::zqv::POS_GEO pc = mate().GetRefPosGeo();
  // This point has the latitude and longitude of the one set above but a height of 150.0921
  // against 150, so it lies 0.0921 straight above it. The comparison needs tolerances because it
  // went through coordinates rounded to four decimals.
  EXPECT_NEAR(pc.latitude, arp.latitude, 1e-10);
  EXPECT_NEAR(pc.longitude, arp.longitude, 1e-10);
  EXPECT_NEAR(pc.height, 150.0921, 1e-4);
  rig.Take();
  // "X" is no hemisphere letter, so the whole position is refused.
  rig.sim.SetValue(L"/par/ref/arp/gps/geo", L"{W84,X55d45m21s,E037d37m04s,150}");
  EXPECT_THROW(mate().GetRefArpGeo(), pellard::CCommException);
}

// The model probes of the antenna page: letter case does not matter.
TEST_F(SatelliteSettingsOnPty, TheModelProbesIgnoreLetterCase) {
  struct Case {
    const wchar_t* model;
    bool q3, w8;
  };
  // A model may match one probe or neither: "NODE-W6" shares its beginning with "Node-W8" and must
  // still fail both.
  for (const Case& c : {Case{L"plc6", true, false}, Case{L"ARVEX Q3", true, false}, Case{L"klt8", false, true},
                        Case{L"Node-W8", false, true}, Case{L"NODE-W6", false, false}}) {
    SCOPED_TRACE(pellard::ustring(c.model).toUtf8());
    rig.sim.SetValue(L"/par/rcv/model", c.model);
    EXPECT_EQ(mate().IsArvexQ3(), c.q3);
    EXPECT_EQ(mate().IsNodeW8(), c.w8);
  }
}

TEST_F(SatelliteSettingsOnPty, SatelliteSetsReadCleanAndWriteByPosition) {
  SatelliteSet set;
  // The getter's result tells whether the reply was clean; the satellites themselves arrive in the
  // set as pairs of number and flag.
  EXPECT_TRUE(mate().GetGpsLockSat(set));
  EXPECT_EQ(OneCommand(), L"print,lock/gps/sat:on");
  ASSERT_EQ(set.size(), 32u);
  EXPECT_EQ(set.front(), std::make_pair(1, true));
  // Index 1 holds satellite 2, as the list starts with satellite 1. The write sends bare flags
  // without numbers, so the place in the list alone decides which satellite a flag belongs to: the
  // second flag turns into "n" and lands under ".../sat/2".
  set[1].second = false;
  mate().SetGpsLockSat(set);
  const std::wstring write = OneCommand();
  EXPECT_EQ(write.substr(0, 24), L"set,lock/gps/sat,{y,n,y,");
  EXPECT_EQ(rig.sim.GetValue(L"/par/lock/gps/sat/2"), std::wstring(L"n"));
  EXPECT_EQ(rig.sim.GetValue(L"/par/lock/gps/sat/3"), std::wstring(L"y"));

  EXPECT_TRUE(mate().GetGlonassLockFcn(set));
  // The numbers run from -7 to 6 with 0 among them, which makes 14.
  ASSERT_EQ(set.size(), 14u);
  EXPECT_EQ(set.front().first, -7);
  EXPECT_EQ(set.back().first, 6);

  // The receiver refuses a list of another length and keeps its flags.
  set.pop_back();
  // One flag is missing, 13 instead of 14, and with flags sent by position the receiver could not
  // match them.
  EXPECT_THROW(mate().SetGlonassLockFcn(set), pellard::CCommException);
  EXPECT_EQ(rig.sim.GetValue(L"/par/lock/glo/fcn/6"), std::wstring(L"y"));
  rig.Take();
  // The simulated receiver's log shows one print and one set: the refused write was not sent a
  // second time.
  EXPECT_EQ(rig.sim.CountOf(L"print", L"/par/lock/gps/sat"), 1u);
  EXPECT_EQ(rig.sim.CountOf(L"set", L"/par/lock/glo/fcn"), 1u);
}

TEST_F(SatelliteSettingsOnPty, SpoiledSetRepliesAreReadUnclean) {
  using ferrox::sim::Fault;
  struct Case {
    Fault::Rewrite rewrite;
    std::size_t items;  // what the read keeps
  };
  const Case cases[] = {
      {Fault::Rewrite::Unordered, 10},  // every number still once
      {Fault::Rewrite::Duplicate, 10},  // the repeated number counts once
      {Fault::Rewrite::Malformed, 0},   // an open brace: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rewrite));
    Fault fault;
    fault.kind = Fault::Kind::Rewrite;
    fault.rewrite = c.rewrite;
    fault.path = L"/par/lock/qzss/sat";
    // The fault spoils a single reply, so the next case starts from an unspoiled receiver.
    fault.count = 1;
    rig.sim.AddFault(fault);
    SatelliteSet set;
    // False does not mean an empty set: what could be read is still delivered. The numbers 193 to
    // 202 come out in ascending order even when the reply had them mixed up.
    EXPECT_FALSE(mate().GetQzssLockSat(set));
    EXPECT_EQ(set.size(), c.items);
    if (!set.empty()) {
      EXPECT_EQ(set.front().first, 193);
      EXPECT_EQ(set.back().first, 202);
    }
  }
}

TEST(SatelliteSetReplies, CleanOnlyWhenNothingWasLost) {
  struct Case {
    const wchar_t* reply;
    bool clean;
    SatelliteSet set;
  };
  // Spaces, upper-case flags, negative numbers and an empty list are clean. A wrong order, a
  // repeated number, a bad or too large number such as 256, or an item without "=" makes the
  // result unclean, but the other items are kept; for "{1=y,1=n}" the first flag wins. A missing
  // closing brace, an open quote or an empty reply yields nothing.
  const Case cases[] = {
      {L"{1=y,2=n,3=y}", true, {{1, true}, {2, false}, {3, true}}},
      {L"{}", true, {}},
      {L"{-7=y,0=n,6=y}", true, {{-7, true}, {0, false}, {6, true}}},
      {L"{ 12 = Y , 13=N}", true, {{12, true}, {13, false}}},
      {L"{2=y,1=n}", false, {{1, false}, {2, true}}},
      {L"{1=y,1=n}", false, {{1, true}}},
      {L"{a=y,1=n}", false, {{1, false}}},
      {L"{1.5=y,1=n}", false, {{1, false}}},
      {L"{256=y,1=n}", false, {{1, false}}},
      {L"{1=y,n}", false, {{1, true}}},
      {L"{1=y", false, {}},
      {L"{\"1=y,2=n}", false, {}},
      {L"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    // The set starts with a stray entry to show that parsing clears it, even when the reply is
    // unusable.
    SatelliteSet set{{99, true}};
    EXPECT_EQ(CZqvReceiverMate::ParseSatelliteSet(c.reply, set), c.clean);
    EXPECT_EQ(set, c.set);
  }
  SatelliteSet set;
  // A flag other than y or n is not skipped like a bad number: it raises an exception.
  EXPECT_THROW(CZqvReceiverMate::ParseSatelliteSet(L"{1=x}", set), pellard::CCommException);
}

TEST_F(SatelliteSettingsOnPty, LockListsOfTheWrongCountReadAllFalse) {
  struct Case {
    const wchar_t* stored;
    std::array<bool, 2> states;
  };
  // A list of the wrong length is ignored as a whole: "{on}" gives false twice, not true for the
  // first signal.
  const Case cases[] = {
      {L"{on,off}", {true, false}},    {L"{OFF, on}", {false, true}}, {L"{on}", {false, false}},
      {L"{on,on,on}", {false, false}}, {L"on", {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.stored).toUtf8());
    rig.sim.SetValue(L"/par/lock/gps/pcode", c.stored);
    EXPECT_EQ(mate().GetGpsPCodeLock(), c.states);
  }
  // With the right count, a word that is neither on nor off is an error. Only the wrong count
  // falls back to false.
  rig.sim.SetValue(L"/par/lock/gps/pcode", L"{on,yes}");
  EXPECT_THROW(mate().GetGpsPCodeLock(), pellard::CCommException);
  EXPECT_EQ(mate().GetGalileoE5Lock(), (std::array<bool, 3>{true, true, false}));
  EXPECT_TRUE(mate().GetGpsL1cLock());
  rig.Take();
  // The caller passes one switch, but the command carries a pair whose first half is off.
  mate().SetGpsL1cLock(true);
  EXPECT_EQ(OneCommand(), L"set,lock/gps/l1c,{off,on}");
  mate().SetBeiDouB2Lock({true, true, false});
  EXPECT_EQ(OneCommand(), L"set,lock/beidou/signal/b2,{on,on,off}");
}

TEST_F(SatelliteSettingsOnPty, QzssL6SatellitesAreWrittenWithTheirNumbers) {
  SatelliteSet set;
  EXPECT_TRUE(mate().GetQzssL6SatLock(set));
  EXPECT_EQ(OneCommand(), L"print,lock/qzss/l6/sat:on");
  ASSERT_EQ(set.size(), 10u);
  // As the numbers travel with the flags, two satellites out of the ten can be written alone,
  // which the lists sent by position do not allow.
  mate().SetQzssL6SatLock({{193, true}, {194, false}});
  EXPECT_EQ(OneCommand(), L"set,lock/qzss/l6/sat,{193=y,194=n}");
}

TEST_F(SatelliteSettingsOnPty, SbasChannelsSplitAndJoinTheirNumbers) {
  // The two numbers are packed as the first times 100 plus the second: 120 * 100 + 1 = 12001.
  // Reading splits them again, so 12910 gives 129 and 10.
  mate().SetSbasSatellite(2, 120, 1);
  EXPECT_EQ(OneCommand(), L"set,waas/2/sat,12001");
  rig.sim.SetValue(L"/par/waas/1/sat", L"12910");
  std::uint8_t prn = 0, gps = 0;
  mate().GetSbasSatellite(1, prn, gps);
  EXPECT_EQ(prn, 129);
  EXPECT_EQ(gps, 10);
  using corvel::zqv::IonoCorrections::EIonoCorrections;
  struct Case {
    const wchar_t* stored;
    EIonoCorrections value;
  };
  // The leading number counts and text after it is ignored, so "1x" is 1. It is read whole, which
  // makes "12" out of range and 0, not 1. Text without a number gives 0 as well.
  for (const Case& c :
       {Case{L"2", EIonoCorrections(2)}, Case{L"1x", EIonoCorrections(1)}, Case{L"3", EIonoCorrections(0)},
        Case{L"none", EIonoCorrections(0)}, Case{L"12", EIonoCorrections(0)}}) {
    rig.sim.SetValue(L"/par/waas/2/ion", c.stored);
    EXPECT_EQ(mate().GetSbasIono(2), c.value) << pellard::ustring(c.stored).toUtf8();
  }
  rig.Take();
  mate().SetSbasIono(1, corvel::zqv::IonoCorrections::USE_SAT_ONLY_IF_AVAILABLE);
  EXPECT_EQ(OneCommand(), L"set,waas/1/ion,2");
}

TEST_F(SatelliteSettingsOnPty, LBandSatellitesSkipElementsOutOfShapeOrRange) {
  std::vector<CZqvReceiverMate::LBAND_SATELLITE> sats;
  mate().GetLBandSatellites(sats);
  ASSERT_EQ(sats.size(), 3u);
  EXPECT_EQ(sats[0].frequency, 1545905000u);
  EXPECT_EQ(sats[0].symbolRate, 2400u);
  // The service id and the scrambler are hexadecimal in the reply, while the frequency and the
  // symbol rate are decimal.
  EXPECT_EQ(sats[0].serviceId, 0xABu);
  EXPECT_EQ(sats[0].scrambler, 0x6E5Cu);
  EXPECT_EQ(sats[0].name, L"AORE");
  EXPECT_DOUBLE_EQ(sats[0].longitude, -15.5);
  // Each of the first four elements has one flaw: five fields instead of six; a frequency beyond
  // 32 bits, which cut to 32 bits would pass as a plausible 1525000000; a symbol rate of 70000,
  // above 65535; and a service id of hexadecimal 10000, which is 65536. The last one is good, and
  // its name loses the spaces around it.
  rig.sim.SetValue(L"/par/lband/satlist",
                   L"{{1545905000,2400,00AB,6E5C,\"AORE\"},{5819967296,2400,00AB,6E5C,\"BIG\",1},"
                   L"{1545845000,70000,0010,6E5C,\"FAST\",1},{1545845000,1200,10000,6E5C,\"HEX\",1},"
                   L"{1545865000,2400,0011,6E5C,\" IOR \",64.5}}");
  // The vector still holds the three satellites of the first read; a size of 1 shows that they are
  // replaced, not added to.
  mate().GetLBandSatellites(sats);
  ASSERT_EQ(sats.size(), 1u);
  EXPECT_EQ(sats[0].name, L"IOR");
}

TEST_F(SatelliteSettingsOnPty, SubscriptionDatesNeedThreeNumbers) {
  const pellard::SYSTEMTIME date = mate().GetOmniHpSubscriptionDate();
  EXPECT_EQ(date.wYear, 2026);
  EXPECT_EQ(date.wMonth, 12);
  EXPECT_EQ(date.wDay, 31);
  // Year and month alone are refused with a CWinException; the day is not filled in.
  rig.sim.SetValue(L"/par/omni/vbs/sub/gdate", L"2025-03");
  try {
    mate().GetOmniVbsSubscriptionDate();
    ADD_FAILURE() << "a date without its day was taken";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 13u);
  }
}

TEST_F(SatelliteSettingsOnPty, ProbesFindTheCurrentFirmwaresParameters) {
  EXPECT_TRUE(mate().HasBeiDouLock());
  // Clears the commands of the first probe, so that OneCommand() sees those of the Galileo probe
  // alone. That probe asks for the flag of a single satellite.
  rig.Take();
  EXPECT_TRUE(mate().HasGalileoLock());
  EXPECT_EQ(OneCommand(), L"print,lock/galileo/sat/1");
  EXPECT_EQ(mate().GetIrnssLockKind(), 2);
  EXPECT_FALSE(mate().IsParameterPresent(L"waas/numb"));
  EXPECT_EQ(mate().GetFirmwareVersion(), (corvel::zqv::FW_VERSION{5, 4, 1, 0}));
  std::set<corvel::zqv::EDev> ports;
  mate().GetSerialPorts(ports);
  EXPECT_TRUE(ports.count(corvel::zqv::DEV_SER_A));
}

class SatelliteSettingsOnOldFirmware : public SatelliteSettingsOnPty {
 protected:
  // Passing the profile up to the base keeps the rule that the tree is loaded before the first
  // command.
  SatelliteSettingsOnOldFirmware() : SatelliteSettingsOnPty("old.xml") {}
};

TEST_F(SatelliteSettingsOnOldFirmware, ProbesFindTheLegacyParameters) {
  EXPECT_FALSE(mate().HasBeiDouLock());
  EXPECT_FALSE(mate().HasGalileoLock());
  EXPECT_EQ(mate().GetIrnssLockKind(), 0);
  EXPECT_TRUE(mate().IsParameterPresent(L"waas/numb"));
  EXPECT_TRUE(mate().GetWaasTruePrnNumbers());
  // A probe answers false for a parameter the tree lacks, but a getter for such a parameter
  // throws. Code that must run on both kinds of firmware therefore has to probe first.
  EXPECT_THROW(mate().GetOmniBeamFrequency(), pellard::CCommException);
  SatelliteSet set;
  EXPECT_THROW(mate().GetGalileoLockSat(set), pellard::CCommException);
  EXPECT_TRUE(mate().GetGpsLockSat(set));
}

// GPS and GLONASS share "pos/sys": each write carries the other system as the receiver holds it
// at that moment.
TEST_F(SatelliteSettingsOnPty, GpsAndGlonassShareTheirPairAndEachWriteReadsItAgain) {
  rig.sim.SetValue(L"/par/pos/sys", L"{on,off}");
  EXPECT_TRUE(mate().GetPosSysGps());
  EXPECT_FALSE(mate().GetPosSysGlonass());
  rig.Take();
  // The pair is GPS first, then GLONASS. Changing one half takes two commands: a print to learn
  // the other half and a set that carries both.
  mate().SetPosSysGps(false);
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,pos/sys", L"set,pos/sys,{off,off}"}));
  // The receiver's pair is changed behind the mate's back, from {off,off} to {on,off}. The next
  // write must send {on,on}; a remembered pair would give {off,on} and switch GPS off again.
  rig.sim.SetValue(L"/par/pos/sys", L"{on,off}");
  mate().SetPosSysGlonass(true);
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,pos/sys", L"set,pos/sys,{on,on}"}));
  // A reply that is not a pair raises a CWinException with code 87, while a pair with an unknown
  // word, further down, raises a CCommException. Callers that catch one type miss the other.
  for (const wchar_t* bad : {L"{on}", L"{on,on,on}", L"on"}) {
    rig.sim.SetValue(L"/par/pos/sys", bad);
    try {
      mate().GetPosSysGps();
      ADD_FAILURE() << "the pair " << pellard::ustring(bad).toUtf8() << " was taken";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
  }
  rig.sim.SetValue(L"/par/pos/sys", L"{on,maybe}");
  EXPECT_THROW(mate().GetPosSysGlonass(), pellard::CCommException);
}

// The notifications area on the simulated receiver's own tree: the account, a watcher by its
// two-digit slot, and a receiver without batteries refusing their thresholds.
TEST_F(SatelliteSettingsOnPty, TheNotificationsAreaReadsAndWritesThroughTheBytes) {
  EXPECT_EQ(mate().GetEmailHost(), L"smtp.example.org");
  EXPECT_EQ(OneCommand(), L"print,/app/notif/email/host");
  EXPECT_EQ(mate().GetEmailAuth(), corvel::zqv::EmailAuthentication::LOGIN);
  rig.Take();
  mate().SetEmailUser(L"a\"b\\");
  EXPECT_EQ(OneCommand(), L"set,/app/notif/email/user,\"a\\\"b\\\\\"");
  EXPECT_EQ(mate().GetEmailUser(), L"a\"b\\");
  rig.Take();
  // The slot number is filled to two digits in the path: 1 becomes "01", 10 stays as it is.
  EXPECT_EQ(mate().GetWatcherEmail(1), L"office@example.org");
  EXPECT_EQ(OneCommand(), L"print,/app/notif/watchers/01/email");
  mate().SetWatcherLevel(10, corvel::zqv::NotificationLevel::LEVEL_2);
  EXPECT_EQ(OneCommand(), L"set,/app/notif/watchers/10/level,2");
  EXPECT_EQ(mate().GetWatcherLevel(10), corvel::zqv::NotificationLevel::LEVEL_2);
  rig.Take();
  mate().SetPosDistMax(1000);
  EXPECT_EQ(OneCommand(), L"set,/app/notif/pos/dist/max,1000.000000");
  EXPECT_EQ(mate().GetBatAPeriod(), 1);
  // The tree is replaced in the middle of the test, so the battery period had to be read before
  // this. On the new tree the battery threshold is refused while the satellite minimum still
  // reads.
  rig.sim.LoadTree(SettingsPtyProfile("notif_no_batteries.xml"));
  EXPECT_THROW(mate().GetBatALevelMin(), pellard::CCommException);
  EXPECT_EQ(mate().GetNotifSatMin(), 4);
}

TEST(MateFirmwareVersions, LeadingNumbersCompareOneByOne) {
  using corvel::zqv::FW_VERSION;
  struct Case {
    const wchar_t* text;
    FW_VERSION version;
  };
  // Up to four numbers are taken and missing ones are 0; a fifth is dropped, and reading stops at
  // other text, so "2.0p1" is 2.0. Surrounding quotes do not matter. A part too large to hold,
  // like 99999999999, becomes 0, and text without a number gives all zeros, not an error.
  const Case cases[] = {
      {L"4.2.1 Jan,15,2024", {4, 2, 1, 0}}, {L"3.10", {3, 10, 0, 0}}, {L"1.2.3.4.5", {1, 2, 3, 4}},
      {L"\"2.0p1\"", {2, 0, 0, 0}},         {L"beta", {0, 0, 0, 0}},  {L"", {0, 0, 0, 0}},
      {L"7.99999999999", {7, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FW_VERSION::Parse(c.text), c.version) << pellard::ustring(c.text).toUtf8();
  }
  // Parts compare as numbers, 10 against 5, where a comparison of the texts would put "3.10"
  // before "3.5". Missing parts count as 0, which makes 3.5.0 equal to 3.5.
  EXPECT_EQ(FW_VERSION::Parse(L"3.10").Compare(FW_VERSION::Parse(L"3.5")), 1);
  EXPECT_EQ(FW_VERSION::Parse(L"3.5").Compare(FW_VERSION::Parse(L"3.10")), -1);
  EXPECT_EQ(FW_VERSION::Parse(L"3.5.0").Compare(FW_VERSION::Parse(L"3.5")), 0);
  EXPECT_EQ(FW_VERSION::Parse(L"4.2.1 x").ToString(), L"4.2.1.0");
}

}  // namespace
