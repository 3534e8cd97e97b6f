// The simulated modems for a person: ferrox-simmodem and ferrox-simrcv --modem started as
// processes, found by the SDK's modem detector where they say they are, and their answers to bad
// input. The programs run on the real clock: every wait has a hang guard only, and a detection
// that finds its modem never waits out a bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "corvel/IPortAddr.h"
#include "pellard/ustring.h"
#include "sdk_client.h"
#include "simrcv_process.h"
#include "support_sim/detector_run.h"

namespace {

constexpr std::uint32_t kSimmodemProcessGuardMs = 120000;

std::wstring Uid(const std::shared_ptr<corvel::IModemDetector>& detector) {
  pellard::Variant uid;
  const auto info = detector->GetResults()->GetDeviceInfo();
  return info && info->GetValueById(L"UID", &uid) ? std::wstring(uid.bstrVal()) : std::wstring();
}

void Plain(const std::function<void()>& f) { f(); }

// The model the detector finds at the program's printed pty (the port closed again).
std::wstring FoundAtPty(const ferrox::test::SimProcess& sim) {
  auto port = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(sim.PtyPath())));
  port->Open();
  auto detector = corvel::IModemDetector::CreateInstance(port, 0, nullptr);
  ferrox::test::RunDetector(detector, kSimmodemProcessGuardMs, Plain);
  const std::wstring uid = Uid(detector);
  port->Close();
  return uid;
}

// The model the detector finds on the receiver port of the program's receiver, reached over its
// TCP port; the detection's tries in entries.
std::wstring FoundBehind(const ferrox::test::SimProcess& sim, const wchar_t* receiverPort,
                         std::vector<ferrox::test::RunLog::Entry>* entries = nullptr) {
  auto client = ferrox::test::SdkClient::Tcp(sim.TcpPort());
  auto detector = corvel::IModemDetector::CreateInstance(client->receiver, receiverPort, 0, nullptr);
  const auto log = ferrox::test::RunDetector(detector, kSimmodemProcessGuardMs, Plain);
  if (entries) *entries = log;
  return Uid(detector);
}

TEST(SimModemProgram, TheDetectorFindsTheModuleAtThePrintedPty) {
  ferrox::test::SimProcess sim({"cc2541_ble"}, FERROX_SIMMODEM);
  ASSERT_FALSE(sim.FirstLines().empty());
  EXPECT_EQ(sim.FirstLines()[0], "simulated modem Orvanta|CC2541_BLE on pty " + sim.PtyPath() + " at 115200 baud");
  auto port = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(sim.PtyPath())));
  port->Open();
  auto detector = corvel::IModemDetector::CreateInstance(port, 0, nullptr);
  const auto entries = ferrox::test::RunDetector(detector, kSimmodemProcessGuardMs, Plain);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().event, 8u);
  EXPECT_EQ(Uid(detector), L"Orvanta|CC2541_BLE");
  port->Close();
  // What the detector sent is in the program's log, with the line it came on.
  EXPECT_TRUE(sim.WaitForOutput(sim.PtyPath() + " <- ATI"));
}

// A model as the program is told it, the model the detector names, and the case's test name. Each
// case is a test of its own: a detection waits on the detector's sweep, and the cases run side by
// side.
struct ModelCase {
  const char* model;
  const wchar_t* uid;
  const char* name;
};

std::string CaseName(const testing::TestParamInfo<ModelCase>& info) { return info.param.name; }

class ArWestAtPty : public testing::TestWithParam<ModelCase> {};

TEST_P(ArWestAtPty, TheDetectorNamesTheRadioAtThePrintedPty) {
  const ModelCase& c = GetParam();
  ferrox::test::SimProcess sim({c.model}, FERROX_SIMMODEM);
  ASSERT_FALSE(sim.FirstLines().empty());
  EXPECT_EQ(sim.FirstLines()[0], "simulated modem " + pellard::ustring(c.uid).toUtf8() + " on pty " + sim.PtyPath() +
                                     " at 9600 baud");
  EXPECT_EQ(FoundAtPty(sim), c.uid);
  EXPECT_TRUE(sim.WaitForOutput("<- ATI"));
}

const ModelCase kArWestAtPty[] = {
    {"AW401", L"ArWest|AW401", "AW401"}, {"aw435", L"ArWest|AW435", "aw435"}, {"Soren2:G24", L"Orvanta|Soren2", "Soren2_G24"}};
INSTANTIATE_TEST_SUITE_P(SimModemProgram, ArWestAtPty, testing::ValuesIn(kArWestAtPty), CaseName);

