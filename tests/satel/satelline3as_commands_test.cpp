// The SATELLINE-3AS's commands: the frequency options built from its ranges, and the channel
// and reset commands run through the real driver against the simulated Satel radio on a pty.
#include <gtest/gtest.h>

#include <string>

#include "pellard/exception.h"
#include "support_sim/satel_rig.h"
#include "sendrel/satel/slcommands.h"

namespace {

using corvel::SATELLINE_3AS::BuildFrequencyOptions;
using ferrox::test::ProfileWith;
using ferrox::test::SatelRig;
using corvel::SATELLINE_3AS::SoftVersion;

// Reduces the options to their texts, so that a whole list can be compared with a literal one.
std::vector<std::wstring> Texts(const std::vector<corvel::CModemParameter::ValueEntry>& options) {
  std::vector<std::wstring> texts;
  for (const auto& o : options) texts.emplace_back(o.text);
  return texts;
}

// Frequencies and spacing are in Hz. Both ends of a range are included, so 438.000 to 438.050 in
// 25 kHz steps gives three options and 440.000 to 440.025 two.
TEST(SlCommands, FrequencyOptionsFollowTheRangesSpacingAndFirmware) {
  const SoftVersion v358{3, 58, 0, 0};
  const SoftVersion v359{3, 59, 0, 0};
  EXPECT_EQ(Texts(BuildFrequencyOptions(438000000, 438050000, 440000000, 440025000, 25000, v358)),
            (std::vector<std::wstring>{L"438.00000", L"438.02500", L"438.05000", L"440.00000", L"440.02500"}));
  const auto fine = BuildFrequencyOptions(438000000, 438050000, 440000000, 440025000, 25000, v359);
  // From 3.59 on, the step here is 6.25 kHz, a quarter of the spacing: nine options in the first
  // range and five in the second.
  ASSERT_EQ(fine.size(), 14u);
  EXPECT_EQ(fine[1].text, L"438.00625");
  // Overlapping ranges give each frequency once; a spacing of 0 or an upside-down range nothing.
  EXPECT_EQ(BuildFrequencyOptions(438000000, 438050000, 438025000, 438075000, 25000, v358).size(), 4u);
  EXPECT_TRUE(BuildFrequencyOptions(438000000, 438050000, 440000000, 440025000, 0, v358).empty());
  // Both ranges are upside down here. The pair 1, 0 also serves elsewhere in this test to leave
  // out the second range.
  EXPECT_TRUE(BuildFrequencyOptions(438050000, 438000000, 1, 0, 25000, v358).empty());
  // Near the top of 32 bits the steps do not wrap.
  EXPECT_EQ(BuildFrequencyOptions(4294900000u, 4294967295u, 1, 0, 25000, v358).size(), 3u);
  // 70 MHz in 6.25 kHz steps is 11200 steps, plus one for the starting frequency.
  EXPECT_EQ(BuildFrequencyOptions(403000000, 473000000, 1, 0, 6250, v358).size(), 11201u);
}

std::string Text(const std::shared_ptr<corvel::IPropertySet>& set) {
  pellard::Variant v;
  return set && set->GetValueById(L"ReturnValue", &v) ? pellard::ustring(v.bstrVal()).toUtf8() : "<none>";
}

TEST(Satelline3AsCommands, AddChannelOffersTheRadiosStepsAndAddsOnlyANewOne) {
  for (const auto& [version, count] : {std::pair{"V3.58", 5u}, std::pair{"V3.59", 14u}}) {
    SatelRig rig(ProfileWith("SL%V", version));
    std::shared_ptr<corvel::IPropertySet> arguments;
    // Without a property set the command only describes its arguments; no channel is added.
    rig.clock->Idle([&] { arguments = rig.satel->EscapeFunction(L"AddChannel", nullptr, nullptr); });
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->GetItemById(L"Frequency")->GetOptions()->GetCount(), count) << version;
  }
  SatelRig rig;
  int reboot = -1;
  std::shared_ptr<corvel::IPropertySet> result;
  // A copy taken before anything is added, so the size check below compares with the old list.
  const auto before = rig.Radio().Channels();
  const std::size_t sent = rig.modem.Wire().Received().size();
  // 438.025 is listed already: nothing goes out but the channel queries.
  rig.clock->Idle([&] {
    result = rig.satel->EscapeFunction(L"AddChannel", ferrox::test::Set({{L"Frequency", pellard::Variant::R4(438.025f)}}),
                                       &reboot);
  });
  EXPECT_EQ(Text(result), "This frequency is already in the list.");
  EXPECT_EQ(rig.modem.Wire().Received().find("SL!F=", sent), std::string::npos);
  rig.clock->Idle([&] {
    result = rig.satel->EscapeFunction(L"AddChannel", ferrox::test::Set({{L"Frequency", pellard::Variant::R4(439.25f)}}),
                                       &reboot);
  });
  EXPECT_EQ(reboot, 0);
  // The save has to follow the new channel directly. Searching from the first mark is fine, since
  // the duplicate sent no SL!F= of its own.
  EXPECT_NE(rig.modem.Wire().Received().find("SL!F=439.25000\r\nSL**>", sent), std::string::npos);
  EXPECT_EQ(rig.Radio().Channels().size(), before.size() + 1);
  EXPECT_EQ(rig.Radio().Channels().back(), "439.25000");
  // A step of 6.25 kHz goes out and is stored with every digit it has.
  for (const auto& [mhz, text] : {std::pair{438.03125f, "438.03125"}, std::pair{438.00625f, "438.00625"}}) {
    // 438.03125 is exact as a float, but 438.00625 is held as about 438.006256, which plain
    // rounding to five decimals would turn into 438.00626. The radio must still receive 438.00625.
    rig.clock->Idle([&] {
      rig.satel->EscapeFunction(L"AddChannel", ferrox::test::Set({{L"Frequency", pellard::Variant::R4(mhz)}}), &reboot);
    });
    EXPECT_EQ(rig.Radio().Channels().back(), text);
  }
  // A missing or zero frequency, or one finer than the radio's 10 Hz, is refused before anything
  // is sent.
  for (const auto& arguments : {ferrox::test::Set({}), ferrox::test::Set({{L"Frequency", pellard::Variant::R4(0)}}),
                                ferrox::test::Set({{L"Frequency", pellard::Variant::R4(1.0000001f)}})}) {
    const std::size_t at = rig.modem.Wire().Received().size();
    try {
      rig.clock->Idle([&] { rig.satel->EscapeFunction(L"AddChannel", arguments, &reboot); });
      ADD_FAILURE() << "no frequency";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
    // No byte at all went out, not even the channel queries that a duplicate frequency causes.
    EXPECT_EQ(rig.modem.Wire().Received().size(), at);
  }
}

TEST(Satelline3AsCommands, DeleteAllChannelsNeedsTheSave) {
  SatelRig rig;
  int reboot = -1;
  std::shared_ptr<corvel::IPropertySet> result;
  rig.clock->Idle([&] { result = rig.satel->EscapeFunction(L"DeleteAllChannels", ferrox::test::Set({}), &reboot); });
  EXPECT_EQ(reboot, 0);
  EXPECT_EQ(Text(result), "OK\r\n");
  EXPECT_TRUE(rig.Radio().Channels().empty());
  // The deletion is followed at once by the save.
  EXPECT_NE(rig.modem.Wire().Received().find("SL!C0\r\nSL**>"), std::string::npos);

  std::string error;
  // A second radio that accepts the deletion but refuses the save: the command then has to throw
  // rather than report OK.
  SatelRig refused({}, {*ferrox::sim::ParseModemFault("error@SL**>", error)});
  EXPECT_THROW(refused.clock->Idle([&] { refused.satel->EscapeFunction(L"DeleteAllChannels", ferrox::test::Set({}), &reboot); }),
               pellard::CCommException);
}

TEST(Satelline3AsCommands, FactoryResetRestoresAndAsksForAReconnect) {
  SatelRig rig;
  const auto set = rig.Read();
  // Moves the power away from its factory value of 500, so that the reset has something to undo.
  ASSERT_TRUE(set->GetItemById(L"Power, mW")->SetValue(pellard::Variant::Int(1000), pellard::LCID_EN_US));
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  ASSERT_EQ(rig.Radio().SavedValues().at("SL@P"), "1000");
  int reboot = -1;
  std::shared_ptr<corvel::IPropertySet> result;
  rig.clock->Idle([&] { result = rig.satel->EscapeFunction(L"FactoryReset", ferrox::test::Set({}), &reboot); });
  // 1 asks the caller to reconnect. There is no result set, and the radio has dropped out of
  // command mode.
  EXPECT_EQ(reboot, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(rig.Radio().Values().at("SL@P"), "500");
  EXPECT_FALSE(rig.Radio().InCommandMode());

  std::string error;
  SatelRig silent({}, {*ferrox::sim::ParseModemFault("silence@SL*R>", error)});
  // Cleared again, because the first reset left it at 1 and would hide a flag that was never set.
  reboot = -1;
  EXPECT_THROW(silent.clock->Idle([&] { silent.satel->EscapeFunction(L"FactoryReset", ferrox::test::Set({}), &reboot); }),
               pellard::CCommException);
  // The flag is set even though the call throws, so the caller learns of the reconnect when the
  // reset goes unanswered.
  EXPECT_EQ(reboot, 1);
}

}  // namespace
