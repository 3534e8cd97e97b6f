/*
 * Builds settings objects over the process-wide settings store and compares what they report with
 * the raw values kept under the GlobalSettings keys. Tests that seed the store do so before they
 * create an object, because it takes its values from what it finds there. A restart is played by
 * Reopen and a new instance, which goes through the file; the table tests swap in an empty
 * in-memory store for each case instead. Some checks need the object to end first, since its
 * destruction writes values back, so the inner blocks are part of the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "support/locale_guard.h"
#include "pellard/registry.h"
#include "pellard/store.h"
#include "support/store_fixture.h"
#include "tessanlib/TessanGlobalSettings.h"

namespace {

using pellard::RegValue;
using pellard::ustring;
using Settings = CTessanGlobalSettings;

// These keys are relative, and Path turns them into full ones for the store. The rows of
// GlobalSettingsDefaults use the same short form, so row.key compares with them directly.
constexpr std::wstring_view kGeneral = L"GlobalSettings\\General";
constexpr std::wstring_view kInit = L"GlobalSettings\\InitParameters";
constexpr std::wstring_view kSite = L"GlobalSettings\\SiteParameters";
constexpr std::wstring_view kColors = L"GlobalSettings\\SolutionsColors";

ustring Path(std::wstring_view key) {
  ustring path;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, key, path);
  return path;
}

// Goes past the settings object to the raw value, so a wrong stored type fails a comparison as
// well as a wrong number. An empty result means that nothing is stored under the name. The store
// is looked up on each call, so this follows a swap or a Reopen.
std::optional<RegValue> Stored(std::wstring_view key, std::wstring_view name) {
  return pellard::ProcessSettingsStore()->get(Path(key), name);
}

// ASSERT_TRUE leaves only this helper when the write fails; the calling test goes on with the
// failure recorded.
void Store(std::wstring_view key, std::wstring_view name, const RegValue& value) {
  ASSERT_TRUE(pellard::ProcessSettingsStore()->set(Path(key), name, value));
}

// The number is also the one in the stored name: type 5 belongs to Color#5. There is no range
// check, so tests can ask for a type such as 25.
Settings::ESolutionType Type(unsigned n) {
  return static_cast<Settings::ESolutionType>(n);
}

// Each test runs on its own settings file in a private folder.
class TessanGlobalSettingsTest : public ferrox::test::ConfigFolderTest {};

TEST_F(TessanGlobalSettingsTest, AnEmptyStoreGivesTheDefaultsAndTheExitWritesTheDefaultsTable) {
  {
    auto s = Settings::CreateInstance();
    EXPECT_EQ(s->GetApplicationMode(), Settings::ReceiverManaging);
    EXPECT_EQ(s->GetCoordSystem(), Settings::Geodetic);
    EXPECT_TRUE(s->GetModemAutodetection());
    EXPECT_FALSE(s->GetReceiverCacheUse());
    EXPECT_EQ(s->GetLumoSettings().ToWord(), 0x09u);
    const auto init = s->GetInitParameters();
    // A missing value gives 1000, but a stored 0 means no time-out at all, so the two cases must
    // not be merged.
    EXPECT_EQ(init.ParserOutputTimeout, std::optional<std::uint32_t>(1000));
    // Empty is a third state beside true and false; it is stored as 2.
    EXPECT_FALSE(init.ResetOnException.has_value());
    EXPECT_FALSE(init.TCPNoDelayMode.has_value());
    EXPECT_FALSE(init.UseMaxBaudRate);
    EXPECT_FALSE(init.UseRtsCts);
    EXPECT_EQ(s->GetSiteParameters(), Settings::SiteParameters({false, L"", L"", L"", 0.0f, false, false}));
    EXPECT_TRUE(s->IsAutoScalingEnabled());
    EXPECT_DOUBLE_EQ(s->GetManualScalingRatio(), 1.0);
    // -1.0 stands for automatic scaling at the start, whatever the manual ratio says.
    EXPECT_DOUBLE_EQ(s->GetStartupScalingRatio(), -1.0);
    EXPECT_FALSE(s->IsTabletModeSuppressed());
    EXPECT_EQ(s->IsVirtualKeyboardUsed(), Settings::UseVirtualKeyboardByDefault());
    EXPECT_FALSE(s->IsSNRFractionalValueShown());
    EXPECT_EQ(s->GetDTPTimeout(), 10u);
    EXPECT_EQ(s->GetDTPBlockSize(), 512u);
    // Right after construction the two values written at once are there already.
    EXPECT_EQ(Stored(kGeneral, L"SuppressTabletMode"), RegValue::Dword(0));
    EXPECT_EQ(Stored(kGeneral, L"EnableKeyboard"), RegValue::Dword(0));
    for (const auto& row : pellard::GlobalSettingsDefaults()) {
      if (row.key != kColors) continue;
      // substr(6) cuts off "Color#", so a row named Color#4 is checked against type 4.
      EXPECT_EQ(s->GetSolutionTypeColor(Type(std::stoul(ustring(row.name.substr(6))))), row.dword)
          << ustring(row.name).toUtf8();
    }
  }
  // The table is also what an untouched object writes back: every row, with its type and value.
  for (const auto& row : pellard::GlobalSettingsDefaults()) {
    // Text rows are compared as text and the rest as DWORD, so a value written back with the wrong
    // type fails here too.
    const RegValue expected = row.type == pellard::RegType::Sz ? RegValue::Text(row.text) : RegValue::Dword(row.dword);
    EXPECT_EQ(Stored(row.key, row.name), expected) << ustring(row.name).toUtf8();
  }
}

// The quotes and the non-ASCII letter try the escaping and encoding of the file. -1.25 is exact in
// binary and in six decimals, so the height can be compared for equality after its trip through
// text.
Settings::SiteParameters OddSite() {
  return {true, L"North \"A\" pillar", L"Über den Wolken", L"ANT-7 radome", -1.25f, true, true};
}

// The values are picked to differ from the defaults, such as 250 against 1000 for the parser
// time-out, so that one lost on the way shows. A value added here needs its check in
// ExpectEveryValue.
void SetEveryValue(Settings& s) {
  s.SetApplicationMode(Settings::FrequencyEditing);
  s.SetCoordSystem(Settings::Cartesian);
  s.SetModemAutodetection(false);
  s.SetReceiverCacheUse(true);
  s.SetLumoSettings(Settings::Lumo_Settings(0x36));
  corvel::IReceiver::INIT_PARAMETERS init;
  init.ParserOutputTimeout = 250;
  // An explicit false must come back as false and not as unset, which only the stored 0 against 2
  // tells apart.
  init.ResetOnException = false;
  init.TCPNoDelayMode = true;
  init.UseMaxBaudRate = true;
  init.UseRtsCts = true;
  s.SetInitParameters(init);
  s.SetSiteParameters(OddSite());
  s.EnableAutoScaling(false);
  s.SetManualScalingRatio(2.5);
  s.ShowSNRFractionalValue(true);
  s.SuppressTabletMode(true);
  s.UseVirtualKeyboard(true);
  s.SetSolutionTypeColor(Type(3), 0x123456);
  // Black is a real colour. The mark for a cleared one is 0xFFFFFFFF, so 0 must survive.
  s.SetSolutionTypeColor(Type(0), 0);
  s.SetSolutionTypeColor(Type(25), 0xABCDEF);
}

void ExpectEveryValue(const Settings& s) {
  EXPECT_EQ(s.GetApplicationMode(), Settings::FrequencyEditing);
  EXPECT_EQ(s.GetCoordSystem(), Settings::Cartesian);
  EXPECT_FALSE(s.GetModemAutodetection());
  EXPECT_TRUE(s.GetReceiverCacheUse());
  EXPECT_EQ(s.GetLumoSettings().ToWord(), 0x36u);
  const auto init = s.GetInitParameters();
  EXPECT_EQ(init.ParserOutputTimeout, std::optional<std::uint32_t>(250));
  EXPECT_EQ(init.ResetOnException, std::optional<bool>(false));
  EXPECT_EQ(init.TCPNoDelayMode, std::optional<bool>(true));
  EXPECT_TRUE(init.UseMaxBaudRate);
  EXPECT_TRUE(init.UseRtsCts);
  EXPECT_EQ(s.GetSiteParameters(), OddSite());
  EXPECT_FALSE(s.IsAutoScalingEnabled());
  EXPECT_DOUBLE_EQ(s.GetManualScalingRatio(), 2.5);
  // With automatic scaling off, the start takes the manual ratio, as 2.5 lies in the usable range.
  EXPECT_DOUBLE_EQ(s.GetStartupScalingRatio(), 2.5);
  EXPECT_TRUE(s.IsSNRFractionalValueShown());
  EXPECT_TRUE(s.IsTabletModeSuppressed());
  EXPECT_TRUE(s.IsVirtualKeyboardUsed());
  EXPECT_EQ(s.GetSolutionTypeColor(Type(3)), 0x123456u);
  EXPECT_EQ(s.GetSolutionTypeColor(Type(0)), 0u);
  EXPECT_EQ(s.GetSolutionTypeColor(Type(25)), 0xABCDEFu);
  // Type 1 was not set, so its default shows that setting the other colours left it alone.
  EXPECT_EQ(s.GetSolutionTypeColor(Type(1)), 0x0000FFu);
}

TEST_F(TessanGlobalSettingsTest, EveryValueSurvivesARestartThroughTheFile) {
  {
    auto s = Settings::CreateInstance();
    SetEveryValue(*s);
    // Written when set: a second reader sees them before the first object ends.
    ExpectEveryValue(*Settings::CreateInstance());
    // The FTP ports and the DTP values live only as long as the object.
    s->SetFtpPort(0x0A000001, 2121);
    // 30 and 1024 differ from the defaults 10 and 512, so finding the defaults after the restart
    // proves that these were not stored.
    s->SetDTPTimeout(30);
    s->SetDTPBlockSize(1024);
  }
  // The first object has ended by now, so its write-back is part of what the new instance reads.
  Reopen();
  auto again = Settings::CreateInstance();
  ExpectEveryValue(*again);
  std::uint16_t port = 1;
  EXPECT_FALSE(again->GetFtpPort(0x0A000001, port));
  EXPECT_EQ(again->GetDTPTimeout(), 10u);
  EXPECT_EQ(again->GetDTPBlockSize(), 512u);
}

// One stored value, what the settings make of it, and what they write back.
struct StoredCase {
  const char* label;
  std::wstring_view key;
  std::wstring_view name;
  // Placed in the store before the object is created.
  RegValue stored;
  std::function<void(const Settings&)> check;
  // Expected once the object has ended. It equals the stored value where that was usable and the
  // normalised form otherwise: a stored 7 for ResetOnException reads as unset and goes back as 2.
  RegValue written;
};

TEST_F(TessanGlobalSettingsTest, StoredEdgeValuesReadAndWriteBackAsDocumented) {
  // Ratios are thousandths, so 1250 reads as 1.25. A cleared colour takes its type's default, and
  // that default is written back. The height is parsed up to the first character that does not
  // fit: "1,5" gives 1 and "x" gives 0. A mode of 9 is kept as it is, while a mode of the wrong
  // type, the text "2", gives the default mode, written as 1.
  const StoredCase cases[] = {
      {"ratio 1250", kGeneral, L"ManualScalingRatioUI", RegValue::Dword(1250),
       [](const Settings& s) { EXPECT_DOUBLE_EQ(s.GetManualScalingRatio(), 1.25); }, RegValue::Dword(1250)},
      {"ratio 0", kGeneral, L"ManualScalingRatioUI", RegValue::Dword(0),
       [](const Settings& s) { EXPECT_DOUBLE_EQ(s.GetManualScalingRatio(), 0.0); }, RegValue::Dword(0)},
      {"time-out 0", kInit, L"ParserOutputTimeout", RegValue::Dword(0),
       [](const Settings& s) { EXPECT_FALSE(s.GetInitParameters().ParserOutputTimeout); }, RegValue::Dword(0)},
      {"reset 7", kInit, L"ResetOnException", RegValue::Dword(7),
       [](const Settings& s) { EXPECT_FALSE(s.GetInitParameters().ResetOnException); }, RegValue::Dword(2)},
      {"reset 0", kInit, L"ResetOnException", RegValue::Dword(0),
       [](const Settings& s) { EXPECT_EQ(s.GetInitParameters().ResetOnException, false); }, RegValue::Dword(0)},
      {"no-delay 1", kInit, L"TCPNoDelayMode", RegValue::Dword(1),
       [](const Settings& s) { EXPECT_EQ(s.GetInitParameters().TCPNoDelayMode, true); }, RegValue::Dword(1)},
      {"colour 1 cleared", kColors, L"Color#1", RegValue::Dword(0xFFFFFFFF),
       [](const Settings& s) { EXPECT_EQ(s.GetSolutionTypeColor(Type(1)), 0x0000FFu); }, RegValue::Dword(0x0000FF)},
      {"colour 5 cleared", kColors, L"Color#5", RegValue::Dword(0xFFFFFFFF),
       [](const Settings& s) { EXPECT_EQ(s.GetSolutionTypeColor(Type(5)), 0x808080u); }, RegValue::Dword(0x808080)},
      {"colour 4 black", kColors, L"Color#4", RegValue::Dword(0),
       [](const Settings& s) { EXPECT_EQ(s.GetSolutionTypeColor(Type(4)), 0u); }, RegValue::Dword(0)},
      {"height not a number", kSite, L"AntennaHeight", RegValue::Text(L"x"),
       [](const Settings& s) { EXPECT_EQ(s.GetSiteParameters().AntennaHeight, 0.0f); }, RegValue::Text(L"0.000000")},
      {"height with comma", kSite, L"AntennaHeight", RegValue::Text(L"1,5"),
       [](const Settings& s) { EXPECT_EQ(s.GetSiteParameters().AntennaHeight, 1.0f); }, RegValue::Text(L"1.000000")},
      {"mode out of range", kGeneral, L"AppMode", RegValue::Dword(9),
       [](const Settings& s) { EXPECT_EQ(static_cast<int>(s.GetApplicationMode()), 9); }, RegValue::Dword(9)},
      {"power word high bits", kGeneral, L"Lumo_Settings", RegValue::Dword(0xFFFFFF01),
       [](const Settings& s) { EXPECT_EQ(s.GetLumoSettings().ToWord(), 0x01u); }, RegValue::Dword(0x01)},
      {"mode as text", kGeneral, L"AppMode", RegValue::Text(L"2"),
       [](const Settings& s) { EXPECT_EQ(s.GetApplicationMode(), Settings::ReceiverManaging); }, RegValue::Dword(1)},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new store for each case keeps the values written by the last one out. It has to come
    // before Store, which writes to the current store.
    pellard::SetProcessSettingsStore(pellard::SettingsStore::InMemory());
    Store(c.key, c.name, c.stored);
    {
      // The object must end before the check of the written value, which its destructor may still
      // change.
      auto s = Settings::CreateInstance();
      c.check(*s);
    }
    EXPECT_EQ(Stored(c.key, c.name), c.written);
  }
}

TEST_F(TessanGlobalSettingsTest, SetValuesAreStoredInTheirOwnForm) {
  // Under a decimal comma, a height formatted through the locale would be stored as 1,500000; the
  // expected text has a point.
  ferrox::test::CommaLocale comma;
  // Without such a locale the test would prove nothing, so it stops here.
  ASSERT_TRUE(comma.active());
  auto s = Settings::CreateInstance();
  s->SetManualScalingRatio(1.25);
  EXPECT_EQ(Stored(kGeneral, L"ManualScalingRatioUI"), RegValue::Dword(1250));
  s->SetManualScalingRatio(1.0625);  // 1062.5: halves go away from zero
  EXPECT_EQ(Stored(kGeneral, L"ManualScalingRatioUI"), RegValue::Dword(1063));
  // The parameters are set as a whole, so the current ones are read first and only the height is
  // changed.
  auto site = s->GetSiteParameters();
  site.AntennaHeight = 1.5f;
  s->SetSiteParameters(site);
  EXPECT_EQ(Stored(kSite, L"AntennaHeight"), RegValue::Text(L"1.500000"));
  // A fresh structure has neither a time-out nor a reset choice, and these are stored as 0 and 2.
  corvel::IReceiver::INIT_PARAMETERS init;
  init.ReconnectTimeout = 1234;
  s->SetInitParameters(init);
  EXPECT_EQ(s->GetInitParameters().ReconnectTimeout, 1234u);
  EXPECT_EQ(Stored(kInit, L"ParserOutputTimeout"), RegValue::Dword(0));
  EXPECT_EQ(Stored(kInit, L"ResetOnException"), RegValue::Dword(2));

  // With nothing stored, type 25 falls back to grey, and asking for it does not create a value.
  EXPECT_EQ(s->GetSolutionTypeColor(Type(25)), 0x808080u);
  EXPECT_FALSE(Stored(kColors, L"Color#25"));
  s->SetSolutionTypeColor(Type(25), 0x010203);
  EXPECT_EQ(s->GetSolutionTypeColor(Type(25)), 0x010203u);
  EXPECT_EQ(Stored(kColors, L"Color#25"), RegValue::Dword(0x010203));
}

// A manual ratio counts at the start only when automatic scaling is off and the stored value lies
// from 1000 to 4000. 999 and 4001 are the nearest values outside, and the row with 2000 shows that
// automatic scaling wins over a usable ratio.
TEST_F(TessanGlobalSettingsTest, StartUpScalesAutomaticallyUnlessAManualRatioIsUsable) {
  struct Case {
    std::uint32_t autoScaling;
    std::uint32_t stored;
    double startup;
  } const cases[] = {
      {1, 2000, -1.0}, {0, 1000, 1.0}, {0, 1250, 1.25}, {0, 4000, 4.0},
      {0, 0, -1.0},    {0, 999, -1.0}, {0, 4001, -1.0}, {0, 0xFFFFFFFF, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    pellard::SetProcessSettingsStore(pellard::SettingsStore::InMemory());
    Store(kGeneral, L"EnableAutoScalingUI", RegValue::Dword(c.autoScaling));
    Store(kGeneral, L"ManualScalingRatioUI", RegValue::Dword(c.stored));
    auto s = Settings::CreateInstance();
    // The manual ratio is reported even when the start does not use it: 999 reads as 0.999 while
    // the startup ratio is -1.
    EXPECT_DOUBLE_EQ(s->GetManualScalingRatio(), c.stored / 1000.0);
    EXPECT_DOUBLE_EQ(s->GetStartupScalingRatio(), c.startup);
  }
}

TEST_F(TessanGlobalSettingsTest, FtpPortsAreRememberedPerAddressUntilADisconnect) {
  auto s = Settings::CreateInstance();
  // Starts at a value nobody sets, so the 0 below shows that a failed lookup clears the output.
  std::uint16_t port = 77;
  s->SetFtpPort(0xC0A80001, 0);
  EXPECT_FALSE(s->GetFtpPort(0xC0A80001, port));
  EXPECT_EQ(port, 0);
  s->SetFtpPort(0xC0A80001, 21);
  // A second port for the same address replaces the first.
  s->SetFtpPort(0xC0A80001, 2121);
  s->SetFtpPort(0xC0A80002, 990);
  EXPECT_TRUE(s->GetFtpPort(0xC0A80001, port));
  EXPECT_EQ(port, 2121);
  // Port 0 forgets the address, so the lookup fails instead of giving 0 as a port.
  s->SetFtpPort(0xC0A80002, 0);
  EXPECT_FALSE(s->GetFtpPort(0xC0A80002, port));
  s->SetDTPTimeout(60);
  s->SetDTPBlockSize(2048);
  // The reset drops the ports but leaves the DTP values, although those are not stored either.
  s->ResetVolatileSettings();
  EXPECT_FALSE(s->GetFtpPort(0xC0A80001, port));
  EXPECT_EQ(port, 0);
  EXPECT_EQ(s->GetDTPTimeout(), 60u);
  EXPECT_EQ(s->GetDTPBlockSize(), 2048u);
}

TEST_F(TessanGlobalSettingsTest, ADamagedFileIsMovedAsideAndTheDefaultsApply) {
  // The text ends in the middle of a value's type, so the file cannot be read to its end.
  WriteFile(settingsFile(), "Ferrox settings 1\n[Software\\ZQV\\Ferrox\\GlobalSettings\\General]\n\"AppMode\"=dw");
  Reopen();
  {
    auto s = Settings::CreateInstance();
    EXPECT_EQ(s->GetApplicationMode(), Settings::ReceiverManaging);
    EXPECT_EQ(pellard::ProcessSettingsStore()->loadStatus().kind, pellard::StoreLoadStatus::Kind::Corrupt);
    s->SetApplicationMode(Settings::ModemManaging);
  }
  // Asked before the next Reopen, while the store that met the damage is still the current one.
  EXPECT_TRUE(std::filesystem::exists(pellard::ProcessSettingsStore()->loadStatus().movedTo));
  Reopen();
  EXPECT_EQ(Settings::CreateInstance()->GetApplicationMode(), Settings::ModemManaging);
}

// release keeps the object's destructor from running and _exit skips the exit handlers, so only
// the setter itself can have brought the value to the file.
TEST_F(TessanGlobalSettingsTest, AValueSetBeforeACrashIsThereAtTheNextStart) {
  // The child is forked, so it writes to this test's file.
  EXPECT_EXIT(
      {
        auto s = Settings::CreateInstance();
        s->SetApplicationMode(Settings::FirmwareLoading);
        s.release();  // the process dies without any destructor
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The child wrote the file behind the back of this process, whose own store has to be opened
  // again to see it.
  Reopen();
  EXPECT_EQ(Settings::CreateInstance()->GetApplicationMode(), Settings::FirmwareLoading);
}

// Ref hands out one shared object, unlike CreateInstance, whose caller owns a new one. Only the
// addresses are compared, so no settings folder of its own is needed.
TEST(TessanGlobalSettingsRef, IsOneObject) {
  EXPECT_EQ(&CTessanGlobalSettings::Ref(), &CTessanGlobalSettings::Ref());
}

}  // namespace
