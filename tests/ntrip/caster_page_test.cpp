// The NTRIP sheet's "Casters" page on a real session over a pty to the simulated receiver: what
// its OK writes, exactly, for the four settings, the casters and the users that changed, and how
// reads that fail or give what the page cannot hold end the sheet without a write.
#include <qwl/listctrl.h>

#include <QWidget>

#include <thread>

#include "simulator/lib/ntrip/ntripcaster.h"
#include "simulator/lib/ntrip/rtcm3frame.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support_sim/ntrip_client_rig.h"
#include "support_windows/settings_page_rig.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/Ntrip_Caster_ConfigPP.h"
#include "tessanlib/ntrip/Ntrip_Caster_UsersDlg.h"
#include "tessanlib/ntrip/NtripPS.h"
#include "tessanlib/ntrip/Ntrip_CastersPP.h"
#include "tessanlib/ntrip/Ntrip_ClientPP.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ntrip;
using Log = std::vector<std::wstring>;
namespace Group = corvel::zqv::NtripCasterUserGroup;

// Runs the NTRIP sheet on the caster page, lets a lambda change the page's caster and user maps
// directly, presses OK and compares the filtered command log with the exact expected one. These
// four commands open the log on each OK, changed or not, so the other expectations append to them.
// Casters come next and users last. Each run builds a new sheet that reads the receiver again, so
// whatever one run wrote is what the next one finds. One test goes further and fetches the stream
// with a real client.
const Log kFourSettings = {L"set,/app/ntrip/caster/mode,on", L"set,/app/ntrip/caster/name,\"Field Base\"",
                           L"set,/app/ntrip/caster/country,\"DEU\"", L"set,/app/ntrip/caster/auth,B"};

// The first list is a copy, so the shared constant can be extended without changing it.
Log Join(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// All but the period keeps its default, which shows up on the wire as {1.00,0.00,0,0x0} for a
// period of 1.
corvel::zqv::MSG Message(const wchar_t* name, float period) {
  corvel::zqv::MSG_SCHEDULE s;
  s.period = period;
  return {name, s};
}

// Starts each test from the caster profile, whose two casters and three users the tests below
// count on.
class CasterPage : public SettingsPageTest {
 protected:
  CasterPage() : SettingsPageTest("ntrip_caster.xml") {}
  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};

  // The caster's writes among the commands: its sets and the output of its streams' ports.
  static Log CasterWrites(const Log& log) {
    Log out;
    for (const std::wstring& c : log) {
      const bool set = c.rfind(L"set,/app/ntrip/caster/", 0) == 0;
      // The prefix is 14 characters long, so c[14] is the first character of the port's name and
      // the size check must come before it. A digit from 1 to 9 marks a caster stream; other ports
      // under the same path are left out.
      const bool output = (c.rfind(L"dm,/dev/ntrip/", 0) == 0 || c.rfind(L"em,/dev/ntrip/", 0) == 0) &&
                          c.size() > 14 && c[14] >= L'1' && c[14] <= L'9';
      if (set || output) out.push_back(c);
    }
    return out;
  }
  // Runs the sheet on the caster page: act, then OK; the caster's writes from the showing on.
  Log Run(const std::function<void(CNtrip_CastersPP&)>& act, const std::vector<std::wstring>& boxes = {}) {
    CNtripPS sheet(rig.receiver, nullptr);
    RunSheetPage<CNtrip_CastersPP>(sheet, "CNtripPS", true, act, boxes);
    // The commands logged while the page was read are put before the later ones, so a write made
    // too early would also be noticed.
    return CasterWrites(Join(pageReads, Sent()));
  }
  static corvel::NTRIP_CASTER_USER User(const wchar_t* name) {
    return {name, L"pw", Group::CASTER_1, pellard::CSystemTime(2026, 5, 1, 8, 0), pellard::CSystemTime(2027, 5, 1)};
  }
};

