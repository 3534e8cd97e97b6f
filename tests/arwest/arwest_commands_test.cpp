// "UploadCCXFile" and "BootConfiguration" of the ArWest radios through the real driver's
// EscapeFunction against the simulated radio on a pty: the XMODEM blocks as the radio checks
// them, its status, its restart, and every way the radio can fail the transfer, on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arwest/arwest_rig.h"
#include "sendrel/arwest/arwestcommands.h"
#include "pellard/exception.h"
#include "support/win_code.h"

namespace {

using corvel::arwest::CUploadCCXFileCmd;
using ferrox::test::ArWestState;
using ferrox::test::Aw401Rig;
using ferrox::test::ValueText;

// The factor 7 is odd, so the first 256 bytes all differ and a swapped or repeated block would be
// noticed. Values wrap at 256: index 37 gives 262, stored as 6.
std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// Takes any variant, not just bytes, so that a test can also pass a value of the wrong type.
std::shared_ptr<corvel::IPropertySet> FileArgument(const pellard::Variant& value) {
  return ferrox::test::Set({{L"CCXFile", value}});
}

using ferrox::test::Call;
using ferrox::test::Outcome;

TEST(ArWestUpload, TheArgumentTemplateIsAByteArrayWithTheCcxFilter) {
  Aw401Rig rig("AW401");
  // With no arguments the call returns the set of properties to fill in and does not run the
  // command.
  const Outcome o = Call(rig, L"UploadCCXFile", nullptr);
  ASSERT_TRUE(o.results);
  const auto file = o.results->GetItemById(L"CCXFile");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetVarType(), pellard::VT_ARRAY | pellard::VT_UI1);
  EXPECT_EQ(std::wstring(file->GetFileExt()), L".ccx");
  EXPECT_EQ(std::wstring(file->GetFileFilter()), L"CCX Files (*.ccx)|*.ccx|All Files (*.*)|*.*||");
  const Outcome boot = Call(rig, L"BootConfiguration", nullptr);
  ASSERT_TRUE(boot.results);
  const auto configuration = boot.results->GetItemById(L"Configuration");
  ASSERT_TRUE(configuration);
  EXPECT_EQ(ferrox::test::OptionTexts(*configuration), (std::vector<std::wstring>{L"Factory", L"User"}));
  // The positions in the list are the values: 0 is Factory and 1 is User, the same digits that
  // BOOT CFG sends. There is no position 2.
  EXPECT_FALSE(configuration->SetValue(pellard::Variant::Int(2), pellard::LCID_EN_US));
}

TEST(ArWestUpload, A300ByteFileIsThreeBlocksThenTheStatusAndARestart) {
  Aw401Rig rig("AW401");
  const auto file = Pattern(300);
  const std::size_t mark = rig.Mark();
  const Outcome o = Call(rig, L"UploadCCXFile", FileArgument(pellard::Variant::Blob(file)));
  ASSERT_FALSE(o.failed) << o.code << " " << pellard::ustring(o.reply).toUtf8();
  ASSERT_TRUE(o.results);
  EXPECT_EQ(ValueText(o.results, L"Status"), L"Saving File");
  EXPECT_EQ(ValueText(o.results, L"ReturnValue"), L"00");
  EXPECT_EQ(o.reboot, 1);
  const std::string sent = rig.ReceivedSince(mark);
  // The first line end closes the command sent before, so the upload command must begin directly
  // after those two characters.
  EXPECT_EQ(sent.find("XMOD CFGDN\r\n"), sent.find("\r\n") + 2) << "after the echo is switched off";
  const auto packets = rig.Radio().Packets();
  ASSERT_EQ(packets.size(), 3u);
  // XMODEM puts three bytes before the data: the start byte, the block number and its complement.
  // 300 bytes are 128 + 128 + 44, so the last block has 44 bytes of file and 84 of filler.
  EXPECT_EQ(packets[2].substr(3, 44), std::string(file.begin() + 256, file.end()));
  EXPECT_EQ(packets[2].substr(47, 84), std::string(84, '\x1A'));
  EXPECT_EQ(rig.Radio().Eots(), 1u);
  EXPECT_EQ(rig.Radio().Configuration(), std::string(file.begin(), file.end()));
  // The literal is split because a hex escape takes in every hex digit that follows, and the B of
  // BOOT is one. The restart command comes directly after the byte that ends the transmission.
  EXPECT_NE(sent.find("\x04" "BOOT CFG 1\r\n"), std::string::npos);
  EXPECT_TRUE(rig.Radio().Rebooting());
}

