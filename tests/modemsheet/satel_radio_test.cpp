// The modem sheet on the real SATELLINE-3AS driver against the simulated Satel radio over a pty:
// the Settings page shows the radio's list as read through the bytes, and the factory reset on
// the Functions page ends the sheet with the request to reconnect.
#include <exception>
#include <functional>
#include <thread>

#include <QAbstractButton>

#include "modem_sheet_rig.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/input.h"
#include "qwl/harness/services.h"
#include "qwl/combobox.h"
#include "qwl/listctrl.h"
#include <map>
#include "simulator/lib/modems/modemfault.h"
#include "support_sim/satel_rig.h"
#include "tessanlib/Launchers.h"

namespace tessanlib::testing {
namespace {

void SatelRadioTap(qwl::Window& window, int id) {
  auto* button = qobject_cast<QAbstractButton*>(window.GetDlgItem(id)->GetWidget());
  ASSERT_NE(button, nullptr);
  button->click();
}

class SatelSheet : public ::testing::Test {
 protected:
  // Opening and closing wait without a bound, which the UI thread may not: they run on a thread
  // of their own, as the program runs them on a worker.
  SatelSheet() {
    rig.clock->Idle([&] { OffTheUiThread([&] { rig.satel->Open(); }); });
  }
  ~SatelSheet() override {
    rig.clock->Idle([&] {
      OffTheUiThread([&] {
        if (rig.satel->GetState() != corvel::IModem::STATE_CLOSED) rig.satel->Close(false);
      });
    });
  }
  int RunSheet() {
    int result = -1;
    rig.clock->Idle([&] { result = run_UniversalModemPS(rig.satel, nullptr, nullptr); });
    return result;
  }

  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  ferrox::test::SatelRig rig{{}, {}, false};
};

TEST_F(SatelSheet, TheSettingsPageShowsTheRadiosList) {
  std::vector<std::wstring> values;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* page = dynamic_cast<CUniversalModem_SettingsPP*>(sheet.GetPage(1));
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    values = ListValues(*page, IDC_SETTINGS_LIST);
    const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) qwl::testing::SaveScreenshot(sheet.GetWidget(), dir + "/satel-settings.png");
    SatelRadioTap(sheet, qwl::IDCANCEL);
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  EXPECT_EQ(RunSheet(), qwl::IDCANCEL);
  EXPECT_NE(std::find(values.begin(), values.end(), L"SATELLINE-3AS"), values.end());
  EXPECT_NE(std::find(values.begin(), values.end(), L"V3.59"), values.end());
  EXPECT_NE(std::find(values.begin(), values.end(), L"438.12500"), values.end());
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(SatelSheet, AFactoryResetEndsTheSheetWithAReconnect) {
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* page = dynamic_cast<CUniversalModem_FunctionsPP*>(sheet.GetPage(2));
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    auto* combo = static_cast<qwl::ComboBox*>(page->GetDlgItem(IDC_FUNCTIONS_LIST));
    int reset = -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
      if (combo->GetLBText(i) == L"FactoryReset") reset = i;
    }
    ASSERT_GE(reset, 0);
    qwl::testing::PickCombo(*page, IDC_FUNCTIONS_LIST, reset);
    SatelRadioTap(*page, IDC_FUNCTIONS_EXECUTE);
  }).EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"has completed");
  script.OnMessageBox(qwl::IDOK, L"The modem has to be rebooted.");
  EXPECT_EQ(RunSheet(), 4);
  EXPECT_NE(rig.modem.Wire().Received().find("SL*R>"), std::string::npos);
  EXPECT_EQ(script.Remaining(), 0u);
}

// The radio falls off the line while the sheet is open; Read: one reply time (the first query's
// five tries), the escape that finds nobody, one box that says so (25.7 s before, the other lists
// and a second identify first), and the sheet ends with the request to disconnect, so the loss
// is not said again.
TEST_F(SatelSheet, ARadioGoneFromTheLineIsSaidOnceWhenTheSettingsAreRead) {
  std::uint64_t took = 0;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* settings = PageOf<CUniversalModem_SettingsPP>(sheet);
    ASSERT_NE(settings, nullptr);
    sheet.SetActivePage(settings);
    std::string error;
    rig.modem.Wire().SetFaults({*ferrox::sim::ParseModemFault("drop", error)});
    const std::uint64_t start = pellard::NowMs();
    SatelRadioTap(*settings, IDC_SETTINGS_READ);
    took = pellard::NowMs() - start;
    EXPECT_NE(sheet.GetModalResult(), -1) << "the sheet ends by itself";
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"does not answer");
  EXPECT_EQ(RunSheet(), 3);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_LE(took, 16000u);
}

// Runs the named function on the Functions page of the open sheet.
void RunFunction(CUniversalModemPS& sheet, const wchar_t* name) {
  auto* page = PageOf<CUniversalModem_FunctionsPP>(sheet);
  ASSERT_NE(page, nullptr);
  sheet.SetActivePage(page);
  auto* combo = static_cast<qwl::ComboBox*>(page->GetDlgItem(IDC_FUNCTIONS_LIST));
  int index = -1;
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (combo->GetLBText(i) == name) index = i;
  }
  ASSERT_GE(index, 0) << "no function";
  qwl::testing::PickCombo(*page, IDC_FUNCTIONS_LIST, index);
  SatelRadioTap(*page, IDC_FUNCTIONS_EXECUTE);
}