TEST(SimModemProgram, BehindTheSimulatedReceiverTheRememberedSlotFindsTheModuleAtOnce) {
  ferrox::test::SimProcess sim({"--no-pty", "--tcp", "0", "--modem", "dev/ser/d=CC2541_BLE"});
  const std::vector<std::string> expected = {
      "simulated modem Orvanta|CC2541_BLE on receiver port dev/ser/d at 115200 baud"};
  EXPECT_NE(std::find(sim.FirstLines().begin(), sim.FirstLines().end(), expected[0]), sim.FirstLines().end());
  ASSERT_NE(sim.TcpPort(), 0);
  std::vector<ferrox::test::RunLog::Entry> entries;
  EXPECT_EQ(FoundBehind(sim, L"dev/ser/d", &entries), L"Orvanta|CC2541_BLE");
  // The receiver's log shows what went to the modem, with its port.
  EXPECT_TRUE(sim.WaitForOutput("dev/ser/d modem <- ATI"));
  // The remembered model at its remembered rate answers on the first try.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].rate, 115200u);
  EXPECT_TRUE(entries[1].hit);
}

// The parameter dialect's radio as a person starts it: found at its pty, and behind the receiver.
TEST(DialectPeerProgram, TheDetectorFindsTheVimbraUhfAtThePrintedPty) {
  ferrox::test::SimProcess sim({"VIMBRA_UHF"}, FERROX_SIMMODEM);
  ASSERT_FALSE(sim.FirstLines().empty());
  EXPECT_EQ(sim.FirstLines()[0], "simulated modem Orvanta|VIMBRA_UHF on pty " + sim.PtyPath() + " at 9600 baud");
  EXPECT_EQ(FoundAtPty(sim), L"Orvanta|VIMBRA_UHF");
}

TEST(DialectPeerProgram, TheDetectorFindsTheVimbraUhfBehindTheReceiver) {
  ferrox::test::SimProcess sim({"--no-pty", "--tcp", "0", "--receiver-model", "WQ-7", "--modem",
                                "dev/ser/a=VIMBRA_UHF@38400"});
  ASSERT_NE(sim.TcpPort(), 0);
  std::vector<ferrox::test::RunLog::Entry> entries;
  EXPECT_EQ(FoundBehind(sim, L"dev/ser/a", &entries), L"Orvanta|VIMBRA_UHF");
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].rate, 38400u);
  EXPECT_TRUE(entries[1].hit);
}

TEST(SimModemProgram, BadInputIsOneLineNamingWhatIsAllowedAndExitCodeTwo) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {FERROX_SIMMODEM, {}, "no model given (known: Orvanta|CC2541_BLE"},
      {FERROX_SIMMODEM, {"NOPE"}, "unknown model \"NOPE\" (known: Orvanta|CC2541_BLE"},
      {FERROX_SIMMODEM, {"ble"}, "(known: "},
      {FERROX_SIMMODEM, {"cc2541_ble", "--rate", "7"}, "--rate: one of 300, 1200"},
      {FERROX_SIMMODEM, {"cc2541_ble", "--fault", "melt"}, "unknown kind (silence, error[:TEXT], garble, drop"},
      {FERROX_SIMMODEM, {"cc2541_ble", "--fault", "nak:0"}, "nak needs the number of a block"},
      {FERROX_SIMMODEM, {"cc2541_ble", "--fault", "nak:2"}, "takes no uploads"},
      {FERROX_SIMMODEM, {"cc2541_ble", "--colour"}, "unknown argument --colour (--help lists the options)"},
      {FERROX_SIMMODEM, {"cc2541_ble", "--tcp", "70000"}, "--tcp: not a TCP port"},
      {FERROX_SIMMODEM, {"cc2541_ble", "--state", "/nonexistent/state.json"}, "--state: cannot read"},
      {FERROX_SIMMODEM, {"cc2541_ble:soren2"}, "carries no second device"},
      {FERROX_SIMMODEM, {"cc2541_ble", "--pty", "--tcp", "0"}, "--pty and --tcp: one of them"},
      {FERROX_SIMRCV, {"--modem", "dev/ser/x=CC2541_BLE"}, "--modem: unknown port \"dev/ser/x\" (dev/ser/a"},
      {FERROX_SIMRCV, {"--modem", "dev/ser/d=NOPE"}, "--modem: unknown model \"NOPE\" (known: "},
      {FERROX_SIMRCV, {"--modem", "dev/ser/d=CC2541_BLE@7"}, "--modem: not a rate \"7\" (300, 1200"},
      {FERROX_SIMRCV, {"--modem", "CC2541_BLE"}, "--modem: not PORT=MODEL[:SECOND][@RATE]"},
      {FERROX_SIMRCV, {"--receiver-model", ""}, "--receiver-model: a model text is missing"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const ferrox::test::SimExit exit = ferrox::test::RunSimToEnd(c.args, c.program);
    EXPECT_EQ(exit.code, 2);
    EXPECT_NE(exit.errors.find(c.says), std::string::npos) << exit.errors;
    EXPECT_EQ(exit.errors.find('\n'), exit.errors.size() - 1) << exit.errors;
  }
}

}  // namespace