TEST(ArWestUpload, EachFailureOfTheRadioHasItsOutcome) {
  struct Case {
    const char* name;
    std::string faults;  // the profile's
    std::vector<std::uint8_t> file;
    // A Windows error code: 1460 is a timeout and 1359 an internal error. It is 0 both for success
    // and for a failure reported in the radio's own words, which reply then holds.
    std::uint32_t code;
    const wchar_t* reply;
    // Counts repeats too. Block 2 refused for ever gives 1 + 10 attempts = 11; refused nine times
    // it gets through on the tenth, and block 3 makes 12.
    std::size_t packets;
  };
  const Case cases[] = {
      {"an error status with the radio's message", R"("uploadStatus": "Saving File\r\nChannel table full\r\n@03\r\n")",
       Pattern(300), 0, L"Channel table full", 3},
      {"no start request", R"("startNak": false)", Pattern(300), 1460, nullptr, 0},
      {"a block refused for ever", R"("nakBlock": 2, "nakTimes": 1000)", Pattern(300), 1359, nullptr, 11},
      {"a block refused nine times", R"("nakBlock": 2, "nakTimes": 9)", Pattern(300), 0, nullptr, 12},
      {"no status after the transfer", R"("uploadStatus": "")", Pattern(10), 1460, nullptr, 1},
  };
  for (const Case& c : cases) {
    Aw401Rig rig("AW401", ArWestState("aw401", {"1,x,27"}, "\"faults\": {" + c.faults + "}"));
    const std::size_t mark = rig.Mark();
    const std::uint64_t start = rig.clock->NowMs();
    const Outcome o = Call(rig, L"UploadCCXFile", FileArgument(pellard::Variant::Blob(c.file)));
    // A row with neither a code nor a reply expects success, so the failure flag, the restart flag
    // and the restart command all follow from this one value.
    const bool refused = c.code || c.reply;
    EXPECT_EQ(o.failed, refused) << c.name;
    EXPECT_EQ(o.code, c.code) << c.name;
    if (c.reply) {
      EXPECT_EQ(o.reply, c.reply) << c.name;
    }
    EXPECT_EQ(o.reboot, refused ? 0 : 1) << c.name;
    EXPECT_EQ(rig.Radio().Packets().size(), c.packets) << c.name;
    // Both sides are truth values: the restart command must be absent exactly when the upload
    // failed, so a radio with a bad file is not restarted.
    EXPECT_EQ(rig.ReceivedSince(mark).find("BOOT CFG") == std::string::npos, refused) << c.name;
    if (c.code == 1460) {
      // Measured on the test clock. The lower bound shows that the full wait was granted, the
      // upper one that it was not started a second time.
      EXPECT_GE(rig.clock->NowMs() - start, CUploadCCXFileCmd::kStartMs) << c.name;
      EXPECT_LT(rig.clock->NowMs() - start, CUploadCCXFileCmd::kStartMs + 1000) << c.name;
    }
  }
}

TEST(ArWestUpload, AnEmptyFileSendsOnlyTheEndOfTransmission) {
  Aw401Rig rig("AW401");
  // No bytes means no blocks, not one block of filler. The transfer still counts as complete and
  // restarts the radio.
  const Outcome o = Call(rig, L"UploadCCXFile", FileArgument(pellard::Variant::Blob({})));
  EXPECT_FALSE(o.failed);
  EXPECT_TRUE(rig.Radio().Packets().empty());
  EXPECT_EQ(rig.Radio().Eots(), 1u);
  EXPECT_EQ(o.reboot, 1);
}

