// The simulated AT module itself: its state file, echo until "ATE0", a dial that is no
// activation, and a host at the wrong rate.
#include <gtest/gtest.h>

#include <string>

#include "cellular/cellular_rig.h"
#include "sendrel/modem/modemstream.h"

namespace {

using ferrox::sim::CSimCellModule;
using ferrox::test::CellRig;

TEST(AtPeerCellularState, TheProfileAndBadStatesNamedInOneLine) {
  std::string error;
  const auto shipped = CSimCellModule::ParseState(ferrox::test::CellProfile(), error);
  ASSERT_TRUE(shipped) << error;
  EXPECT_EQ(shipped->pin, "1234");
  EXPECT_TRUE(shipped->locked);
  EXPECT_EQ(shipped->values.at("CIMI"), "244051234567890");
  struct Case {
    const char* json;
    const char* says;
  };
  // Each row breaks one rule, and says is only a part of the message that has to appear. For an
  // entry inside "values" the message names both the outer and the inner key.
  const Case cases[] = {
      {"{\"colour\": 1}", "unknown key or wrong kind of value: \"colour\""},
      {"{\"pin\": 1234}", "\"pin\""},
      {"{\"values\": {\"CIMI\": 5}}", "\"values\": \"CIMI\" is to be a text"},
      {"{\"activation\": [1]}", "\"activation\" is to hold texts"},
      {"[1]", "not a JSON object"},
      {"{", "not JSON"},
  };
  for (const Case& c : cases) {
    // Without this a message left by the row before could satisfy the search below.
    error.clear();
    EXPECT_FALSE(CSimCellModule::ParseState(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// What the module answers to one command line.
std::string Exchange(CellRig& rig, const wchar_t* line) {
  std::string got;
  rig.clock->Idle([&] {
    // A stream of its own on the rig's port, for this one exchange. The tests that call this build
    // the rig with its driver closed, so the driver does not read from the port at the same time.
    corvel::CModemStream stream(rig.port, &rig.cell->GetCancelEvent());
    stream.WriteLine(line);
    pellard::ustring reply, matched;
    stream.ReadUntilAny(reply, matched, {L"OK\r\n", L"ERROR\r\n", L"NO CARRIER\r\n"}, 2000, false);
    // ReadUntilAny gives the end it found apart from the text before it, so the two are joined to
    // get the answer as it came, for example "\r\n+CGMM: G24\r\n\r\n" and "OK\r\n".
    got = pellard::ustring(reply + matched).toUtf8();
  });
  return got;
}

TEST(AtPeerCellularModes, EchoUntilAte0AndNoDialling) {
  CellRig rig(L"Motorola|G24", {}, {}, false);
  EXPECT_EQ(Exchange(rig, L"AT+CGMM"), "AT+CGMM\r\r\n+CGMM: G24\r\n\r\nOK\r\n");
  // Echo goes off only after this line, which is still echoed itself. In "\r\r\n" the first "\r"
  // is the echoed line end and the rest begins the answer.
  EXPECT_EQ(Exchange(rig, L"ATE0"), "ATE0\r\r\nOK\r\n");
  EXPECT_EQ(Exchange(rig, L"AT+CGMM?"), "\r\n+CGMM: G24\r\n\r\nOK\r\n");
  EXPECT_EQ(Exchange(rig, L"AT+NOPE"), "\r\nERROR\r\n");
  EXPECT_EQ(Exchange(rig, L"ATD*22899;"), "\r\nNO CARRIER\r\n");
  // The dial must not have started an activation script, so no steps of one may be left.
  EXPECT_EQ(rig.Module().ScriptLeft(), 0u);
}

// The escape in either mode: "+++" counts only between its two guard times of silence, and is no
// part of the line that follows.
TEST(AtPeerCellularModes, TheEscapeNeedsItsGuardTimesInEitherMode) {
  struct Step {
    unsigned pauseMs;  // before the text
    const wchar_t* text;
  };
  struct Case {
    const char* name;
    bool dataMode;  // after "ATO"
    std::vector<Step> steps;
    const char* answer;  // what came back, echo off ("1460": nothing)
  };
  // 1100 ms is just over the guard time of 1000 ms. A framed escape gets an "OK" of its own, even
  // in command mode, before the answer to "ATI7". An unframed one in command mode stays part of
  // the line, so the module sees "+++ATI7" and answers "ERROR".
  const Case cases[] = {
      {"command mode, framed", false, {{1100, L"+++"}, {1100, L"ATI7\r"}}, "\r\nOK\r\n\r\nG24 OEM Module\r\n\r\nOK\r\n"},
      {"command mode, unframed", false, {{1100, L"+++"}, {0, L"ATI7\r"}}, "\r\nERROR\r\n"},
      {"command mode, silence before missing", false, {{0, L"+++"}, {1100, L"ATI7\r"}}, "\r\nERROR\r\n"},
      {"data mode, framed", true, {{1100, L"+++"}, {1100, L"ATI7\r"}}, "\r\nOK\r\n\r\nG24 OEM Module\r\n\r\nOK\r\n"},
      {"data mode, unframed", true, {{1100, L"+++"}, {0, L"ATI7\r"}}, "1460"},  // nothing: the wait ends at its limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellRig rig(L"Motorola|G24", {}, {}, false);
    EXPECT_EQ(Exchange(rig, L"ATE0"), "ATE0\r\r\nOK\r\n");
    if (c.dataMode) {
      rig.clock->Idle([&] { corvel::CModemStream(rig.port, &rig.cell->GetCancelEvent()).WriteLine(L"ATO"); });
      // Lets the test clock move on, so that the module has taken in "ATO" before its mode is
      // checked.
      rig.clock->Idle([] { pellard::Sleep(1); });
      EXPECT_FALSE(rig.Module().InCommandMode());
    }
    std::string got;
    rig.clock->Idle([&] {
      corvel::CModemStream stream(rig.port, &rig.cell->GetCancelEvent());
      for (const Step& step : c.steps) {
        if (step.pauseMs) pellard::Sleep(step.pauseMs);
        stream.Write(step.text);
      }
      pellard::ustring reply, matched;
      // A plain "OK\r\n" would end the read at the escape's own "OK" and miss the answer to
      // "ATI7", so the end looked for includes the last word of the identification.
      stream.ReadUntilAny(reply, matched, {L"Module\r\n\r\nOK\r\n", L"ERROR\r\n"}, 3000, false);
      got = pellard::ustring(reply + matched).toUtf8();
    });
    EXPECT_EQ(got, c.answer);
  }
}

TEST(AtPeerCellularModes, AHostAtTheWrongRateIsNotUnderstood) {
  CellRig rig(L"Motorola|G24", {}, {}, false);
  rig.port->SetSettings(ferrox::test::WithRate(rig.port, 9600));
  EXPECT_THROW(rig.clock->Idle([&] { rig.cell->Open(); }), pellard::CCommException);
  // A failed Open has to leave the driver closed; ~CellRig goes by this state when it decides
  // whether to call Close.
  EXPECT_EQ(rig.cell->GetState(), corvel::IModem::STATE_CLOSED);
}

}  // namespace