TEST_F(SatelSheet, TheRowsAFunctionChangesAreReadAgain) {
  std::vector<std::wstring> before;
  std::vector<std::wstring> after;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* settings = PageOf<CUniversalModem_SettingsPP>(sheet);
    ASSERT_NE(settings, nullptr);
    sheet.SetActivePage(settings);
    before = ListValues(*settings, IDC_SETTINGS_LIST);
    RunFunction(sheet, L"DeleteAllChannels");
    sheet.SetActivePage(settings);
    after = ListValues(*settings, IDC_SETTINGS_LIST);
    const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) qwl::testing::SaveScreenshot(sheet.GetWidget(), dir + "/satel-after-delete.png");
    SatelRadioTap(sheet, qwl::IDCANCEL);
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"has completed");
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  EXPECT_EQ(RunSheet(), qwl::IDCANCEL);
  EXPECT_TRUE(rig.Radio().Channels().empty());
  // The radio keeps its frequency with an empty list: the row still shows it, now as a free value.
  const auto frequency = std::find(before.begin(), before.end(), L"438.12500");
  ASSERT_NE(frequency, before.end());
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[static_cast<std::size_t>(frequency - before.begin())], L"438.125");
  after[static_cast<std::size_t>(frequency - before.begin())] = *frequency;
  EXPECT_EQ(after, before) << "every other row as before";
  EXPECT_EQ(script.Remaining(), 0u);
}

// The settings list's rows: the label and the shown value of each.
std::map<std::wstring, std::wstring> Rows(qwl::Window& page) {
  auto* list = dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(IDC_SETTINGS_LIST));
  std::map<std::wstring, std::wstring> rows;
  for (int r = 0; list && r < list->GetItemCount(); ++r) rows[list->GetItemText(r, 0)] = list->GetItemText(r, 1);
  return rows;
}

std::shared_ptr<corvel::IProperty> RowProperty(qwl::Window& page, const wchar_t* label) {
  auto* list = dynamic_cast<CPropertyListCtrl*>(page.GetDlgItem(IDC_SETTINGS_LIST));
  for (int r = 0; list && r < list->GetItemCount(); ++r) {
    if (list->GetItemText(r, 0) == label) return list->GetItemProperty(r, 1);
  }
  return nullptr;
}

// Settings the radio does not give, answers with an error, or refuses to take: none is shown as a
// value it does not hold, and each row says what happened.
TEST(SatelSheetFailures, UnreadAndRefusedSettingsAreSaid) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  std::vector<ferrox::sim::ModemFault> faults;
  for (const char* text : {"silence@SL&W", "error@SL!I"}) {
    std::string error;
    faults.push_back(*ferrox::sim::ParseModemFault(text, error));
  }
  // The radio reports its power but takes no setting of it.
  std::string profile = ferrox::test::Profile();
  const std::string list = "\"reportOnly\": [";
  profile.insert(profile.find(list) + list.size(), "\"SL@P\", ");
  ferrox::test::SatelRig rig(profile, faults, false);
  rig.clock->Idle([&] { OffTheUiThread([&] { rig.satel->Open(); }); });
  std::map<std::wstring, std::wstring> read;
  std::map<std::wstring, std::wstring> afterWrite;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* settings = PageOf<CUniversalModem_SettingsPP>(sheet);
    ASSERT_NE(settings, nullptr);
    sheet.SetActivePage(settings);
    read = Rows(*settings);
    auto power = RowProperty(*settings, L"Power, mW");
    ASSERT_NE(power, nullptr);
    ASSERT_TRUE(power->SetValue(pellard::Variant::Int(1000), pellard::LCID_EN_US));
    SatelRadioTap(*settings, IDC_SETTINGS_WRITE);
    afterWrite = Rows(*settings);
    const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) qwl::testing::SaveScreenshot(sheet.GetWidget(), dir + "/satel-refused-write.png");
    SatelRadioTap(sheet, qwl::IDCANCEL);
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"ERROR");
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  int result = -1;
  rig.clock->Idle([&] { result = run_UniversalModemPS(rig.satel, nullptr, nullptr); });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(read[L"Spacing, kHz"], L"(not read: no answer)");
  EXPECT_EQ(read[L"Net ID, hex"], L"(not read: ERROR)");
  EXPECT_EQ(read[L"Power, mW"], L"500");
  EXPECT_EQ(afterWrite[L"Power, mW"], L"500 (not written, the device refused it: ERROR)")
      << "what the radio holds, and that it refused the new value";
  EXPECT_EQ(script.Remaining(), 0u);
  rig.clock->Idle([&] { OffTheUiThread([&] { rig.satel->Close(false); }); });
}

}  // namespace
}  // namespace tessanlib::testing
