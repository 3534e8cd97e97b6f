// "Cell Modem" on a radio that carries no cellular module: the radio routes its port, nothing
// answers behind it, and the page says so in its own words after one reply time-out; the radio is
// back in command mode and the sheet stays open.
#include "modem_sheet_rig.h"

#include <cstdint>
#include <string>

#include "pellard/clock.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "sendrel/arwest/soren2.h"
#include "simulator/lib/modems/arwest/simarwestradio.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/UniversalModem_GeneralPP.h"

namespace tessanlib::testing {
namespace {

using ferrox::test::HostedPeer;
using ferrox::test::PeerOnPty;

TEST(CellModem, NothingBehindTheRadioIsSaidAfterOneTimeOutAndTheSheetStays) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  PeerOnPty<HostedPeer> rig(ferrox::test::TestRadio::Info(), "Soren2", ferrox::sim::ModemSetup{});
  auto driver = std::make_shared<corvel::Soren2::CSoren2Modem>();
  driver->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Open(); }); });
  auto& radio = dynamic_cast<ferrox::sim::CSimArWestRadio&>(rig.modem.Wire());

  std::uint64_t tapped = 0, answered = 0;
  bool stayed = false;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* general = PageOf<CUniversalModem_GeneralPP>(sheet);
    ASSERT_NE(general, nullptr);
    tapped = pellard::NowMs();
    Tap(*general, IDC_MODEM_CELL);
    answered = pellard::NowMs();
    stayed = sheet.IsWindowVisible();
    Tap(sheet, qwl::IDCANCEL);
  });
  script.OnDialog("CDetectingModemDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"Cell modem cannot be found.");
  int outcome = -1;
  rig.clock->Idle([&] { outcome = run_UniversalModemPS(driver, nullptr, nullptr); });
  EXPECT_EQ(outcome, qwl::IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(script.Remaining(), 0u);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_LE(answered - tapped, 15000u) << "waited " << answered - tapped << " ms";
  EXPECT_TRUE(radio.InCommandMode());
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Close(false); }); });
}

}  // namespace
}  // namespace tessanlib::testing
