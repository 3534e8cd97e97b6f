// The satellite-set pages (GPS, GLONASS, Galileo, BeiDou, QZSS, NavIC) on a real session over a
// pty: what they show of the receiver's sets, and the exact sets they write back.
#include <qwl/menu.h>

#include "satellites_fixture.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

// "{y,y,...}" of n flags.
std::wstring SatelliteSetPagesFlags(int n, const wchar_t* flag = L"y") {
  // The comma goes before each flag but the first: n = 3 gives {y,y,y} and n = 0 gives {}.
  std::wstring text = L"{";
  for (int i = 0; i < n; ++i) text += (i ? L"," : L"") + std::wstring(flag);
  return text + L"}";
}

// Each test puts the receiver's sets in place first, as a page reads them when it is first shown,
// then acts on the page and compares the commands sent.
class SatellitesSetPage : public SatellitesTest {
 protected:
  // Closes the sheet with OK unless told otherwise, so by default the result holds what the page
  // wrote back.
  std::vector<std::wstring> Run(const std::wstring& tab, const std::function<void(qwl::Window&)>& action,
                                int button = qwl::IDOK) {
    return RunPage(
        tab, [&](qwl::Window& page, ModalScript&) { action(page); }, button);
  }
  static qwl::UINT MenuState(qwl::Window& page, qwl::UINT menu, qwl::UINT id) {
    auto loaded = qwl::LoadMenu(g_TessanLibApp.GetModuleState(), menu);
    qwl::MenuModel* popup = loaded->GetSubMenu(0);
    // The enabled and grayed states come from the page's own update handlers, so they are run on
    // the freshly loaded popup before its state is read.
    qwl::UpdateMenuCommands(&page, popup);
    return popup->GetMenuState(id, qwl::MF_BYCOMMAND);
  }
};

TEST_F(SatellitesSetPage, GpsShowsItsSetAndDontTrackAnyWritesEveryFlagOff) {
  Profile("current.xml", Set("/par/lock/gps/sat", 1, 3));
  // Set after Profile, which loads a whole tree. The set now reads y, n, y for satellites 1 to 3.
  rig.sim.SetValue(L"/par/lock/gps/sat/2", L"n");
  const auto sent = Run(L"GPS", [&](qwl::Window& page) {
    const std::vector<std::pair<std::wstring, bool>> shown = {
        {CSatellitesRegistry::GetSatelliteLabel(1), true},
        {CSatellitesRegistry::GetSatelliteLabel(2), false},
        {CSatellitesRegistry::GetSatelliteLabel(3), true}};
    EXPECT_EQ(Items(page, IDC_TRACK_LIST), shown);
    // rfind from position 0 is a test for a prefix.
    EXPECT_EQ(shown[0].first.rfind(L"G1: ", 0), 0u) << pellard::ustring(shown[0].first).toUtf8();
    EXPECT_EQ(Items(page, IDC_USE_LIST).size(), 32u);
    // The command touches the tracking list only, so the 32 positioning flags below go back as
    // they were read.
    page.SendMessage(qwl::WM_COMMAND, ID_TRACK_NONE, 0);
  });
  EXPECT_EQ(Writes(sent, L"lock/gps"), std::vector<std::wstring>{L"set,lock/gps/sat,{n,n,n}"});
  EXPECT_EQ(Writes(sent, L"pos/gps"), std::vector<std::wstring>{L"set,pos/gps/sat," + SatelliteSetPagesFlags(32)});
  // The write also has to reach the simulated receiver's tree, not just its log.
  EXPECT_EQ(rig.sim.GetValue(L"/par/lock/gps/sat/3").value_or(L""), L"n");
}

TEST_F(SatellitesSetPage, AnEmptySetIsWrittenEmpty) {
  // The set is replaced by a folder with nothing in it: the path exists but has no satellites.
  // Such a set counts as read, so it is written as {}, while a refused set is not written at all.
  Profile("current.xml", "<remove path=\"/par/lock/gps/sat\"/><folder path=\"/par/lock/gps/sat\"/>\n");
  const auto sent = Run(L"GPS", [&](qwl::Window& page) { EXPECT_TRUE(Items(page, IDC_TRACK_LIST).empty()); });
  EXPECT_EQ(Writes(sent, L"lock/gps"), std::vector<std::wstring>{L"set,lock/gps/sat,{}"});
}

