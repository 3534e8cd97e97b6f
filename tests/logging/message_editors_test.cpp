// The one-message and bulk schedule editors through their launchers, driven like a user: what
// they show, what OK gives back, the values that keep them open, and Cancel.
#include <cmath>

#include "qwl/harness/fixtures.h"
#include "support/data_folder.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/logging/RcvMessagesDlg.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using corvel::zqv::MSG;
using corvel::zqv::MSG_SCHEDULE;
using qwl::testing::ModalScript;

// Control ids of the two editors, which share them. The first four are the flag boxes: ticking
// kOutOnAdd alone gives 0x4, and kChange with kFixFl gives 0x82.
constexpr int kOut = 3174, kChange = 3175, kOutOnAdd = 3176, kFixFl = 3180;
constexpr int kPeriod = 3079, kPhase = 3207, kMessageEditorsCount = 3081;

class MessageEditors : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  // A member, so the data folder is in place before a dialog opens and stays until the test ends.
  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

TEST_F(MessageEditors, OneMessageShowsItsNameWithTheDescriptionAndClearsFlagsAboveSevenOnOk) {
  // 0x1F3 has bit 8 set, beyond the eight flags the editor keeps: 0x1F3 & 0xFF = 0xF3 comes back.
  // Period, phase and count return unchanged.
  MSG message(L"wyn/RT", MSG_SCHEDULE(2.5f, 0.5f, 3, 0x1F3));
  ModalScript script(env.boxes());
  script.OnDialog("CRcvMessageDlg")
      .Do([](qwl::Window& d) {
        EXPECT_EQ(d.GetDlgItemText(3077), L"wyn/RT (Receiver time)");
        EXPECT_EQ(d.GetDlgItemText(kPeriod), L"2.5");
        EXPECT_EQ(d.GetDlgItemText(kMessageEditorsCount), L"3");
        EXPECT_EQ(d.IsDlgButtonChecked(kOut), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(kChange), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(kOutOnAdd), 0u);
        EXPECT_EQ(d.IsDlgButtonChecked(kFixFl), 1u);
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_RcvMessageDlg(rig.receiver, nullptr, message), qwl::IDOK);
  EXPECT_EQ(message.name, L"wyn/RT");
  EXPECT_EQ(message.schedule, MSG_SCHEDULE(2.5f, 0.5f, 3, 0xF3));
}

TEST_F(MessageEditors, OneMessageTakesTheEditsAndCancelLeavesTheMessage) {
  MSG message(L"nmea/XYZ", MSG_SCHEDULE(1, 0, 0, 0));
  {
    ModalScript script(env.boxes());
    script.OnDialog("CRcvMessageDlg")
        .Do([](qwl::Window& d) { EXPECT_EQ(d.GetDlgItemText(3077), L"nmea/XYZ") << "no description: the name"; })
        .SetText(kPeriod, L"90000")
        .SetText(kPhase, L"0.25")
        .SetText(kMessageEditorsCount, L"-256")
        .Click(kOutOnAdd)
        .Command(qwl::IDOK)
        .EndsByItself();
    EXPECT_EQ(run_RcvMessageDlg(rig.receiver, nullptr, message), qwl::IDOK);
  }
  EXPECT_EQ(message.schedule, MSG_SCHEDULE(90000.0f, 0.25f, -256, 0x4));
  const MSG before = message;
  // The edits are made before Cancel, so the comparison with the copy shows that they stay in the
  // dialog and never reach the message.
  ModalScript script(env.boxes());
  script.OnDialog("CRcvMessageDlg").SetText(kPeriod, L"7").Click(kOut).End(qwl::IDCANCEL);
  EXPECT_EQ(run_RcvMessageDlg(rig.receiver, nullptr, message), qwl::IDCANCEL);
  EXPECT_EQ(message, before);
}

struct BadValue {
  const char* name;
  int id;
  const wchar_t* text;
};
// Each value lies just past one limit, so the accepted ranges are a period up to 90000, a phase
// not below 0 and a count from -256 to 32767.
const BadValue kBadValues[] = {
    {"PeriodAboveNinetyThousand", kPeriod, L"90000.5"},
    {"NegativePhase", kPhase, L"-0.5"},
    {"CountBelowMinus256", kMessageEditorsCount, L"-257"},
    {"CountAbove32767", kMessageEditorsCount, L"32768"},
};

class MessageEditorValues : public MessageEditors, public ::testing::WithParamInterface<BadValue> {};

TEST_P(MessageEditorValues, KeepBothDialogsOpenOnOk) {
  const BadValue& bad = GetParam();
  MSG message(L"wyn/RT", MSG_SCHEDULE(1, 0, 0, 0));
  MSG_SCHEDULE bulk(1, 0, 0, 0);
  ModalScript script(env.boxes());
  // Every dialog is paired with one message box, the refusal. No part is ticked in the bulk
  // editor, yet OK must refuse there too: the range check covers fields whose part is not
  // selected.
  for (const char* dialog : {"CRcvMessageDlg", "CRcvMessagesDlg"}) {
    script.OnDialog(dialog)
        .SetText(bad.id, bad.text)
        .Command(qwl::IDOK)
        .Do([](qwl::Window& d) { EXPECT_TRUE(d.IsWindow()) << "still open"; })
        .End(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDOK);
  }
  EXPECT_EQ(run_RcvMessageDlg(rig.receiver, nullptr, message), qwl::IDCANCEL);
  EXPECT_EQ(run_RcvMessagesDlg(rig.receiver, nullptr, bulk), qwl::IDCANCEL);
  EXPECT_EQ(message.schedule, MSG_SCHEDULE(1, 0, 0, 0));
  EXPECT_EQ(bulk, MSG_SCHEDULE(1, 0, 0, 0));
  // Nothing left in the script means that both dialogs opened and both refusals were shown.
  EXPECT_EQ(script.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageEditorValues, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageEditors, BulkWithNothingTickedChangesNothing) {
  MSG_SCHEDULE schedule(5, 1, 2, 0x10);
  ModalScript script(env.boxes());
  script.OnDialog("CRcvMessagesDlg")
      .Do([](qwl::Window& d) {
        EXPECT_EQ(d.GetDlgItemText(kPeriod), L"1") << "the schedule passed in is not shown";
        for (const int id : {kPeriod, kPhase, kMessageEditorsCount, kOut, kFixFl}) {
          EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        }
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_RcvMessagesDlg(rig.receiver, nullptr, schedule), qwl::IDOK);
  // NaN marks a period or phase to leave alone. It is unequal even to itself, so the whole
  // schedule cannot be compared with == here.
  EXPECT_TRUE(std::isnan(schedule.period));
  EXPECT_TRUE(std::isnan(schedule.phase));
  // Count and flags use 0x80000000 as their "leave alone" mark. Count is signed, where this is the
  // lowest value and far outside the accepted range, hence the cast for the comparison.
  EXPECT_EQ(static_cast<unsigned>(schedule.count), 0x80000000u);
  EXPECT_EQ(schedule.flags, 0x80000000u);
}

TEST_F(MessageEditors, BulkGivesOnlyTheTickedParts) {
  MSG_SCHEDULE schedule;
  ModalScript script(env.boxes());
  script.OnDialog("CRcvMessagesDlg")
      .Click(3289)
      .Click(3290)
      .Do([](qwl::Window& d) {
        EXPECT_TRUE(d.GetDlgItem(kMessageEditorsCount)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(kPeriod)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(kFixFl)->IsWindowEnabled());
      })
      .SetText(kMessageEditorsCount, L"12")
      .Click(kChange)
      .Click(kFixFl)
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_RcvMessagesDlg(rig.receiver, nullptr, schedule), qwl::IDOK);
  EXPECT_TRUE(std::isnan(schedule.period));
  EXPECT_TRUE(std::isnan(schedule.phase));
  EXPECT_EQ(schedule.count, 12);
  // The flags start unticked, so the result is just the two clicked: 0x02 + 0x80 = 0x82. The
  // "leave alone" bit must be gone, or the caller would take the flags as not chosen.
  EXPECT_EQ(schedule.flags, 0x82u);
}

}  // namespace
}  // namespace tessanlib::testing
