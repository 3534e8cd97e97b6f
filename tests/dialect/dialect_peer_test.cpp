// The simulated dialect radio on its own: its profiles, what it answers and does with the
// commands a host sends it on a pty, a new rate at once or at its restart, and a bad state file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "dialect/dialect_rig.h"
#include "support_sim/detector_run.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "sendrel/dialect/dialect.h"
#include "sendrel/modem/modemstream.h"

namespace {

using corvel::ONDREL_RX_UHF::COndrelRxModem;
using corvel::TAMSEL::CTamselModem;
using corvel::VIMBRA_UHF::CVimbraModem;
using ferrox::sim::CSimDialectRadio;
using ferrox::test::DialectRig;
using ferrox::test::Offered;
using Texts = std::vector<std::wstring>;

TEST(DialectPeer, TheDetectorTellsTheThreeApartOnAPty) {
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"VIMBRA_UHF", L"Orvanta|VIMBRA_UHF"}, {"Tamsel", L"Orvanta|Tamsel"}, {"ODC_RX_UHF", L"Orvanta|ODC_RX_UHF"}};
  for (const auto& [model, uid] : cases) {
    // The rig's driver stays closed (last argument false), so the same driver type serves all
    // three models: only the detector talks to the radio through the port.
    DialectRig<CVimbraModem> rig(model, {}, {}, false);
    auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
    ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
    pellard::Variant found;
    const auto info = detector->GetResults()->GetDeviceInfo();
    ASSERT_TRUE(info && info->GetValueById(L"UID", &found)) << model;
    EXPECT_EQ(std::wstring(found.bstrVal()), uid);
    // Detection must not leave the radio in command mode, where it would take the user's data for
    // commands.
    EXPECT_FALSE(rig.Radio().InCommandMode()) << model;
  }
}

TEST(DialectPeer, EveryProfileParsesAndABadOneIsOneLine) {
  for (const char* file : {"vimbra-uhf.json", "tamsel.json", "ondrel-rx-uhf.json"}) {
    std::string error;
    EXPECT_TRUE(CSimDialectRadio::ParseProfile(ferrox::test::DialectProfile(file), error)) << file << ": " << error;
  }
  // The second text need only occur somewhere in the error, so the parser may add detail around
  // it.
  const std::pair<const char*, const char*> bad[] = {
      {"[1]", "not a JSON object"},
      {R"({"identify": "x", "colour": 1})", "unknown key \"colour\""},
      {R"({"identify": "x", "values": {"a": 1}})", "\"values\" is to be"},
      {R"({"identify": "x", "guardMs": "slow"})", "\"guardMs\" is to be a whole number"},
      {R"({"values": {}})", "\"identify\" is missing"},
  };
  for (const auto& [json, says] : bad) {
    std::string error;
    EXPECT_FALSE(CSimDialectRadio::ParseProfile(json, error)) << json;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

TEST(DialectPeer, AnswersEachCommandAndAnEmptyLineGetsNothing) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  // The order matters, as all lines go to one radio: lpower starts at 2, 9 is refused, 3 is
  // accepted, and the last print shows 3. A null answer means that no reply is read.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"print,modem/uhf/lpower", L"lpower=2"},
      {L"set,modem/uhf/getmdmode,1", L"Error: read only"},
      {L"print,modem/uhf/nokey", L"Error: unknown key"},
      {L"set,modem/uhf/lpower,9", L"Error: value not allowed"},
      {L"set,modem/uhf/loadcf,XYZ", L"Error: not a hexadecimal file"},
      {L"set,modem/uhf/lpower,3", L"OK"},
      {L"", nullptr},
      {L"print,modem/uhf/lpower", L"lpower=3"},
  };
  rig.clock->Idle([&] {
    corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
    for (const auto& [command, first] : cases) {
      stream.WriteLine(command);
      // Silence is checked by the next command: a stray reply to the empty line would be read in
      // place of lpower=3 and fail there.
      if (!first) continue;
      pellard::ustring line;
      stream.ReadLine(line);
      EXPECT_EQ(line, first) << command;
      // A print that succeeds sends its value and then OK. The second line has to be read here, or
      // it would pass for the reply to the next command; an error reply has no "=" and no second
      // line to read.
      if (std::wstring_view(command).rfind(L"print", 0) == 0 && line.find(L"=") != std::wstring::npos) {
        stream.ReadLine(line);
        EXPECT_EQ(line, L"OK");
      }
    }
  });
  EXPECT_EQ(rig.Radio().Values().at("lpower"), "3");
}

// Changes lpower from its factory value 2 to 5, then sends default. The table must show 2 again,
// and the radio must be out of command mode.
TEST(DialectPeer, DefaultRestoresTheFactoryTableAndRestartsDeaf) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  rig.clock->Idle([&] {
    corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
    corvel::dialect::SendSetCommand(L"VimbraUHF", stream, L"set,modem/uhf/lpower,5");
    corvel::dialect::SendSetCommand(L"VimbraUHF", stream, L"set,modem/uhf/default");
    stream.WriteLine(L"print,modem/uhf/lpower");
    pellard::ustring line;
    // The restart ended command mode, so the print gets no reply line and the read ends in an
    // exception.
    EXPECT_THROW(stream.ReadLine(line), pellard::CWinException);
  });
  EXPECT_FALSE(rig.Radio().InCommandMode());
  EXPECT_EQ(rig.Radio().Values().at("lpower"), "2");
}

// The pty peer understands any host speed until a rate is set (Rate() 0).
TEST(DialectPeer, ANewRateAppliesAfterItsAnswerOrAtTheRestart) {
  struct Case {
    const char* model;
    const char* rateKey;
    const char* defaultKey;
    // The rate seen shortly after the set is answered: 38400 where it applies at once, 0 where it
    // waits for the restart.
    unsigned afterAnswer;
  };
  const Case cases[] = {{"VIMBRA_UHF", "modem/uhf/brport0", "modem/uhf/default", 38400},
                        {"ODC_RX_UHF", "modem/dev/rateport", "modem/uhf/default", 0}};
  for (const Case& c : cases) {
    // The driver stays closed, so the test enters command mode itself below, with a pause on each
    // side of the escape, and the rig has no driver to close at a changed rate.
    DialectRig<CVimbraModem> rig(c.model, {}, {}, false);
    // Starts at 1, which neither case expects, so a run that does not reach the reading cannot
    // pass.
    unsigned afterAnswer = 1;
    rig.clock->Idle([&] {
      corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
      pellard::MsgSleep(300, nullptr);
      stream.Write(L"++++");
      pellard::MsgSleep(300, nullptr);
      corvel::dialect::SendSetCommand(L"Test", stream, pellard::ustring::fromUtf8(std::string("set,") + c.rateKey + ",2"));
      pellard::MsgSleep(200, nullptr);
      afterAnswer = rig.modem.Wire().Rate();
      // Only the ODC_RX_UHF case comes here. Its default command serves as the restart, and the
      // rate set before must survive it: the last check wants 38400 for both models.
      if (afterAnswer == 0) {
        corvel::dialect::SendSetCommand(L"Test", stream, pellard::ustring::fromUtf8(std::string("set,") + c.defaultKey));
        // The radio restarts after its answer is out: its thread takes the new rate when it is
        // next scheduled, which a loaded machine may put after the answer has reached us.
        pellard::MsgSleep(200, nullptr);
      }
    });
    EXPECT_EQ(afterAnswer, c.afterAnswer) << c.model;
    EXPECT_EQ(rig.modem.Wire().Rate(), 38400u) << c.model;
  }
}

}  // namespace
