// The band commands: the Cinterion band mask read and written with AT^SCFG, the Wavecom band
// list offered by AT+WMBS=? and chosen with AT+WMBS=<band>,1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellular/cellular_rig.h"
#include "sendrel/cellular/cinterion.h"
#include "sendrel/cellular/wavecom.h"

namespace {

using ferrox::test::CellRig;
using ferrox::test::Lines;
using ferrox::test::Set;
using ferrox::test::TextOf;
using Sent = std::vector<std::string>;

// Replaces the number between the key and the next comma in the profile text. The key has to be
// there, written with one blank after its colon, and must not be the last of its object.
std::string WithNumber(const char* key, unsigned value) {
  std::string p = ferrox::test::CellProfile();
  const std::string at = std::string("\"") + key + "\": ";
  const std::size_t from = p.find(at) + at.size();
  return p.replace(from, p.find(',', from) - from, std::to_string(value));
}

// Each band is one bit and the text joins those that are set: 3 is 1 + 2, 48 is 16 + 32, and 127
// is all seven. 128 is a bit beyond the seven and gives no text, the same as 0.
TEST(CinterionBands, TheMaskAsText) {
  EXPECT_EQ(std::wstring(corvel::cinterion_hc25::BandText(3)), L"GSM 900/1800");
  EXPECT_EQ(std::wstring(corvel::cinterion_hc25::BandText(127)), L"GSM 850/900/1800/1900, WCDMA 850/1900/2100");
  EXPECT_EQ(std::wstring(corvel::cinterion_hc25::BandText(48)), L"WCDMA 1900/2100");
  EXPECT_EQ(std::wstring(corvel::cinterion_hc25::BandText(0)), L"");
  EXPECT_EQ(std::wstring(corvel::cinterion_hc25::BandText(128)), L"");
}

TEST(CinterionBands, ReadFromTheModule) {
  for (const auto& [mask, text] : {std::pair{3u, L"GSM 900/1800"}, std::pair{48u, L"WCDMA 1900/2100"},
                                   std::pair{127u, L"GSM 850/900/1800/1900, WCDMA 850/1900/2100"}}) {
    CellRig rig(L"Cinterion|HC28", WithNumber("band", mask));
    const std::size_t mark = rig.Mark();
    const auto set = rig.Read();
    EXPECT_EQ(TextOf(set, L"Band, MHz"), text);
    // The band query is the last command of a read, so back() finds it without listing the others.
    EXPECT_EQ(Lines(rig.Since(mark)).back(), "AT^SCFG=\"Radio/Band\"");
  }
  // A mask of 0, an answer of three fields: no bands; a refused query: no value either.
  CellRig rig(L"Cinterion|HC25", {},
              ferrox::test::Faults({"error:^SCFG: \"Radio/Band\",\"0\"\r\n\r\nOK@AT^SCFG"}));
  EXPECT_EQ(TextOf(rig.Read(), L"Band, MHz"), L"");
  // The mask 3 would be valid, but the answer has a field too many and must not be half read.
  rig.Module().SetFaults(ferrox::test::Faults({"error:^SCFG: \"Radio/Band\",\"3\",\"3\"\r\n\r\nOK@AT^SCFG"}));
  EXPECT_EQ(TextOf(rig.Read(), L"Band, MHz"), L"");
  rig.Module().SetFaults(ferrox::test::Faults({"error@AT^SCFG"}));
  const auto set = rig.Read();
  // The value may be missing or empty, but must not name bands. The signal quality below shows
  // that a refused band query does not spoil the rest of the read.
  EXPECT_NE(TextOf(set, L"Band, MHz"), L"GSM 900/1800");
  EXPECT_EQ(TextOf(set, L"Signal Quality, dBm"), L"-73");
}

TEST(CinterionBands, ChangeBandStartsFromTheModulesBandsAndWritesTheMask) {
  CellRig rig(L"Cinterion|HC25", WithNumber("band", 48));
  std::size_t mark = rig.Mark();
  // Asking for the arguments already talks to the module, so that the boxes start from its real
  // bands and not from a fixed default.
  auto args = rig.Arguments(L"Change Band");
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATE0", "AT^SCFG=\"Radio/Band\""}));
  // One yes-or-no argument for each of the seven bands.
  ASSERT_EQ(args->GetCount(), 7u);
  std::vector<std::wstring> ticked;
  for (unsigned i = 0; i < args->GetCount(); ++i) {
    // Only a true value of boolean type counts as ticked; 48 must give exactly the two bands of
    // its bits.
    pellard::Variant v = args->GetItem(i)->GetValue();
    if (v.vt() == pellard::VT_BOOL && v.boolVal()) ticked.emplace_back(args->GetItem(i)->GetId());
  }
  EXPECT_EQ(ticked, (std::vector<std::wstring>{L"WCDMA 1900 MHz", L"WCDMA 2100 MHz"}));
  // Executed as shown it keeps the module's bands.
  mark = rig.Mark();
  EXPECT_EQ(TextOf(rig.Run(L"Change Band", args), L"ReturnValue"), L"OK");
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATE0", "AT^SCFG=\"Radio/Band\",48"}));
  // The same argument set is changed and used again. From 48 the bit 32 goes with WCDMA 1900,
  // leaving 16, and the two GSM bands add 1 and 2, which makes 19.
  ASSERT_TRUE(args->SetValueById(L"WCDMA 1900 MHz", pellard::Variant::Bool(false)));
  for (const wchar_t* id : {L"GSM 900 MHz", L"GSM 1800 MHz"}) ASSERT_TRUE(args->SetValueById(id, pellard::Variant::Bool(true)));
  mark = rig.Mark();
  EXPECT_EQ(TextOf(rig.Run(L"Change Band", args), L"ReturnValue"), L"OK");
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATE0", "AT^SCFG=\"Radio/Band\",19"}));
  // Asks the simulated module itself, as the OK alone would not prove that the new mask was taken
  // in.
  EXPECT_EQ(rig.Module().Band(), 19u);
  // No band at all is refused before anything is sent; a change the module refuses is a failure
  // with its answer.
  auto none = rig.Arguments(L"Change Band");
  for (unsigned i = 0; i < none->GetCount(); ++i) ASSERT_TRUE(none->GetItem(i)->SetValue(pellard::Variant::Bool(false), pellard::LCID_EN_US));
  mark = rig.Mark();
  EXPECT_THROW(rig.Run(L"Change Band", none), pellard::CWinException);
  // Not even the ATE0 that opens the other runs is sent.
  EXPECT_EQ(rig.Since(mark), "");
  // The fault names the mask 19, which args still stands for, so the very change that worked
  // before is now refused.
  rig.Module().SetFaults(ferrox::test::Faults({"error@AT^SCFG=\"Radio/Band\",19"}));
  try {
    rig.Run(L"Change Band", args);
    ADD_FAILURE() << "a refused change reads as done";
  } catch (const pellard::CCommException& e) {
    // The exception carries the module's own words, so the caller can show them.
    EXPECT_EQ(std::wstring(e.GetReply()), L"ERROR");
  }
  rig.Module().SetFaults({});
  // Copies all but the first argument. Six bands instead of seven are refused with 87, the Win32
  // code for an invalid parameter, rather than read with the missing one as off.
  auto six = std::make_shared<corvel::CPropertySet>();
  for (unsigned i = 1; i < args->GetCount(); ++i) six->Add(args->GetItem(i));
  try {
    rig.Run(L"Change Band", six);
    ADD_FAILURE() << "accepted";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
  }
}

