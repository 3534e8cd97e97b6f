// The manual modem selection: the models of a registry built from a table of the test's own
// (placeholder models, one index past its end that gives no model), the choice, and the modem it
// creates and opens through the modem library's test seam.
#include <QTimer>

#include <optional>

#include "connect_rig.h"
#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"
#include "corvelui/ModemManualSelection.h"
#include "support/placeholder_model.h"
#include "support/scripted_modem.h"
#include "support_windows/ui_gap_watch.h"
#include "qwl/tipdlg.h"
#include "sendrel/modemseams.h"
#include "sendrel/registry/modemregistry.h"

namespace corvelui::testing {
namespace {

using ferrox::test::ScriptedModem;

// The table's models, with one more index counted than it holds: GetAt of the last gives null.
class RegistryWithAGap : public corvel::IModemRegistry {
 public:
  explicit RegistryWithAGap(std::span<const corvel::CModemRegistry::ModelRow> rows) : m_registry(rows) {}
  // One more than the wrapped registry holds. With the five models below the count is 6, so a loop
  // over it also asks for index 5, which has no model.
  unsigned GetCount() const override { return m_registry.GetCount() + 1; }
  const corvel::IModem* FindByDescription(
      const std::shared_ptr<const corvel::IDeviceDescription>& description) const override {
    return m_registry.FindByDescription(description);
  }
  const corvel::IModem* FindById(const wchar_t* id) const override { return m_registry.FindById(id); }
  // The index is passed on as it is; the extra one goes past the end of the table and the wrapped
  // registry answers it with null, which the list has to skip.
  const corvel::IModem* GetAt(unsigned index) const override { return m_registry.GetAt(index); }
  std::shared_ptr<corvel::IPropertySet> CreatePortSettings(int receiverPort) const override {
    return m_registry.CreatePortSettings(receiverPort);
  }

 private:
  corvel::CModemRegistry m_registry;
};

// Id order and manufacturer order differ ("|" sorts after letters); case counts.
using ferrox::test::PlaceholderRow;
// Sorting whole ids would put "AlphaX|A" before "Alpha|B", because X comes before the bar. Sorting
// by manufacturer first puts Alpha before AlphaX. The table is also out of order on purpose of the
// check: no row position matches the table's own position by accident for the model chosen below.
constexpr corvel::CModemRegistry::ModelRow kModels[] = {
    PlaceholderRow<L"Zeta|A">(),   PlaceholderRow<L"alpha|A">(), PlaceholderRow<L"Alpha|b">(),
    PlaceholderRow<L"AlphaX|A">(), PlaceholderRow<L"Alpha|B">(),
};

// Replaces the modem library's factory, so that pressing OK creates a ScriptedModem which the test
// can inspect. The factory keeps the last modem in made, while modem is what the dialog hands
// back; a failed attempt leaves the first set and the second null. The open flags are copied when
// the modem is created, so a test has to set them before it presses OK.
class ModemManualSelectionTest : public ConnectDlgTest {
 protected:
  void SetUp() override {
    ConnectDlgTest::SetUp();
    port = pair.SystemPort();
    // Installed after the base SetUp has run, which is why the member is an optional. The lambdas
    // capture this, so the factory must not outlive the fixture.
    seam.emplace(corvel::test::ModemFactory{
        nullptr, nullptr,
        [this](std::shared_ptr<corvel::IPort> p, std::shared_ptr<corvel::IReceiver> r,
               std::shared_ptr<const corvel::IDeviceDescription> d) {
          made = std::make_shared<ScriptedModem>(L"Vendor", L"Model", p, r, d);
          made->openFails = openFails;
          made->openBlocks = openBlocks;
          return made;
        },
        [] { return std::make_shared<const RegistryWithAGap>(kModels); }});
  }

