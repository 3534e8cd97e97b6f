// The carrier activations: the C24's AT+MOTAIND window and programming call, the Wavecom "+WOT"
// reports to "+WEND", each bounded in virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellular/cellular_rig.h"
#include "pellard/clock.h"
#include "sendrel/cellular/motorola.h"
#include "sendrel/cellular/wavecom.h"

namespace {

using ferrox::test::CellRig;
using ferrox::test::Lines;
using ferrox::test::TextOf;
using Sent = std::vector<std::string>;

// Puts an "activation" list in front of the "gapMs" key of the simulator's profile. The argument
// is the inside of a JSON array: quoted items with commas between them, or nothing for an empty
// list. The key must exist, as replace() throws when find() has no position.
std::string Script(const std::string& lines) {
  std::string p = ferrox::test::CellProfile();
  return p.replace(p.find("\"gapMs\""), 0, "\"activation\": [" + lines + "],\n  ");
}

// Turns the outcome into one number: 0 for success, the Win32 code of a CWinException, and all
// ones for a CCommException, that is, an error answer from the module.
std::uint32_t CodeOf(CellRig& rig) {
  try {
    rig.Run(L"Activate (Verizon)", std::make_shared<corvel::CPropertySet>());
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode();
  } catch (const pellard::CCommException&) {
    return 0xFFFFFFFFu;
  }
  return 0;
}

TEST(MotorolaActivation, TheC24ProgrammingEndsOnItsReport) {
  {
    CellRig rig(L"Motorola|C24");
    const std::size_t mark = rig.Mark();
    EXPECT_EQ(TextOf(rig.Run(L"Activate (Verizon)", std::make_shared<corvel::CPropertySet>()), L"ReturnValue"),
              L"Programming Successful");
    // The reports are switched on before the call, so none can be missed. The closing semicolon
    // makes it a voice call in AT terms.
    EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"AT+MOTAIND=1", "ATD*22899;"}));
  }
  {
    // Reports 1 and 9 are passed over and 7 ends the wait. A failed programming is a result text,
    // not an exception.
    CellRig rig(L"Motorola|C24", Script("\"+MOTAIND: 1\", \"+MOTAIND: 9\", \"+MOTAIND: 7\""));
    EXPECT_EQ(TextOf(rig.Run(L"Activate (Verizon)", std::make_shared<corvel::CPropertySet>()), L"ReturnValue"),
              L"Programming Unsuccessful");
  }
}

TEST(MotorolaActivation, BoundsAndRefusals) {
  {
    // No conclusive report within a minute of the call.
    CellRig rig(L"Motorola|C24", Script("\"+MOTAIND: 1\""));
    const std::uint64_t start = pellard::NowMs();
    // 1460 is the Win32 timeout. The time is checked from below only: the command must not give up
    // before its window is over.
    EXPECT_EQ(CodeOf(rig), 1460u);
    EXPECT_GE(pellard::NowMs() - start, corvel::motorola_c24::CActivateVerizonCmd::kWindowMs);
  }
  {
    // No "OK": nothing is dialled.
    CellRig rig(L"Motorola|C24", {}, ferrox::test::Faults({"silence@AT+MOTAIND"}));
    const std::size_t mark = rig.Mark();
    EXPECT_EQ(CodeOf(rig), 1460u);
    EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"AT+MOTAIND=1"}));
  }
  {
    // An error answer is told apart from silence: it ends the command as a communication failure,
    // not as a timeout.
    CellRig rig(L"Motorola|C24", {}, ferrox::test::Faults({"error@AT+MOTAIND"}));
    EXPECT_EQ(CodeOf(rig), 0xFFFFFFFFu);
  }
  {
    // ERROR also ends the wait when it comes among the reports.
    CellRig rig(L"Motorola|C24", Script("\"+MOTAIND: 2\", \"ERROR\""));
    EXPECT_EQ(CodeOf(rig), 0xFFFFFFFFu);
  }
}

TEST(WavecomActivation, TheLastReportIsTheResult) {
  {
    CellRig rig(L"Wavecom|Q24/C");
    const std::size_t mark = rig.Mark();
    EXPECT_EQ(TextOf(rig.Run(L"Activate (Verizon)", std::make_shared<corvel::CPropertySet>()), L"ReturnValue"),
              L"Activated");
    EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATD*22899;"}));
  }
  {
    // The RING between the reports is ignored, and the result is the quoted text without its
    // quotes.
    CellRig rig(L"Wavecom|Q26Elite", Script("\"+WOT2: \\\"x\\\"\", \"RING\", \"+WEND\""));
    EXPECT_EQ(TextOf(rig.Run(L"Activate (Verizon)", std::make_shared<corvel::CPropertySet>()), L"ReturnValue"), L"x");
  }
  {
    // The +WEND that follows does not save the activation: ERROR decides first.
    CellRig rig(L"Wavecom|Q26Elite", Script("\"+WOT2: \\\"x\\\"\", \"ERROR\", \"+WEND\""));
    EXPECT_EQ(CodeOf(rig), 0xFFFFFFFFu);
  }
  {
    // A module that falls silent: a minute for each report.
    CellRig rig(L"Wavecom|Q24/C", Script("\"+WOT2: \\\"x\\\"\""));
    const std::uint64_t start = pellard::NowMs();
    EXPECT_EQ(CodeOf(rig), 1460u);
    EXPECT_GE(pellard::NowMs() - start, corvel::wavecom_q24_cdma::CActivateVerizonCmd::kLineMs);
  }
}

// The modem's cancel ends a command's wait with 1223, whatever its own bound.
TEST(WavecomActivation, CancelEndsTheWait) {
  for (const wchar_t* id : {L"Wavecom|Q24/C", L"Motorola|C24"}) {
    // With no report scripted, only the cancel can end the wait before the timeout. It is given
    // before Run starts and must still be in force then.
    CellRig rig(id, Script(""));
    rig.cell->Cancel();
    EXPECT_EQ(CodeOf(rig), 1223u) << pellard::ustring(id).toUtf8();
  }
}

}  // namespace
