// An NTRIP server's output dialog on a receiver over a pty, with a catalog of two message sets:
// the set a list equals, "None", a set taking the period for the messages it leaves open, the
// period as typed, and what OK and Cancel give back.
#include <qwl/combobox.h>

#include "message_of.h"
#include "qwl/harness/modal_script.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/Ntrip_Server_OutputDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ntrip;
using corvel::zqv::MSG;
using ferrox::test::M;
using qwl::testing::DialogStep;

class ServerOutput : public SettingsPageTest {
 protected:
  // A period of 0 leaves the message to the dialog's period, while the others are fixed: with a
  // period of 2 the first set reads 1004(2),1006(10).
  ServerOutput()
      : catalog({{false, L"RTCM 3 base", {M(L"rtcm3/1004", 0), M(L"rtcm3/1006", 10)}, {}},
                 {false, L"NMEA position", {M(L"nmea/GGA", 1)}, {}}}) {}

  // boxes is how many message boxes the steps will raise; each is answered with OK. The dialog
  // works on messages through a pointer, so the tests look there for what it gave back.
  int Run(const std::function<void(DialogStep&)>& steps, int boxes = 0) {
    qwl::testing::ModalScript script(env.boxes());
    steps(script.OnDialog("CNtrip_Server_OutputDlg"));
    for (int i = 0; i < boxes; ++i) script.OnMessageBox(qwl::IDOK);
    CNtrip_Server_OutputDlg dialog(rig.receiver, nullptr, &messages, &catalog);
    return static_cast<int>(dialog.DoModal());
  }
  static qwl::ComboBox& Sets(qwl::Window& dialog) {
    return *dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(IDC_NTRIP_OUTPUT_SET));
  }
  static std::vector<std::wstring> Entries(qwl::Window& dialog) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < Sets(dialog).GetCount(); ++i) texts.push_back(Sets(dialog).GetLBText(i));
    return texts;
  }
  static bool PeriodShown(qwl::Window& dialog) { return dialog.GetDlgItem(IDC_NTRIP_OUTPUT_PERIOD)->IsWindowVisible(); }
  static std::wstring Description(qwl::Window& dialog) { return dialog.GetDlgItemText(IDC_NTRIP_OUTPUT_DESCR); }

  CPredefinedMessageSets catalog;
  // Equals the first set with its open period filled by 2, as 1006 has the fixed 10.
  std::vector<MSG> messages{M(L"rtcm3/1004", 2), M(L"rtcm3/1006", 10)};
};

TEST_F(ServerOutput, AListEqualToASetSelectsItWithItsPeriod) {
  Run([&](DialogStep& step) {
    step.Do([&](qwl::Window& dialog) {
          EXPECT_EQ(Sets(dialog).GetLBText(Sets(dialog).GetCurSel()), L"RTCM 3 base");
          EXPECT_EQ(Entries(dialog), (std::vector<std::wstring>{L"None", L"RTCM 3 base", L"NMEA position"}))
              << "no User Defined";
          // The period shows because rtcm3/1004 leaves its own open.
          EXPECT_TRUE(PeriodShown(dialog));
          EXPECT_EQ(Description(dialog), L"RTCM 3.0;1004(2),1006(10)");
        })
        .Click(qwl::IDCANCEL);
  });
}

TEST_F(ServerOutput, NoneEmptiesTheListAndASetThenTakesOneSecondForItsOpenPeriods) {
  EXPECT_EQ(Run([&](DialogStep& step) {
              step.PickCombo(IDC_NTRIP_OUTPUT_SET, 0)
                  .Do([&](qwl::Window& dialog) {
                    // The semicolon parts the format from the messages; with no messages both
                    // sides are empty.
                    EXPECT_EQ(Description(dialog), L";");
                    EXPECT_FALSE(PeriodShown(dialog));
                    EXPECT_EQ(Entries(dialog)[1], L"RTCM 3 base");
                  })
                  .PickCombo(IDC_NTRIP_OUTPUT_SET, 1)
                  .Do([&](qwl::Window& dialog) {
                    EXPECT_TRUE(PeriodShown(dialog));
                    // None has emptied the list, and with it the earlier 2 for 1004, so the open
                    // period starts at 1; 1006 keeps its 10.
                    EXPECT_EQ(Description(dialog), L"RTCM 3.0;1004(1),1006(10)");
                  })
                  .Click(qwl::IDOK);
            }),
            qwl::IDOK);
  // Both picks happened in one dialog, so just the last one reaches messages.
  EXPECT_EQ(messages, (std::vector<MSG>{M(L"rtcm3/1004", 1), M(L"rtcm3/1006", 10)}));
}

TEST_F(ServerOutput, ThePeriodFollowsTheTypingAndOkRefusesItOutsideADay) {
  // Copied before the run, because the dialog has a pointer to messages itself.
  const std::vector<MSG> before = messages;
  EXPECT_EQ(Run(
                [&](DialogStep& step) {
                  // Text that is no number counts as 0 in the description at once, with no box;
                  // the range is checked only at OK.
                  step.SetText(IDC_NTRIP_OUTPUT_PERIOD, L"abc")
                      .Do([&](qwl::Window& dialog) { EXPECT_EQ(Description(dialog), L"RTCM 3.0;1004(0),1006(10)"); })
                      .SetText(IDC_NTRIP_OUTPUT_PERIOD, L"86401")
                      .Click(qwl::IDOK)
                      .Do([&](qwl::Window& dialog) { EXPECT_EQ(Description(dialog), L"RTCM 3.0;1004(86401),1006(10)"); })
                      .Click(qwl::IDCANCEL);
                },
                1),
            qwl::IDCANCEL);
  EXPECT_EQ(messages, before) << "Cancel gives nothing back";
  // One box for the two periods typed: abc raised none, as it was replaced before OK.
  EXPECT_EQ(BoxesWith(L"86400"), 1);
}

}  // namespace
}  // namespace tessanlib::testing
