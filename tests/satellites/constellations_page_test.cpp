// The constellations page on a real session over a pty: the systems the receiver knows, and the
// exact writes of OK, "pos/sys" read back before each of its two writes.
#include "satellites_fixture.h"
#include "tessanlib/satellites/ConstellationTable.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

class SatellitesConstellations : public SatellitesTest {
 protected:
  // The page is the first and read as the sheet opens: the commands of OK.
  std::vector<std::wstring> Run(const std::function<void(qwl::Window&)>& action) {
    return RunPage(L"Constellations", [&](qwl::Window& page, ModalScript&) { action(page); });
  }
  static std::vector<std::wstring> Systems(qwl::Window& page) {
    std::vector<std::wstring> names;
    for (const auto& [name, on] : Items(page, IDC_SYSTEMS_LIST)) names.push_back(name);
    return names;
  }
  // The commands from the first write on.
  static std::vector<std::wstring> FromFirstWrite(const std::vector<std::wstring>& log) {
    // rfind with position 0 only looks at the start of the command, so it tests for the prefix
    // "set,". The begin check below keeps the step back inside the log when a write comes first or
    // the log is empty.
    auto first =
        std::find_if(log.begin(), log.end(), [](const std::wstring& c) { return c.rfind(L"set,", 0) == 0; });
    // The read of "pos/sys" that the first write makes belongs to it.
    if (first != log.begin() && *(first - 1) == L"print,pos/sys") --first;
    return {first, log.end()};
  }
};

TEST_F(SatellitesConstellations, RefusedSystemsAreNotListedNorWritten) {
  // The refusals are set before the page opens, because the page learns which systems exist from
  // its reads at that moment.
  Refuse(L"/par/pos/navsys/irnss");
  Refuse(L"/par/pos/navsys/qzss");
  const auto sent = Run([&](qwl::Window& page) {
    EXPECT_EQ(Systems(page), (std::vector<std::wstring>{L"GPS", L"GLONASS", L"Galileo", L"BeiDou", L"SBAS"}));
  });
  // OK writes all five listed systems though nothing was changed. GPS and GLONASS share one pair,
  // so each of them costs a read and a write; the other three have a value of their own.
  EXPECT_EQ(FromFirstWrite(sent),
            (std::vector<std::wstring>{L"print,pos/sys", L"set,pos/sys,{on,on}", L"print,pos/sys",
                                       L"set,pos/sys,{on,on}", L"set,pos/navsys/galileo,on",
                                       L"set,pos/navsys/beidou,on", L"set,pos/navsys/sbas,on"}));
}

// First write: the pair reads {on,on}, GPS goes off and {off,on} is sent. Second: the pair is read
// again as {off,on} and GLONASS, still on, is put in. Reusing the first read would send {on,on}
// and turn GPS back on.
TEST_F(SatellitesConstellations, UncheckingGpsWritesThePairTwiceWithGpsAsReadBack) {
  const auto sent = Run([&](qwl::Window& page) { List(page, IDC_SYSTEMS_LIST).SetCheck(0, qwl::FALSE); });
  const auto writes = FromFirstWrite(sent);
  ASSERT_GE(writes.size(), 4u);
  EXPECT_EQ(std::vector<std::wstring>(writes.begin(), writes.begin() + 4),
            (std::vector<std::wstring>{L"print,pos/sys", L"set,pos/sys,{off,on}", L"print,pos/sys",
                                       L"set,pos/sys,{off,on}"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/sys").value_or(L""), L"{off,on}");
}

TEST_F(SatellitesConstellations, DontUseAllWritesOffForEveryListedSystem) {
  Refuse(L"/par/pos/navsys/beidou");
  const auto sent = Run([&](qwl::Window& page) { page.SendMessage(qwl::WM_COMMAND, ID_CHECK_NONE, 0); });
  // GPS off makes {off,on}, then GLONASS off makes {off,off}. The others follow in list order,
  // without the refused beidou.
  EXPECT_EQ(FromFirstWrite(sent),
            (std::vector<std::wstring>{L"print,pos/sys", L"set,pos/sys,{off,on}", L"print,pos/sys",
                                       L"set,pos/sys,{off,off}", L"set,pos/navsys/galileo,off",
                                       L"set,pos/navsys/sbas,off", L"set,pos/navsys/qzss,off",
                                       L"set,pos/navsys/irnss,off"}));
}

TEST_F(SatellitesConstellations, UseAllChecksEverySystem) {
  rig.sim.SetValue(L"/par/pos/navsys/sbas", L"off");
  // The pair {on,off} leaves GLONASS, row 1, unchecked, and the value above does the same for
  // SBAS, row 4. So there is something to change both in the pair and in a value of its own.
  rig.sim.SetValue(L"/par/pos/sys", L"{on,off}");
  const auto sent = Run([&](qwl::Window& page) {
    const auto before = Items(page, IDC_SYSTEMS_LIST);
    // On a wrong count the assertion leaves this lambda before rows 1 and 4 are indexed.
    ASSERT_EQ(before.size(), 7u);
    EXPECT_FALSE(before[1].second);
    EXPECT_FALSE(before[4].second);
    page.SendMessage(qwl::WM_COMMAND, ID_CHECK_ALL, 0);
    for (const auto& [name, on] : Items(page, IDC_SYSTEMS_LIST))
      EXPECT_TRUE(on) << pellard::ustring(name).toUtf8();
  });
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/sys").value_or(L""), L"{on,on}");
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/navsys/sbas").value_or(L""), L"on");
}

TEST_F(SatellitesConstellations, APairWithoutTwoItemsIsReportedAndEndsTheSheet) {
  rig.sim.SetValue(L"/par/pos/sys", L"{on,on,on}");
  CSatellitesPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  // The first page reads while the sheet opens: the sheet ends before it runs.
  script.OnMessageBox(qwl::IDOK);
  // No button is scripted: the error itself closes the sheet with IDCANCEL, and the single box
  // counted below names the page that failed.
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"Satellites_ConstellationsPP"), 1);
}

TEST(SatellitesConstellationTable, RowsInOrderWithTheirStrings) {
  std::vector<std::pair<qwl::UINT, std::wstring>> rows;
  for (const CONSTELLATION_ROW& r : ConstellationTable()) rows.emplace_back(r.stringId, r.text);
  // The order is that of the rows on the page, which the tests above rely on when they index row
  // 0, 1 or 4.
  EXPECT_EQ(rows, (std::vector<std::pair<qwl::UINT, std::wstring>>{{3026, L"GPS"},
                                                                   {3027, L"GLONASS"},
                                                                   {3502, L"Galileo"},
                                                                   {3561, L"BeiDou"},
                                                                   {3168, L"SBAS"},
                                                                   {3462, L"QZSS"},
                                                                   {3893, L"NavIC"}}));
  EXPECT_EQ(FindConstellation(3168)->text, std::wstring(L"SBAS"));
  // An unknown id gives a null pointer, so a caller must test the result before using it.
  EXPECT_EQ(FindConstellation(1), nullptr);
}

}  // namespace
}  // namespace tessanlib::testing