// The module refuses the band in its own forms (the simulator's error fault): the command says so.
TEST(CinterionBands, ARefusalInEitherAtFormIsTheResult) {
  struct Case {
    const char* fault;
    const wchar_t* result;
  };
  // The comma at the end of each fault pattern makes it fit the write but not the query, so
  // Arguments() still works. The second form must lose its "+CME " and keep the number.
  const Case cases[] = {
      {"error@AT^SCFG=\"Radio/Band\",", L"ERROR"},
      {"error:\"+CME ERROR: 3\"@AT^SCFG=\"Radio/Band\",", L"ERROR: 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    CellRig rig(L"Cinterion|HC25", {}, ferrox::test::Faults({c.fault}));
    auto args = rig.Arguments(L"Change Band");
    // At least one band has to be ticked, or the command would be refused before the module is
    // asked.
    ASSERT_TRUE(args->SetValueById(L"GSM 900 MHz", pellard::Variant::Bool(true)));
    // A refused change is a failure that carries the module's answer.
    try {
      rig.Run(L"Change Band", args);
      ADD_FAILURE() << "a refused band change reads as done";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(std::wstring(e.GetReply()), c.result);
    }
  }
}

TEST(CinterionBands, ThePhs8HasNeither) {
  CellRig rig(L"Cinterion|PHS8");
  EXPECT_FALSE(rig.Read()->GetItemById(L"Band, MHz"));
  // Called without a name, Run returns the functions the module offers.
  const auto functions = rig.Run(nullptr, nullptr);
  EXPECT_FALSE(functions->GetItemById(L"Change Band"));
  // A function known to be there shows that the list was really filled, so the missing Change Band
  // means something.
  EXPECT_TRUE(functions->GetItemById(L"Facility Lock"));
}

// The options of the band argument, as texts, and its value.
std::vector<std::wstring> Offered(const std::shared_ptr<corvel::IPropertySet>& args) {
  // The set must hold the band argument with its options, as both are used directly. The texts
  // come back in the order in which they are offered.
  std::vector<std::wstring> texts;
  const auto band = args->GetItemById(L"Band, MHz");
  const corvel::IOptionSet* options = band->GetOptions();
  for (unsigned i = 0; i < options->GetCount(); ++i) texts.push_back(options->GetAt(i)->GetText(pellard::LCID_EN_US));
  return texts;
}

TEST(WavecomBands, TheOfferedBandsAndTheChoice) {
  // The offer has two groups in parentheses: the first lists the bands, the second belongs to the
  // other parameter and must not add any.
  CellRig rig(L"Wavecom|Q24/G", ferrox::test::CellProfileWith("bandOffer", "(0,1,2,3),(0-1)"));
  std::size_t mark = rig.Mark();
  auto args = rig.Arguments(L"Change Band");
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATE0", "AT+WMBS=?"}));
  EXPECT_EQ(Offered(args), (std::vector<std::wstring>{L"850", L"900", L"1800", L"1900"}));
  pellard::Variant v;
  ASSERT_TRUE(args->GetValueById(L"Band, MHz", &v));
  // The argument starts as a one-byte number with the first offered band, here 0. The plain
  // integer set below is accepted for it as well.
  EXPECT_EQ(v.vt(), pellard::VT_UI1);
  EXPECT_EQ(v.bVal(), 0);
  ASSERT_TRUE(args->SetValueById(L"Band, MHz", pellard::Variant::Int(2)));
  mark = rig.Mark();
  EXPECT_EQ(TextOf(rig.Run(L"Change Band", args), L"ReturnValue"), L"OK");
  // What is sent is the number of the band, 2, and not its text, 1800.
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATE0", "AT+WMBS=2,1"}));
  EXPECT_EQ(rig.Module().WavecomBand(), 2u);
  // A band the module does not offer (outside the argument's list): its "+CME" text.
  EXPECT_EQ(TextOf(rig.Run(L"Change Band", Set({{L"Band, MHz", pellard::Variant::Int(5)}})), L"ReturnValue"),
            L"ERROR: 3");
  rig.Module().SetFaults(ferrox::test::Faults({"error@AT+WMBS=2"}));
  ASSERT_TRUE(args->SetValueById(L"Band, MHz", pellard::Variant::Int(2)));
  // Unlike the Cinterion command, a refusal here is no exception: the module's answer comes back
  // as ReturnValue.
  EXPECT_EQ(TextOf(rig.Run(L"Change Band", args), L"ReturnValue"), L"ERROR");
  rig.Module().SetFaults({});
  // An empty band and a missing one are refused before anything is sent.
  for (const auto& bad : {Set({{L"Band, MHz", pellard::Variant()}}), Set({{L"Band, MHz", pellard::Variant::Int(7)}}),
                          Set({})}) {
    // The list also holds a band of 7. The 5 above was not offered either, yet it reached the
    // module; 7 is stopped here with 87, so this check is not made against the offer.
    mark = rig.Mark();
    try {
      rig.Run(L"Change Band", bad);
      ADD_FAILURE() << "accepted";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
    EXPECT_EQ(rig.Since(mark), "");
  }
}

TEST(WavecomBands, AListWithoutParenthesesKeepsThePreviousOne) {
  CellRig rig(L"Wavecom|Q24/G", ferrox::test::CellProfileWith("bandOffer", "(5,6)"));
  auto args = rig.Arguments(L"Change Band");
  EXPECT_EQ(Offered(args), (std::vector<std::wstring>{L"900/1800", L"900/1900"}));
  pellard::Variant v;
  ASSERT_TRUE(args->GetValueById(L"Band, MHz", &v));
  // The first offered band is the starting value again, 5 this time, so it is not a fixed 0.
  EXPECT_EQ(v.bVal(), 5);
  // The answer ends with OK but has no parentheses to read the bands from. The list from the query
  // before stays in use, so the user still gets a choice.
  rig.Module().SetFaults(ferrox::test::Faults({"error:+WMBS: 0-6\r\n\r\nOK@AT+WMBS=?"}));
  EXPECT_EQ(Offered(rig.Arguments(L"Change Band")), (std::vector<std::wstring>{L"900/1800", L"900/1900"}));
  rig.Module().SetFaults(ferrox::test::Faults({"error@AT+WMBS=?"}));
  // A refused query is different: it throws, and the earlier list is not offered in its place.
  EXPECT_THROW(rig.Arguments(L"Change Band"), pellard::CCommException);
}

}  // namespace
