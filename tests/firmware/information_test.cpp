// The firmware wizard's information page over the pty to the simulated receiver, opened on a
// record the test fills: which rows each target lists, the "Original Value" row, the inertial
// unit tables, and when the page is skipped.
#include "firmware_rig.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "support/scripted_modem.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"
#include "tessanlib/receiver/UpdateFirmwareWizard.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::firmware;
using qwl::testing::ModalScript;
namespace zqv = corvel::zqv;

// SetActivePage, GetPage and GetActiveIndex all take or return this index, so it has to match the
// page's position in the wizard's sheet.
constexpr int kInformationPage = 1;

// Rows is the shared driver of the table tests: it opens the wizard, reads the table from inside
// the dialog and cancels. The radio test scripts its own run because it also has to press Next.
class FirmwareInformation : public FirmwareTest {
 protected:
  FirmwareInformation() { Direct(); }

  // The names of the rows the page lists for the target, and the page shown afterwards.
  std::vector<std::wstring> Rows(std::int32_t target, bool loading, int* shown = nullptr) {
    std::vector<std::wstring> names;
    // DoModal returns only when the dialog has closed, so the whole script is set up beforehand
    // and the step below runs from within DoModal.
    ModalScript script(env.boxes());
    CUpdateFirmwareWizard wizard(rig.port, nullptr, zqv::DEV_NULL, nullptr);
    script.OnDialog("CUpdateFirmwareWizard")
        .Do([&](qwl::Window&) {
          auto& d = wizard.Data();
          // With loading false the record gets neither a loading receiver nor a modem, which is
          // the state that makes the wizard skip the page.
          if (loading) {
            d.pLoadingReceiver = corvel::IReceiver::CreateInstance(rig.port);
            d.pLoadingReceiver->Open(nullptr, {});
          }
          d.eTarget = target;
          // The record is complete before this call, because the page decides on activation
          // whether it shows and what it lists.
          wizard.SetActivePage(kInformationPage);
          if (shown) *shown = wizard.GetActiveIndex();
          // The page is fetched by its index, not as the active page, so its rows are read even
          // when the wizard has skipped it.
          auto* page = dynamic_cast<CUpdateFirmware_InformationPP*>(wizard.GetPage(kInformationPage));
          for (const auto& row : page->GetRows()) {
            const std::wstring name = info::CellText(row.name);
            const std::wstring value = info::CellText(row.value);
            // A row with a value becomes one text, so the cells "Model" and "MBS" give
            // "Model=MBS". A heading keeps just its name, and a blank row becomes an empty string.
            names.push_back(value.empty() ? name : name + L"=" + value);
          }
        })
        .End(qwl::IDCANCEL);
    wizard.DoModal();
    EXPECT_EQ(script.Remaining(), 0u);
    return names;
  }
};

TEST_F(FirmwareInformation, TheReceiverTableShowsTheOriginalModelWhenTheBoardIdDiffers) {
  // The two values disagree on purpose: the board text "MBS_2.1" leads to the row "Model=MBS", and
  // the differing model "KX_MAIN" moves to the "Original Value" row.
  rig.sim.SetValue(L"/par/rcv/model", L"KX_MAIN");
  rig.sim.SetValue(L"/par/rcv/ver/board", L"MBS_2.1");
  const auto rows = Rows(Receiver, true);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], L"Target Device=Receiver");
  EXPECT_EQ(rows[1], L"") << "the blank row";
  EXPECT_EQ(rows[2], L"Receiver");
  // rfind with position 0 matches only at the start of the text, so this finds the first row named
  // "Model" without fixing its place in the table.
  const auto model = std::find_if(rows.begin(), rows.end(), [](const std::wstring& r) { return r.rfind(L"Model=", 0) == 0; });
  ASSERT_NE(model, rows.end()) << ::testing::PrintToString(rows);
  EXPECT_EQ(*model, L"Model=MBS");
  ASSERT_NE(model + 1, rows.end());
  EXPECT_EQ(*(model + 1), L"Original Value=KX_MAIN");
}

TEST_F(FirmwareInformation, TheControllerBoardAndAModemlessPeripheryListOnlyTheTarget) {
  // The whole vector is compared, so one additional row would fail the test even with a loading
  // receiver in the record.
  EXPECT_EQ(Rows(MC_CB, true), (std::vector<std::wstring>{L"Target Device=MC Controller Board"}));
  EXPECT_EQ(Rows(Periphery, true), (std::vector<std::wstring>{L"Target Device=Peripheral Device"}));
}