TEST(ArWestUpload, AnythingButFileBytesIsABadArgument) {
  Aw401Rig rig("AW401");
  const std::shared_ptr<corvel::IPropertySet> cases[] = {
      FileArgument(pellard::Variant(L"/home/user/radio.ccx")),
      ferrox::test::Set({{L"Other", pellard::Variant::Int(1)}}),
  };
  for (const auto& arguments : cases) {
    const std::size_t mark = rig.Mark();
    const Outcome o = Call(rig, L"UploadCCXFile", arguments);
    // 87 is the Windows code for an invalid parameter. It covers a path given as text as well as a
    // set without the file property.
    EXPECT_EQ(o.code, 87u);
    EXPECT_EQ(o.reboot, 0);
    // The arguments are checked before anything is sent, so a bad call leaves the radio untouched.
    EXPECT_EQ(rig.ReceivedSince(mark), "");
  }
}

TEST(ArWestUpload, CancelEndsTheWaitForTheStartRequest) {
  Aw401Rig rig("AW401", ArWestState("aw401", {"1,x,27"}, R"("faults": {"startNak": false})"));
  const std::uint64_t start = rig.clock->NowMs();
  int reboot = -1;
  const auto arguments = FileArgument(pellard::Variant::Blob(Pattern(5)));
  // The radio never asks for the first block, so the command is still waiting when it is cancelled
  // after 1000 ms. 1223 is the Windows code for a cancelled operation.
  EXPECT_EQ(rig.CancelledAfter(1000, [&] { rig.driver->EscapeFunction(L"UploadCCXFile", arguments, &reboot); }), 1223u);
  EXPECT_LT(rig.clock->NowMs() - start, CUploadCCXFileCmd::kStartMs);
}

TEST(ArWestBoot, TheRadioRestartsOnTheChosenValuesAndASilentOneStillSetsTheFlag) {
  {
    Aw401Rig rig("AW401", ArWestState("aw401", {"1,x,27"}, R"("faults": {"rebootText": false})"));
    const std::size_t mark = rig.Mark();
    const std::uint64_t start = rig.clock->NowMs();
    const Outcome o = Call(rig, L"BootConfiguration", ferrox::test::Set({{L"Configuration", pellard::Variant::Int(0)}}));
    EXPECT_FALSE(o.failed);
    EXPECT_FALSE(o.results);
    EXPECT_EQ(o.reboot, 1);
    EXPECT_EQ(rig.ReceivedSince(mark), "BOOT CFG 0\r\n");
    // The radio prints no restart text here, so the command waits out its whole limit and then
    // reports the restart all the same.
    EXPECT_GE(rig.clock->NowMs() - start, CUploadCCXFileCmd::kRebootMs);
  }
  // A saved change survives a restart on the user values, not one on the factory values.
  for (const int configuration : {1, 0}) {
    Aw401Rig rig("AW401");
    auto set = rig.Read();
    ASSERT_TRUE(set->GetItemById(L"Scrambler")->SetValue(pellard::Variant::Int(77), pellard::LCID_EN_US));
    ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(4), pellard::LCID_EN_US));
    rig.Write(set);
    const Outcome o =
        Call(rig, L"BootConfiguration", ferrox::test::Set({{L"Configuration", pellard::Variant::Int(configuration)}}));
    EXPECT_EQ(o.reboot, 1);
    // The driver is closed and the radio given 4 s to come back up, so the new session reads the
    // values it started with and not those of the old session.
    rig.clock->Idle([&] { rig.driver->Close(true); });
    rig.clock->Idle([] { pellard::Sleep(4000); });
    EXPECT_FALSE(rig.Radio().Rebooting());
    EXPECT_FALSE(rig.Radio().InCommandMode());
    rig.Open();
    set = rig.Read();
    // Starting on the user values (1) keeps the 77 written above, while the factory values (0)
    // bring back 3.
    EXPECT_EQ(ValueText(set, L"Scrambler"), configuration == 1 ? L"77" : L"3") << configuration;
  }
  Aw401Rig rig("AW401");
  EXPECT_EQ(Call(rig, L"BootConfiguration", ferrox::test::Set({})).code, 87u);
}

}  // namespace
