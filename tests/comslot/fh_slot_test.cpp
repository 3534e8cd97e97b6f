// Modem detection of a communication slot with real drivers: the TolvanPlus on the simulated
// receiver's serial A and the simulated G24 behind the radio, as ferrox-simrcv --modem
// dev/ser/a=Tolvan+:G24 places them. The slot records both, and the radio is left with the GSM
// mode it was found with (nothing had read it before).
#include <gtest/gtest.h>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "simulator/lib/modems/dialect/simdialectradio.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/ports/ComPortModemDetection.h"

namespace tessanlib::testing {
namespace {

TEST(SlotDetectionWithRealDrivers, TheTolvanPlusAndItsModuleAreRecordedAndTheRadioKeepsItsMode) {
  const struct {
    const char* name;
    bool moduleCancelled;  // Cancel in the second detection's window
    int result;
    const wchar_t* stored;
  } cases[] = {
      {"both found", false, 1, L"\"/dev/ser/a;Orvanta|Tolvan+@9600;Motorola|G24@9600\""},
      // The radio's own close behind the receiver records the radio found.
      {"the module's detection cancelled", true, 2, L"\"/dev/ser/a;Orvanta|Tolvan+@9600\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qwl::testing::WindowTestEnv env;
    qwl::testing::ModalScript script{env.boxes()};
    ferrox::test::BehindReceiver rig(L"dev/ser/a", "Tolvan+:G24");
    auto& radio = dynamic_cast<ferrox::sim::CSimDialectRadio&>(rig.hosted->Wire());
    rig.sim.SetValue(L"/par/com/a/id", L"\"/dev/ser/a\"");
    script.OnDialog("CDetectingModemDlg").EndsByItself();  // the radio
    if (c.moduleCancelled) {
      script.OnDialog("CDetectingModemDlg").Click(qwl::IDCANCEL).EndsByItself();
    } else {
      script.OnDialog("CDetectingModemDlg").EndsByItself();  // the module behind it
    }
    int result = -1;
    rig.clock->Idle([&] { result = DetectComPortModem(nullptr, rig.receiver, 0); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(rig.Value(L"/par/com/a/id"), c.stored);
    EXPECT_EQ(radio.Values().at("gsmmode"), "1");
    EXPECT_EQ(env.boxes().Opened(), 0u);
  }
}

}  // namespace
}  // namespace tessanlib::testing