TEST_F(SatellitesSetPage, GlonassShowsSignedChannelsInReplyOrder) {
  // The channels -7, 0 and 6 have gaps and a sign, so neither a row's index nor a count can stand
  // for the channel number.
  Profile(
      "current.xml",
      "<remove path=\"/par/lock/glo/fcn\"/>"
      "<param path=\"/par/lock/glo/fcn/-7\" value=\"y\"/><param path=\"/par/lock/glo/fcn/0\" value=\"n\"/>"
      "<param path=\"/par/lock/glo/fcn/6\" value=\"y\"/>\n");
  const auto sent = Run(L"GLONASS", [&](qwl::Window& page) {
    using corvel::zqv::Constellation::GLONASS;
    const std::vector<std::pair<std::wstring, bool>> shown = {
        {CSatellitesRegistry::GetSatelliteLabel(GLONASS, -7), true},
        {CSatellitesRegistry::GetSatelliteLabel(GLONASS, 0), false},
        {CSatellitesRegistry::GetSatelliteLabel(GLONASS, 6), true}};
    EXPECT_EQ(Items(page, IDC_TRACK_LIST), shown);
    EXPECT_EQ(shown[0].first.rfind(L"-7", 0), 0u) << pellard::ustring(shown[0].first).toUtf8();
    page.SendMessage(qwl::WM_COMMAND, ID_TRACK_ALL, 0);
  });
  // The command carries flags without channel numbers. Three rows give three flags, and position
  // alone ties a flag to its channel.
  EXPECT_EQ(Writes(sent, L"lock/glo"), std::vector<std::wstring>{L"set,lock/glo/fcn,{y,y,y}"});
}

TEST_F(SatellitesSetPage, ARefusedPositioningSetOfAGuardedPageDisablesItsListAndMenu) {
  // The fault is in place before the sheet opens, since showing the page reads the set.
  Refuse(L"/par/pos/galileo/sat");
  const auto sent = Run(L"Galileo", [&](qwl::Window& page) {
    EXPECT_FALSE(page.GetDlgItem(IDC_USE_LIST)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_TRACK_LIST)->IsWindowEnabled());
    EXPECT_TRUE(MenuState(page, IDR_GALILEO_MENU, ID_USE_ALL) & qwl::MF_GRAYED);
    EXPECT_TRUE(MenuState(page, IDR_GALILEO_MENU, ID_USE_NONE) & qwl::MF_GRAYED);
    EXPECT_FALSE(MenuState(page, IDR_GALILEO_MENU, ID_TRACK_ALL) & qwl::MF_GRAYED);
  });
  // The tracking set was read, so it is still written in full, with its 36 flags.
  EXPECT_EQ(Writes(sent, L"lock/galileo"), std::vector<std::wstring>{L"set,lock/galileo/sat," + SatelliteSetPagesFlags(36)});
  EXPECT_TRUE(Writes(sent, L"pos/galileo").empty());
  // On a guarded page the refusal is expected and opens no message box.
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// A set the receiver refuses on a page whose row does not guard it is reported, and the page
// shows what it read before: the sheet stays, the refused list and those after it are disabled
// and OK writes only the sets read.
TEST_F(SatellitesSetPage, ARefusedUnguardedSetIsReportedAndThePageKeepsWhatItRead) {
  const struct {
    const wchar_t* refused;
    std::size_t tracked;  // items of the track list
    bool trackEnabled;
    std::vector<std::wstring> written;
  } cases[] = {
      {L"/par/pos/gps/sat", 32, true, {L"set,lock/gps/sat," + SatelliteSetPagesFlags(32)}},
      {L"/par/lock/gps/sat", 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.refused).toUtf8());
    // The faults and boxes of the case before are dropped, or the second case would refuse both
    // paths and count two reports.
    rig.sim.ClearFaults();
    Refuse(c.refused);
    env.boxes().Clear();
    // The last argument, 1, queues an OK for the report's message box.
    const auto sent = RunPage(
        L"GPS",
        [&](qwl::Window& page, ModalScript&) {
          EXPECT_EQ(Items(page, IDC_TRACK_LIST).size(), c.tracked);
          EXPECT_EQ(page.GetDlgItem(IDC_TRACK_LIST)->IsWindowEnabled() != qwl::FALSE, c.trackEnabled);
          EXPECT_TRUE(Items(page, IDC_USE_LIST).empty());
          EXPECT_FALSE(page.GetDlgItem(IDC_USE_LIST)->IsWindowEnabled());
        },
        qwl::IDOK, 1);
    EXPECT_EQ(BoxesWith(L"Satellites_GPSPP"), 1);
    EXPECT_EQ(Writes(sent, L"lock/gps"), c.written);
    EXPECT_TRUE(Writes(sent, L"pos/gps").empty());
  }
}