namespace {

// A cellular module for a person: found at the printed pty, its PIN entry printed masked.
TEST(CellularSimModemProgram, TheDetectorFindsTheG24AtThePrintedPty) {
  ferrox::test::SimProcess sim({"G24"}, FERROX_SIMMODEM);
  ASSERT_FALSE(sim.FirstLines().empty());
  EXPECT_EQ(sim.FirstLines()[0], "simulated modem Motorola|G24 on pty " + sim.PtyPath() + " at 115200 baud");
  EXPECT_EQ(FoundAtPty(sim), L"Motorola|G24");
  EXPECT_TRUE(sim.WaitForOutput("<- ATI7"));
}

}  // namespace

namespace {

// The default receiver of the demo carries its PHS8 on serial D: found through the receiver.
TEST(CellularSimModemProgram, ThePhs8InsideTheSimulatedReceiverIsFound) {
  ferrox::test::SimProcess sim({"--no-pty", "--tcp", "0", "--modem", "dev/ser/d=PHS8"});
  const std::string expected = "simulated modem Cinterion|PHS8 on receiver port dev/ser/d at 115200 baud";
  EXPECT_NE(std::find(sim.FirstLines().begin(), sim.FirstLines().end(), expected), sim.FirstLines().end());
  ASSERT_NE(sim.TcpPort(), 0);
  EXPECT_EQ(FoundBehind(sim, L"dev/ser/d"), L"Cinterion|PHS8");
}

}  // namespace

namespace {

// The receiver's internal UHF modems as a person starts them: the Sodrin2 found at its own pty, and
// either one behind a "WQ2"'s internal modem port (the detection switches the port's power on and
// lets the modem start, 8 s); the Soren2 with its module behind it on serial B at its remembered
// rate.
TEST(InternalModemProgram, TheSodrin2IsFoundAtThePrintedPty) {
  ferrox::test::SimProcess sim({"Sodrin2"}, FERROX_SIMMODEM);
  ASSERT_FALSE(sim.FirstLines().empty());
  EXPECT_EQ(sim.FirstLines()[0], "simulated modem Orvanta|Sodrin2 on pty " + sim.PtyPath() + " at 9600 baud");
  EXPECT_EQ(FoundAtPty(sim), L"Orvanta|Sodrin2");
}

class InternalModemBehind : public testing::TestWithParam<ModelCase> {};

TEST_P(InternalModemBehind, IsFoundOnTheReceiversInternalModemPort) {
  const ModelCase& c = GetParam();
  ferrox::test::SimProcess sim({"--no-pty", "--tcp", "0", "--receiver-model", "WQ2", "--modem", c.model});
  ASSERT_NE(sim.TcpPort(), 0);
  EXPECT_EQ(FoundBehind(sim, L"dev/modem/a"), c.uid);
}

const ModelCase kInternalBehind[] = {{"dev/modem/a=Sodrin2", L"Orvanta|Sodrin2", "Sodrin2"},
                                     {"dev/modem/a=Sodrin1", L"Orvanta|Sodrin1", "Sodrin1"}};
INSTANTIATE_TEST_SUITE_P(InternalModemProgram, InternalModemBehind, testing::ValuesIn(kInternalBehind), CaseName);

TEST(InternalModemProgram, TheSoren2WithItsModuleOnSerialBIsFoundAtItsRememberedRate) {
  ferrox::test::SimProcess sim(
      {"--no-pty", "--tcp", "0", "--receiver-model", "WQ2", "--modem", "dev/ser/b=Soren2:G24@38400"});
  const std::string expected =
      "simulated modem Orvanta|Soren2 (with Motorola|G24 behind it) on receiver port dev/ser/b at 38400 baud";
  EXPECT_NE(std::find(sim.FirstLines().begin(), sim.FirstLines().end(), expected), sim.FirstLines().end());
  ASSERT_NE(sim.TcpPort(), 0);
  std::vector<ferrox::test::RunLog::Entry> entries;
  EXPECT_EQ(FoundBehind(sim, L"dev/ser/b", &entries), L"Orvanta|Soren2");
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].rate, 38400u);
  EXPECT_TRUE(entries[1].hit);
}

}  // namespace