TEST_F(FirmwareInformation, OnlyAFittedUnitGivesThePerUnitTable) {
  rig.sim.RemoveValue(L"/par/mc");
  rig.sim.SetValue(L"/par/mc/dozer/frame/imu/pcb_revision", L"1");
  rig.sim.SetValue(L"/par/mc/dozer/frame/imu/fw_revision", L"7");
  const auto perUnit = Rows(MC_IMU, true);
  EXPECT_NE(std::find(perUnit.begin(), perUnit.end(), L"Frame=7"), perUnit.end());
  EXPECT_EQ(std::find(perUnit.begin(), perUnit.end(), L"Blade=7"), perUnit.end()) << "absent units are left out";

  // A board revision of 0 counts as not fitted, although the frame's firmware revision 7 is still
  // set. The page then turns to the values directly under dozer/imu and lists "Firmware Version=3"
  // instead of a row per unit.
  rig.sim.SetValue(L"/par/mc/dozer/frame/imu/pcb_revision", L"0");
  rig.sim.SetValue(L"/par/mc/dozer/imu/fw_revision", L"3");
  rig.sim.SetValue(L"/par/mc/dozer/imu/pcb_revision", L"2");
  const auto single = Rows(MC_IMU, true);
  EXPECT_NE(std::find(single.begin(), single.end(), L"Firmware Version=3"), single.end());
  EXPECT_EQ(std::find(single.begin(), single.end(), L"Frame=7"), single.end());
}

// A Quessa radio is loaded at 9600 baud: a slower radio gets that rate written through the
// settings exchange first, and Next goes on only once the exchange has ended with OK.
TEST_F(FirmwareInformation, AQuessaRadioGetsItsLoadingRateWrittenBeforeNextGoesOn) {
  struct Case {
    const char* what;
    int rate;
    std::optional<std::uint32_t> writeError;
    // The number of settings writes expected from the radio. It also decides whether a second
    // exchange dialog is scripted.
    std::size_t writes;
    bool goesOn;
  };
  const Case cases[] = {
      {"at 4800", 4800, std::nullopt, 1, true},
      {"already at 9600", 9600, std::nullopt, 0, true},
      {"the write fails", 4800, 31, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto radio = std::make_shared<ferrox::test::ScriptedModem>(L"Orvanta", L"Quessa_SURV", rig.port);
    auto set = std::make_shared<corvel::CPropertySet>();
    set->Add(std::make_shared<corvel::CProperty>(L"Baud Rate, baud", 0, pellard::VT_I4, 0, 0, pellard::Variant(c.rate)));
    radio->parameters = set;
    ModalScript script(env.boxes());
    CUpdateFirmwareWizard wizard(rig.port, nullptr, zqv::DEV_NULL, nullptr);
    script.OnDialog("CUpdateFirmwareWizard")
        .Do([&](qwl::Window&) {
          auto& d = wizard.Data();
          d.eTarget = Periphery;
          d.pModem = radio;
          wizard.SetActivePage(kInformationPage);
          // A failed ASSERT leaves only this step, not the test; the dialog is still cancelled by
          // the script afterwards.
          ASSERT_EQ(wizard.GetActiveIndex(), kInformationPage);
          EXPECT_EQ(radio->reads, 1) << "the page lists what the radio's settings say";
          // The error is set only now, after the page has done its read, so that it hits the write
          // started by Next and not the listing.
          radio->exchangeError = c.writeError;
          wizard.PressButton(qwl::PSBTN_NEXT);
          EXPECT_EQ(wizard.GetActiveIndex() != kInformationPage, c.goesOn);
        })
        .End(qwl::IDCANCEL);
    // Exchanges are scripted in the order they open: the read on activation comes first, and the
    // write follows only for a radio that is not yet at 9600.
    script.OnDialog("CModemSettingsXchgDlg").EndsByItself();  // the read
    if (c.writes) script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
    if (c.writeError) script.OnMessageBox(qwl::IDOK, L"");
    wizard.DoModal();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(static_cast<std::size_t>(radio->writes), c.writes);
    // What was written is examined only for a successful write; in the failing case the count
    // above is the whole check.
    if (c.writes && !c.writeError) {
      ASSERT_EQ(radio->written.size(), 1u);
      EXPECT_NE(radio->written[0].find(L"9600"), std::wstring::npos) << radio->written[0].toUtf8();
    }
    env.boxes().Clear();
  }
}

TEST_F(FirmwareInformation, WithoutLoadingReceiverOrModemThePageIsSkipped) {
  int shown = -1;
  // The rows are of no interest here. The start value -1 differs from the page's index too, so it
  // is the check of the script's remainder in Rows that shows the step has run.
  Rows(Receiver, false, &shown);
  EXPECT_NE(shown, kInformationPage);
}

}  // namespace
}  // namespace tessanlib::testing
