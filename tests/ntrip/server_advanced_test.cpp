// An NTRIP server's advanced dialog, offscreen: the ports it offers by name and in text order,
// what OK gives back (the description within its limit, "Ntrip A" for no choice), and that
// Cancel gives back nothing.
#include <gtest/gtest.h>
#include <qwl/combobox.h>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/Ntrip_Server_AdvancedDlg.h"

namespace {

using namespace tessanlib::ntrip;
using corvel::zqv::EDev;
using qwl::testing::ModalScript;

// The dialog gets pointers to these fields, so what OK gives back lands in the fixture, and a test
// reads it from port and description after Run. A second Run in the same test starts from what the
// first one left.
class ServerAdvanced : public ::testing::Test {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }

  // Runs the dialog with the script's steps for it; the dialog's result.
  int Run(const std::function<void(qwl::testing::DialogStep&)>& steps) {
    ModalScript script(env.boxes());
    // The steps are queued before DoModal, which returns only when the dialog has closed, so they
    // have to end with a click that closes it.
    steps(script.OnDialog("CNtrip_Server_AdvancedDlg"));
    CNtrip_Server_AdvancedDlg dialog(nullptr, &port, &description, &ports);
    return static_cast<int>(dialog.DoModal());
  }
  static qwl::ComboBox& Ports(qwl::Window& dialog) {
    return *dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(IDC_NTRIP_SERVER_PORT));
  }

  qwl::testing::WindowTestEnv env;
  std::vector<EDev> ports{corvel::zqv::DEV_NTRIP_A, corvel::zqv::DEV_SER_B};
  // Serial B is not the first in ports, so a selection that fell back to the first entry would
  // show.
  EDev port = corvel::zqv::DEV_SER_B;
  pellard::ustring description = L"Base on the roof";
};

TEST_F(ServerAdvanced, ThePortsShowByNameSortedWithTheCurrentOneChosen) {
  std::vector<std::wstring> texts;
  Run([&](qwl::testing::DialogStep& step) {
    step.Do([&](qwl::Window& dialog) {
          qwl::ComboBox& combo = Ports(dialog);
          for (int i = 0; i < combo.GetCount(); ++i) texts.push_back(combo.GetLBText(i));
          // The item data holds the EDev, so the choice is recognised by port wherever sorting put
          // its entry.
          EXPECT_EQ(static_cast<EDev>(combo.GetItemData(combo.GetCurSel())), corvel::zqv::DEV_SER_B);
          EXPECT_EQ(dialog.GetDlgItemText(IDC_NTRIP_SERVER_DESCR), L"Base on the roof");
        })
        .Click(qwl::IDCANCEL);
  });
  EXPECT_EQ(texts, (std::vector<std::wstring>{corvel::zqv::DevToName(corvel::zqv::DEV_NTRIP_A),
                                              corvel::zqv::DevToName(corvel::zqv::DEV_SER_B)}));
}

TEST_F(ServerAdvanced, OkGivesBackThePortAndTheDescriptionWithinItsLimit) {
  EXPECT_EQ(Run([&](qwl::testing::DialogStep& step) {
              step.Do([&](qwl::Window& dialog) { EXPECT_TRUE(SelectComboItemByData(Ports(dialog), corvel::zqv::DEV_NTRIP_A)); })
                  .SetText(IDC_NTRIP_SERVER_DESCR, std::wstring(129, L'x'))
                  .Click(qwl::IDOK);
            }),
            qwl::IDOK);
  EXPECT_EQ(port, corvel::zqv::DEV_NTRIP_A);
  // 129 characters are set and 128 come back: the one too many is cut off and the OK still goes
  // through.
  EXPECT_EQ(description, std::wstring(128, L'x')) << "the edit takes no more than 128 characters";
}

TEST_F(ServerAdvanced, NothingChosenIsNtripAAndCancelGivesNothingBack) {
  Run([&](qwl::testing::DialogStep& step) {
    step.SetText(IDC_NTRIP_SERVER_DESCR, L"changed").Click(qwl::IDCANCEL);
  });
  EXPECT_EQ(port, corvel::zqv::DEV_SER_B);
  EXPECT_EQ(description, L"Base on the roof");
  // port is still Serial B here, since the Cancel before changed nothing, so the Ntrip A found at
  // the end can only come from the cleared selection.
  Run([&](qwl::testing::DialogStep& step) {
    step.Do([&](qwl::Window& dialog) { Ports(dialog).SetCurSel(-1); }).Click(qwl::IDOK);
  });
  EXPECT_EQ(port, corvel::zqv::DEV_NTRIP_A);
}

}  // namespace