namespace {

// The frequency-hopping radios behind ferrox-simrcv's receiver (the model their drivers accept):
// each found through the remembered slot at its rate.
TEST(FhPeerProgram, TheDetectorFindsEachRadioBehindTheReceiver) {
  const struct {
    const char* model;
    const char* receiver;
    const wchar_t* uid;
  } cases[] = {{"Tolvan+", "WQ2", L"Orvanta|Tolvan+"},
               {"VIMBRA_FH", "WQ-7", L"Orvanta|VIMBRA_FH"},
               {"ODC_RX_FH", "WQ-7", L"Orvanta|ODC_RX_FH"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    ferrox::test::SimProcess sim({"--no-pty", "--tcp", "0", "--receiver-model", c.receiver, "--modem",
                                  std::string("dev/ser/b=") + c.model + "@38400"});
    ASSERT_NE(sim.TcpPort(), 0);
    auto client = ferrox::test::SdkClient::Tcp(sim.TcpPort());
    auto detector = corvel::IModemDetector::CreateInstance(client->receiver, L"dev/ser/b", 0, nullptr);
    const auto entries = ferrox::test::RunDetector(detector, kSimmodemProcessGuardMs, Plain);
    EXPECT_EQ(Uid(detector), c.uid);
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].rate, 38400u);
    EXPECT_TRUE(entries[1].hit);
  }
}

// ferrox-simmodem Tolvan+:G24 and ferrox-simrcv --modem dev/ser/a=Tolvan+:G24: the radio found,
// its port switched to the module, the module found with the radio as primary, the radio's GSM
// mode back as it was. Each program is a test of its own, so the two run side by side.
void ReachTheModuleBehindTheTolvanPlus(
    const std::shared_ptr<corvel::IModemDetector>& radioFound,
    const std::function<std::shared_ptr<corvel::IModem>(std::shared_ptr<const corvel::IDeviceDescription>)>& make,
    const std::function<std::shared_ptr<corvel::IModemDetector>(std::shared_ptr<const corvel::IModem>)>& behind) {
  ferrox::test::RunDetector(radioFound, kSimmodemProcessGuardMs, Plain);
  ASSERT_EQ(Uid(radioFound), L"Orvanta|Tolvan+");
  const auto radio = make(radioFound->GetResults());
  radio->Open();
  EXPECT_TRUE(radio->SwitchToSecondary());
  radio->Close(false);
  const auto module = behind(radio);
  ferrox::test::RunDetector(module, kSimmodemProcessGuardMs, Plain);
  EXPECT_EQ(Uid(module), L"Motorola|G24");
  radio->Open();
  EXPECT_TRUE(radio->SwitchToPrimary());
  const auto set = radio->ReadParameters();
  EXPECT_EQ(std::wstring(set->GetItemById(L"Mode")->GetValueText(pellard::LCID_EN_US)), L"Slave");
  radio->Close(false);
}

TEST(FhPeerProgram, TheModuleBehindTheTolvanPlusAtThePrintedPtyIsFoundAfterTheSwitch) {
  ferrox::test::SimProcess sim({"Tolvan+:G24"}, FERROX_SIMMODEM);
  ASSERT_GE(sim.FirstLines().size(), 2u);
  EXPECT_EQ(sim.FirstLines()[0], "simulated modem Orvanta|Tolvan+ on pty " + sim.PtyPath() + " at 9600 baud");
  EXPECT_EQ(sim.FirstLines()[1], "  with Motorola|G24 behind it");
  auto port = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(sim.PtyPath())));
  port->Open();
  ReachTheModuleBehindTheTolvanPlus(
      corvel::IModemDetector::CreateInstance(port, 0, nullptr),
      [&](auto found) { return corvel::IModem::CreateInstance(port, found); },
      [&](auto radio) { return corvel::IModemDetector::CreateInstance(port, 0, radio); });
  port->Close();
}

TEST(FhPeerProgram, TheModuleBehindTheTolvanPlusBehindTheReceiverIsFoundAfterTheSwitch) {
  ferrox::test::SimProcess sim({"--no-pty", "--tcp", "0", "--receiver-model", "WQ2", "--modem", "dev/ser/a=Tolvan+:G24"});
  ASSERT_NE(sim.TcpPort(), 0);
  auto client = ferrox::test::SdkClient::Tcp(sim.TcpPort());
  ReachTheModuleBehindTheTolvanPlus(
      corvel::IModemDetector::CreateInstance(client->receiver, L"dev/ser/a", 0, nullptr),
      [&](auto found) { return corvel::IModem::CreateInstance(client->receiver, found); },
      [&](auto radio) { return corvel::IModemDetector::CreateInstance(client->receiver, L"dev/ser/a", 0, radio); });
}

}  // namespace