TEST_F(CasterPage, NothingChangedWritesTheFourSettingsOnly) {
  EXPECT_EQ(Run([](CNtrip_CastersPP& page) {
              EXPECT_EQ(page.Casters().size(), 2u);
              // Casters and streams are keyed by number from 1, so this is the first stream of the
              // first caster.
              EXPECT_EQ(page.Casters()[1].streams[1].messages.size(), 2u) << "the stream's port output is read";
              EXPECT_EQ(page.Users().size(), 3u);
            }),
            kFourSettings);
}

TEST_F(CasterPage, APageNeverShownWritesNothing) {
  CNtripPS sheet(rig.receiver, nullptr);
  // The sheet opens on the client page and is closed with OK, so the caster page never comes up
  // and must not send even the four settings.
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", true, [](CNtrip_ClientPP&) {});
  EXPECT_TRUE(CasterWrites(Join(pageReads, Sent())).empty());
}

TEST_F(CasterPage, AChangedStreamWritesItsCasterAndAReplacedUserItsFiveFields) {
  // Gives user 3 known contents before the page reads it, so the replacement below differs in
  // name, password and dates.
  rig.sim.SetValue(L"/app/ntrip/caster/usr/03/name", L"\"dave\"");
  rig.sim.SetValue(L"/app/ntrip/caster/usr/03/passwd", L"\"d\"");
  rig.sim.SetValue(L"/app/ntrip/caster/usr/03/grpnum", L"1");
  rig.sim.SetValue(L"/app/ntrip/caster/usr/03/startat", L"\"2026Y01M01D00h00m00s\"");
  rig.sim.SetValue(L"/app/ntrip/caster/usr/03/expireat", L"\"2026Y02M01D00h00m00s\"");
  const Log writes = Run([](CNtrip_CastersPP& page) {
    auto& mp1 = page.Casters()[1].streams[1];
    mp1.messages = {Message(L"rtcm3/1004", 1), Message(L"rtcm3/1012", 1)};
    mp1.msgset = L"RTCM 3.0;1004(1),1012(1)";
    // Erasing and adding under the same number is seen as one changed user: no empty name is sent
    // in between. All five fields go out, even the group, which is 1 before and after.
    page.Users().erase(3);
    page.Users()[3] = User(L"new \"one\"");
  });
  // One changed stream rewrites caster 1 whole, with its port and all three slots, while caster 2
  // stays untouched. For each slot the output is first cleared with dm and then built up with one
  // em per message, so old messages cannot linger. Quotes inside a name are escaped with a
  // backslash, and user 3 is addressed as 03.
  EXPECT_EQ(writes, Join(kFourSettings, {
                                            L"set,/app/ntrip/caster/1/port,2101",
                                            L"set,/app/ntrip/caster/1/1/name,\"MP1\"",
                                            L"set,/app/ntrip/caster/1/1/msgset,\"RTCM 3.0;1004(1),1012(1)\"",
                                            L"dm,/dev/ntrip/1",
                                            L"em,/dev/ntrip/1,rtcm3/1004:{1.00,0.00,0,0x0}",
                                            L"em,/dev/ntrip/1,rtcm3/1012:{1.00,0.00,0,0x0}",
                                            L"set,/app/ntrip/caster/1/2/name,\"MP2\"",
                                            L"set,/app/ntrip/caster/1/2/msgset,\"RTCM 3.0;1004(1)\"",
                                            L"dm,/dev/ntrip/2",
                                            L"em,/dev/ntrip/2,rtcm3/1004:{1.00,0.00,0,0x0}",
                                            L"set,/app/ntrip/caster/1/3/name,\"\"",
                                            L"set,/app/ntrip/caster/1/3/msgset,\";\"",
                                            L"dm,/dev/ntrip/3",
                                            L"set,/app/ntrip/caster/usr/03/name,\"new \\\"one\\\"\"",
                                            L"set,/app/ntrip/caster/usr/03/passwd,\"pw\"",
                                            L"set,/app/ntrip/caster/usr/03/grpnum,1",
                                            L"set,/app/ntrip/caster/usr/03/startat,\"2026Y05M01D08h00m00s\"",
                                            L"set,/app/ntrip/caster/usr/03/expireat,\"2027Y05M01D00h00m00s\"",
                                        }));
}