// A set read unclean (its items out of order) is shown disabled and not written: its flags would
// land on other satellites.
TEST_F(SatellitesSetPage, ASetReadUncleanIsNotWritten) {
  // The reply still arrives, unlike a refused one, so the order of its items is the only sign that
  // it can't be used.
  Fault unordered = FaultOn(Fault::Kind::Rewrite, L"/par/lock/qzss/sat");
  unordered.rewrite = Fault::Rewrite::Unordered;
  rig.sim.AddFault(unordered);
  const auto sent = Run(L"QZSS", [&](qwl::Window& page) {
    EXPECT_FALSE(page.GetDlgItem(IDC_TRACK_LIST)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_USE_LIST)->IsWindowEnabled());
    EXPECT_TRUE(MenuState(page, IDR_QZSS_MENU, ID_TRACK_ALL) & qwl::MF_GRAYED);
  });
  EXPECT_TRUE(Writes(sent, L"lock/qzss").empty());
  EXPECT_EQ(Writes(sent, L"pos/qzss"), std::vector<std::wstring>{L"set,pos/qzss/sat," + SatelliteSetPagesFlags(10)});
}

// A satellite in both BeiDou positioning sets is shown for each and each set is written back with
// exactly the satellites it was read with.
TEST_F(SatellitesSetPage, BeiDouGeoAndMeoSetsStayApart) {
  // Satellite 5 is in both sets, so the list has 5 + 4 = 9 rows, with satellite 5 at index 4 for
  // GEO and again at index 5 for MEO.
  Profile("current.xml", Set("/par/pos/beidou/geo/sat", 1, 5) + Set("/par/pos/beidou/meo/sat", 5, 8));
  rig.sim.SetValue(L"/par/pos/beidou/geo/sat/5", L"n");
  rig.sim.SetValue(L"/par/pos/beidou/meo/sat/6", L"n");
  const auto sent = Run(L"BeiDou", [&](qwl::Window& page) {
    const auto shown = Items(page, IDC_USE_LIST);
    // Stops the action here if the count is wrong, as rows 4 and 5 are read next.
    ASSERT_EQ(shown.size(), 9u);
    const std::wstring five = CSatellitesRegistry::GetSatelliteLabel(corvel::zqv::Constellation::BEIDOU, 5);
    EXPECT_EQ(shown[4], std::make_pair(five, false)) << "GEO 5";
    EXPECT_EQ(shown[5], std::make_pair(five, true)) << "MEO 5";
    List(page, IDC_USE_LIST).SetCheck(0, qwl::FALSE);  // GEO 1
  });
  // In the GEO set satellite 1 is n from the tap above and 5 is n as read; in the MEO set 6 is n
  // as read while 5 keeps its y. Matching rows by satellite number would mix up the two flags of
  // 5.
  EXPECT_EQ(Writes(sent, L"pos/beidou"), (std::vector<std::wstring>{L"set,pos/beidou/geo/sat,{n,y,y,y,n}",
                                                                    L"set,pos/beidou/meo/sat,{y,n,y,y}"}));
}

TEST_F(SatellitesSetPage, MorePositioningThanTrackingSatellitesAreWrittenInReplyOrder) {
  Profile("current.xml", Set("/par/lock/irnss/sat", 1, 2) + Set("/par/pos/irnss/sat", 1, 4));
  rig.sim.SetValue(L"/par/pos/irnss/sat/4", L"n");
  const auto sent = Run(L"NavIC", [&](qwl::Window& page) {
    EXPECT_EQ(Items(page, IDC_USE_LIST).size(), 4u);
    page.SendMessage(qwl::WM_COMMAND, ID_USE_NONE, 0);
    // Row 3 is satellite 4, the one read as n. Clearing all and then checking it turns y,y,y,n
    // into n,n,n,y, so each flag written differs from the one read.
    List(page, IDC_USE_LIST).SetCheck(3, qwl::TRUE);
  });
  EXPECT_EQ(Writes(sent, L"lock/irnss"), std::vector<std::wstring>{L"set,lock/irnss/sat,{y,y}"});
  EXPECT_EQ(Writes(sent, L"pos/irnss"), std::vector<std::wstring>{L"set,pos/irnss/sat,{n,n,n,y}"});
}

TEST_F(SatellitesSetPage, CancelAfterChangesSendsNothing) {
  const auto sent = Run(
      L"GPS", [&](qwl::Window& page) { page.SendMessage(qwl::WM_COMMAND, ID_TRACK_NONE, 0); }, qwl::IDCANCEL);
  // An empty prefix takes in set commands of all paths, except those of the constellations page,
  // which Writes leaves out.
  EXPECT_TRUE(Writes(sent, L"").empty()) << ::testing::PrintToString(sent);
}

}  // namespace
}  // namespace tessanlib::testing