  static CConnectToModemManualPS& Sheet(qwl::Window& w) { return dynamic_cast<CConnectToModemManualPS&>(w); }
  static bool OkEnabled(qwl::Window& w) {
    return Sheet(w).GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK);
  }
  // A tap on a row: it takes the focus and the selection.
  static void Choose(qwl::Window& w, int row) {
    auto& list = Sheet(w).GetModelPage().GetList();
    list.SetItemState(row, qwl::LVIS_FOCUSED, qwl::LVIS_FOCUSED);
    list.SetItemState(row, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  }
  // Sends the command straight to the sheet, so it arrives even while the caption's OK is
  // disabled. The call is synchronous: when it returns, the sheet has finished handling OK and the
  // results can be checked.
  static void PressOk(qwl::Window& w) { w.SendMessage(qwl::WM_COMMAND, qwl::IDOK, 0); }
  // The id of the model the modem was created for, read from the device info in its description.
  static pellard::ustring Uid(const ScriptedModem& modem) {
    pellard::Variant uid;
    modem.description->GetDeviceInfo()->GetValueById(L"UID", &uid);
    return uid.bstrVal();
  }

  std::optional<corvel::test::ScopedModemFactory> seam;
  std::shared_ptr<ScriptedModem> made;
  bool openFails = false, openBlocks = false;
  std::shared_ptr<corvel::IModem> modem;
};

// Capitals sort before small letters, so Alpha/B precedes Alpha/b and alpha comes last, after
// Zeta. Five rows for a count of six show that the index without a model gets no row.
TEST_F(ModemManualSelectionTest, RowsAreOrderedByManufacturerThenModelAndAMissingModelHasNone) {
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemManualPS")
      .Do([](qwl::Window& w) {
        auto& list = Sheet(w).GetModelPage().GetList();
        std::vector<pellard::ustring> rows;
        for (int r = 0; r < list.GetItemCount(); ++r) rows.push_back(list.GetItemText(r, 0) + L"/" + list.GetItemText(r, 1));
        EXPECT_EQ(rows, (std::vector<pellard::ustring>{L"Alpha/B", L"Alpha/b", L"AlphaX/A", L"Zeta/A", L"alpha/A"}));
        EXPECT_FALSE(OkEnabled(w));
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ModemManualSelectionDlg(nullptr, info, port, nullptr, corvel::zqv::DEV_NULL, modem), qwl::IDCANCEL);
  EXPECT_EQ(modem, nullptr);
  // Opening the sheet and cancelling it must not create a modem at all.
  EXPECT_EQ(made, nullptr);
}

TEST_F(ModemManualSelectionTest, TheChosenModelIsCreatedOnThePortAndOpenedAndNoChoiceIsRefused) {
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemManualPS")
      .Do([](qwl::Window& w) {
        // Row 2 of the sorted list is AlphaX/A, but index 2 of the table is "Alpha|b". The id
        // checked after the run therefore shows that the choice follows the row's model and not
        // its position.
        Choose(w, 2);
        EXPECT_TRUE(OkEnabled(w));
        // A tap on empty space leaves no row chosen.
        Sheet(w).GetModelPage().GetList().SetItemState(-1, 0, qwl::LVIS_SELECTED);
        EXPECT_FALSE(OkEnabled(w));
        // OK is sent although it is disabled, which leads to the box asking for a choice. The
        // sheet must stay open, since the next two lines choose again and end it.
        PressOk(w);
        Choose(w, 2);
        PressOk(w);
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"Please choose a modem.");
  ASSERT_EQ(run_ModemManualSelectionDlg(nullptr, info, port, nullptr, corvel::zqv::DEV_NULL, modem), qwl::IDOK);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(modem, made);
  EXPECT_EQ(Uid(*made), L"AlphaX|A");
  EXPECT_EQ(made->port, port);
  EXPECT_TRUE(made->open);
  // The one box is the refusal; the successful attempt adds none.
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

// After the failed open the modem has been closed once, with false, and nothing is handed to the
// caller. The sheet is still there afterwards and needs the script's Cancel to end, hence the
// IDCANCEL result although OK was pressed.
TEST_F(ModemManualSelectionTest, AModelThatDoesNotOpenIsClosedBeforeTheBoxAndTheSheetStays) {
  openFails = true;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemManualPS")
      .Do([&](qwl::Window& w) {
        Choose(w, 0);
        PressOk(w);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->closes, std::vector<bool>{false});
        EXPECT_EQ(modem, nullptr);
      })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"The modem does not answer.");
  EXPECT_EQ(run_ModemManualSelectionDlg(nullptr, info, port, nullptr, corvel::zqv::DEV_NULL, modem), qwl::IDCANCEL);
  EXPECT_EQ(modem, nullptr);
}

TEST_F(ModemManualSelectionTest, AModelWhoseModuleDoesNotAnswerOpensUnderATipWhoseCancelKeepsTheSheet) {
  openBlocks = true;
  const tessanlib::testing::UiGapWatch watch([&] { return env.cursor().depth > 0; });
  // A person's tap on the tip's Cancel once the module is seen waiting.
  QTimer tap;
  QObject::connect(&tap, &QTimer::timeout, [&] {
    // Checked on each tick: made is null until the factory has run, and a cancel sent before the
    // modem is waiting would come too early. The timer can fire during the open only if the event
    // loop keeps running, which is part of what is tested.
    if (made && made->waitingForCancel) pellard::CTipDlg::CancelActive();
  });
  tap.start(1);
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemManualPS")
      .Do([&](qwl::Window& w) {
        Choose(w, 0);
        PressOk(w);
        ASSERT_NE(made, nullptr);
        // One cancel and one reset: the request reaches the modem once and is cleared again, so
        // that it does not carry over to a later use.
        EXPECT_EQ(made->cancels, 1);
        EXPECT_EQ(made->resetCancels, 1);
        EXPECT_EQ(made->closes, std::vector<bool>{false});
        EXPECT_EQ(modem, nullptr);
        EXPECT_TRUE(w.IsWindowVisible()) << "the sheet stays for another choice";
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ModemManualSelectionDlg(nullptr, info, port, nullptr, corvel::zqv::DEV_NULL, modem), qwl::IDCANCEL);
  // Unlike the failed open above, which shows a box, an open that was cancelled must end quietly.
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "a cancel the person made is not told back";
  EXPECT_EQ(watch.Get().blockingWaits, 0) << "the sheet painted while the module was waited for";
  EXPECT_EQ(watch.Get().beatsWithoutCursor, 0);
}

TEST_F(ModemManualSelectionTest, BehindAReceiverThePortPageShowsTheReceiverPortsDefaults) {
  const auto receiver = corvel::IReceiver::CreateInstance(port);
  // The expected defaults come from a separate registry over the same rows. The one used by the
  // dialog forwards CreatePortSettings unchanged, so the two must agree for the same receiver
  // port.
  const auto defaults = corvel::CModemRegistry(kModels).CreatePortSettings(corvel::zqv::DEV_SER_C);
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemManualPS")
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(Sheet(w).SetActivePage(1));
        EXPECT_EQ(Sheet(w).GetPortSettingsPage().GetList().GetItemCount(), static_cast<int>(defaults->GetCount()));
        // Goes back to the model page before choosing, so the port page has been shown but not
        // edited and its defaults should reach the modem as they are.
        Sheet(w).SetActivePage(0);
        Choose(w, 0);
        PressOk(w);
      })
      .EndsByItself();
  ASSERT_EQ(run_ModemManualSelectionDlg(nullptr, info, port, receiver, corvel::zqv::DEV_SER_C, modem), qwl::IDOK);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->receiver, receiver);
  const auto settings = made->description->GetDevicePortSettings();
  ASSERT_NE(settings, nullptr);
  for (const wchar_t* id : {L"port", L"rate"}) {
    SCOPED_TRACE(pellard::ustring(id).toUtf8());
    ASSERT_NE(settings->GetItemById(id), nullptr);
    // Compared as text in one fixed locale, setting by setting. The null check before it stops the
    // test if the modem's settings lack the id.
    EXPECT_EQ(settings->GetItemById(id)->GetValueText(pellard::LCID_EN_US),
              defaults->GetItemById(id)->GetValueText(pellard::LCID_EN_US));
  }
}

}  // namespace
}  // namespace corvelui::testing