// After OK the receiver's caster serves what was written: str2str fetching MP1 as the user just
// added gets frames of the stream's new messages at once, before the receiver's clock has moved
// (well within 3 s), and none of the message taken out.
TEST_F(CasterPage, AfterOKTheAddedUserGetsTheNewMessagesFromTheCaster) {
  if (!ferrox::test::Str2Str::Present()) GTEST_SKIP() << "str2str (package rtklib) is not installed";
  // A free port, so that the test does not collide with another listener on the machine.
  const std::uint16_t port = ferrox::test::FreeLoopbackPort();
  // Must be set before the sheet opens: the page reads the port and writes it back with the
  // changed caster.
  rig.sim.SetValue(L"/app/ntrip/caster/1/port", std::to_wstring(port));
  Run([](CNtrip_CastersPP& page) {
    auto& mp1 = page.Casters()[1].streams[1];
    mp1.messages = {Message(L"rtcm3/1004", 1), Message(L"rtcm3/1012", 1)};
    mp1.msgset = L"RTCM 3.0;1004(1),1012(1)";
    // The test's clock starts at the epoch of UTC.
    page.Users()[3] = {L"dave", L"d4ve", Group::CASTER_1, pellard::CSystemTime(1970, 1, 1),
                       pellard::CSystemTime(2099, 12, 31)};
  });
  ferrox::sim::CNtripCaster& caster = rig.sim.NtripCaster();
  // The listener starts once the reply to the mode is out; a hang guard only.
  for (int i = 0; i < 2000 && caster.ListeningPort(0) != port; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(caster.ListeningPort(0), port);
  // Taken only when the listener is up, so the limit at the end covers just the fetching.
  const std::uint64_t okAt = rig.clock->NowMs();

  const ferrox::test::TempDir dir;
  const std::string out = dir.native("mp1.rtcm");
  // Reads the whole output file afresh on each call and reduces it to a set, so repeated frames do
  // not matter.
  auto ids = [&] {
    const auto got = ferrox::sim::rtcm3::FrameIds(ferrox::test::ReadWhole(out));
    return std::set<unsigned>(got.begin(), got.end());
  };
  {
    // The client lives only in this block and is gone before the final look at the file.
    const ferrox::test::Str2Str client("dave", "d4ve", port, "MP1", out);
    ASSERT_TRUE(caster.WaitForAnswers(1, 20000)) << "str2str asked nothing";
    // This is the answer to the user written by OK a moment ago, so name, password, group and
    // dates all have to have arrived.
    EXPECT_EQ(caster.Answers().back().status, "ICY 200 OK");
    // Real time is bounded at about 20 seconds, while the receiver's clock is judged separately
    // below.
    for (int i = 0; i < 4000 && ids() != std::set<unsigned>{1004, 1012}; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Equality also fails when a frame of the removed message turns up, not just when one is
  // missing.
  EXPECT_EQ(ids(), (std::set<unsigned>{1004, 1012}));
  EXPECT_LT(rig.clock->NowMs() - okAt, 3000u) << "by the receiver's clock";
}

TEST_F(CasterPage, ADeletedMountpointIsAnEmptyNameAndItsPortFallsQuiet) {
  // An empty name, a lone semicolon and no messages make a free slot, the form in which the page
  // keeps a deleted mountpoint.
  const Log writes = Run([](CNtrip_CastersPP& page) { page.Casters()[1].streams[2] = {L"", L";", {}}; });
  const Log expected = {L"set,/app/ntrip/caster/1/2/name,\"\"", L"set,/app/ntrip/caster/1/2/msgset,\";\"",
                        L"dm,/dev/ntrip/2", L"set,/app/ntrip/caster/1/3/name,\"\""};
  ASSERT_GE(writes.size(), 12u);
  // Ten commands come before slot 2: the four settings, the port, and slot 1's name, description,
  // dm and two em. After slot 2's dm the log goes straight to slot 3, so no em follows for the
  // deleted one.
  EXPECT_EQ(Log(writes.begin() + 10, writes.begin() + 14), expected);
  // Confirms it on the receiver's side: the port's output list is really empty.
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ntrip/2"), L"{}");
}

TEST_F(CasterPage, TheUserLoopReachesTheHighestNumberAndNeverTouchesZero) {
  // Adds users at both ends: 0, which the page reads but must not write, and 30, above the
  // profile's own users.
  for (const wchar_t* n : {L"00", L"30"}) {
    const std::wstring base = std::wstring(L"/app/ntrip/caster/usr/") + n + L"/";
    rig.sim.SetValue(base + L"name", std::wstring(L"\"u") + n + L"\"");
    rig.sim.SetValue(base + L"passwd", L"\"p\"");
    rig.sim.SetValue(base + L"grpnum", L"0");
    rig.sim.SetValue(base + L"startat", L"\"2026Y01M01D00h00m00s\"");
    rig.sim.SetValue(base + L"expireat", L"\"2026Y01M01D00h00m00s\"");
  }
  const Log writes = Run([](CNtrip_CastersPP& page) {
    // Shows that user 0 was read, so its absence from the log below is not for lack of data.
    ASSERT_EQ(page.Users().count(0), 1u);
    page.Users().erase(0);
    page.Users().erase(30);
  });
  // Deleting a user is a single write of an empty name. User 0 was erased in the same way and
  // yields no command.
  EXPECT_EQ(writes, Join(kFourSettings, {L"set,/app/ntrip/caster/usr/30/name,\"\""}));

  // 255 is the highest value of the one-byte number. A counter of that width would wrap to 0 after
  // it and never finish.
  const Log top = Run([](CNtrip_CastersPP& page) { page.Users()[255] = User(L"last"); });
  ASSERT_EQ(top.size(), kFourSettings.size() + 5);
  // The first command after the four settings.
  EXPECT_EQ(top[4], L"set,/app/ntrip/caster/usr/255/name,\"last\"") << "the loop ends at 255 without a wrap";
}

TEST_F(CasterPage, ACountryTheListLacksIsWrittenBackAsRead) {
  const struct {
    const wchar_t* reply;
    const wchar_t* written;
  } cases[] = {{L"XQZ", L"XQZ"}, {L"AB", L"AB"}, {L"", L""}, {L"FRA", L"FRA"}};
  // XQZ and AB must come back unchanged although the list cannot show them; FRA is the ordinary
  // case for comparison.
  for (const auto& c : cases) {
    rig.sim.SetValue(L"/app/ntrip/caster/country", c.reply);
    const Log writes = Run([](CNtrip_CastersPP&) {});
    // The country is the third of the four settings, hence index 2 below.
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[2], std::wstring(L"set,/app/ntrip/caster/country,\"") + c.written + L"\"") << c.reply;
  }
}

TEST_F(CasterPage, ReadsThatFailEndTheSheetWithABoxAndWriteNothing) {
  // Each case spoils one thing in the receiver's tree: one caster or stream too many, a user key
  // that is not a number, or an output list that cannot be parsed.
  const struct {
    const char* what;
    std::function<void()> setUp;
  } cases[] = {
      {"a fourth caster", [&] { rig.sim.SetValue(L"/app/ntrip/caster/4/port", L"2104"); }},
      {"a fourth stream", [&] {
         rig.sim.SetValue(L"/app/ntrip/caster/2/4/name", L"\"X\"");
         rig.sim.SetValue(L"/app/ntrip/caster/2/4/msgset", L"\";\"");
       }},
      {"a user item that is no number", [&] { rig.sim.SetValue(L"/app/ntrip/caster/usr/ab/name", L"\"x\""); }},
      {"a stream's output unreadable", [&] { rig.sim.SetValue(L"/par/out/dev/ntrip/1", L"{rtcm3/1004={x}}"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloads the profile so that the damage from one case does not reach the next and each
    // failure has a single cause.
    rig.sim.LoadTree(SimProfileFile("ntrip_caster.xml"));
    rig.sim.ClearFaults();
    c.setUp();
    const Log writes = Run([](CNtrip_CastersPP&) {}, {L""});
    EXPECT_FALSE(pageStayed) << "the sheet ends";
    // Not even the four settings go out, since the page never got a full picture of the receiver.
    EXPECT_TRUE(writes.empty());
  }
}

// For people to look at (QWL_SCREENSHOT_DIR): the caster page, the casters sheet with its
// mountpoint dialog, and the users dialog with its user dialog, on the receiver as read.
TEST_F(CasterPage, EachWindowAsTheUserSeesIt) {
  CNtripPS sheet(rig.receiver, nullptr);
  // The run does not press OK, so this tour of the windows leaves the receiver's settings alone.
  RunSheetPage<CNtrip_CastersPP>(sheet, "CNtripPS", false, [&](CNtrip_CastersPP& page) {
    const QString shots = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
    // Pictures are saved only when the variable is set; the checks below run either way.
    if (!shots.isEmpty()) qwl::testing::SaveScreenshot(sheet.GetWidget(), shots + "/CasterPage.png");
    // The script already driving the outer sheet. The nested dialogs have to be queued on it, each
    // before the click or OnEdit call that opens it.
    qwl::testing::ModalScript& script = *runningScript;
    script.OnDialog("CNtrip_Caster_ConfigPS")
        .Do([&](qwl::Window& casters) {
          auto* caster = FindPage<CNtrip_Caster_ConfigPP>(dynamic_cast<qwl::PropertySheet&>(casters));
          ASSERT_NE(caster, nullptr);
          auto* list = dynamic_cast<qwl::ListCtrl*>(caster->GetDlgItem(IDC_CASTER_LIST));
          ASSERT_NE(list, nullptr);
          list->SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
          // Queued before OnEdit, which returns only after the mountpoint dialog has closed.
          script.OnDialog("CNtrip_Caster_MountpointDlg").End(qwl::IDCANCEL);
          caster->OnEdit();
        })
        .End(qwl::IDCANCEL);
    Click(page, IDC_CASTERS_CASTERS);
    script.OnDialog("CNtrip_Caster_UsersDlg")
        .Do([&](qwl::Window& users) {
          auto* list = dynamic_cast<qwl::ListCtrl*>(users.GetDlgItem(IDC_CASTER_USERS_LIST));
          ASSERT_NE(list, nullptr);
          list->SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
          // On the handheld's narrow screen every control stays inside the dialog.
          script.OnDialog("CNtrip_Caster_UserDlg")
              .Do([](qwl::Window& user) {
                QWidget* form = user.GetWidget();
                user.EnumChildWindows([&](qwl::Window* child) {
                  QWidget* w = child->GetWidget();
                  // A widget's geometry is relative to its parent, so only direct children can be
                  // compared with the form's own rectangle. Controls hidden on purpose are passed
                  // over.
                  if (w && w->parentWidget() == form && w->isVisibleTo(form)) {
                    EXPECT_TRUE(form->rect().contains(w->geometry())) << "control " << child->GetDlgCtrlID();
                  }
                  // Returning true keeps the enumeration going to the next control.
                  return true;
                });
              })
              .End(qwl::IDCANCEL);
          dynamic_cast<CNtrip_Caster_UsersDlg&>(users).OnEdit();
        })
        .End(qwl::IDCANCEL);
    Click(page, IDC_CASTERS_USERS);
  });
  // The sheet was still open when the tour ended and had not closed itself over a failed read.
  EXPECT_TRUE(pageStayed);
}

}  // namespace
}  // namespace tessanlib::testing
