// "UploadMCFFile" through the real survey driver against the simulated survey radio on a pty, on
// the test clock: the commands a channel file becomes, the radio's refusals, the files that are
// refused before anything is sent, and the radio's failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellard/exception.h"
#include "sendrel/satel/mcfupload.h"
#include "sendrel/satel/survey.h"
#include "support/file_bytes.h"
#include "support/mcf_reseal.h"
#include "support/temp_dir.h"
#include "support_sim/satel_rig.h"

namespace {

using corvel::EASy_35W_SURV::CEASy35SURVModem;
using corvel::EASy_35W_SURV::MCF_CHANNEL;
using ferrox::test::Resealed;
using SurveyRig = ferrox::test::SlRadioRig<CEASy35SURVModem>;

// Number, transmit and receive frequency in Hz, spacing in Hz, power in mW. The first entry
// becomes N1, FT445.125000, FR445.125000, W12.5 and P500 in the radio's channel command.
const std::vector<MCF_CHANNEL> kTwo = {{1, 445125000, 445125000, 12500, 500}, {2, 445150000, 445150000, 12500, 500}};

// Changes the first occurrence only. A missing text fails the test, so a case cannot pass on a
// document that was never edited.
std::string Replace(std::string s, std::string_view from, std::string_view to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// The file's bytes as the property editor hands them over: written to a real file and read back.
pellard::Variant FileArgument(const std::string& bytes) {
  ferrox::test::TempDir dir;
  EXPECT_TRUE(ferrox::test::WriteWhole(dir / "plan.mcf", bytes));
  const std::string read = ferrox::test::ReadWhole(dir / "plan.mcf");
  // A byte array is the type the driver declares for its "File" argument; a plain string is
  // rejected, as a later test checks.
  return pellard::Variant::Blob(pellard::ByteArray(read.begin(), read.end()));
}

// reboot starts at -1, so a 0 shows that the driver really wrote the flag. result stays empty when
// no return value came back.
struct Upload {
  std::string sent;  // what the radio received during the upload
  std::wstring result;
  int reboot = -1;
  std::wstring responses;
};

// Runs the upload and gathers its traces. If the driver throws, the Upload is lost, so the failure
// tests below take their own mark on the wire and read the bytes themselves.
Upload Uploaded(SurveyRig& rig, const pellard::Variant& file) {
  Upload u;
  const std::size_t before = rig.modem.Wire().Received().size();
  std::shared_ptr<corvel::IPropertySet> result;
  rig.clock->Idle([&] {
    result = rig.satel->EscapeFunction(L"UploadMCFFile", ferrox::test::Set({{L"File", file}}), &u.reboot);
  });
  u.sent = rig.modem.Wire().Received().substr(before);
  pellard::Variant v;
  if (result && result->GetValueById(L"ReturnValue", &v)) u.result = v.bstrVal();
  u.responses = rig.satel->GetResponses();
  return u;
}

// Nothing is put between the commands, because the bytes this driver sends are compared without
// any line ends. That makes the comparison cover the whole upload, with no room for an extra
// command.
std::string Joined(std::initializer_list<const char*> commands) {
  std::string all;
  for (const char* c : commands) all += c;
  return all;
}

TEST(McfUpload, TheFileBecomesTheRadiosChannelsCallSignDefaultAndMode) {
  SurveyRig rig("EASy-35W_SURV", {}, {}, true);
  // With no property set the function does not upload; it returns the description of the arguments
  // it needs.
  const auto arguments = rig.satel->EscapeFunction(L"UploadMCFFile", nullptr, nullptr);
  ASSERT_TRUE(arguments);
  const auto file = arguments->GetItemById(L"File");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetVarType(), pellard::VT_ARRAY | pellard::VT_UI1);
  EXPECT_EQ(std::wstring(file->GetFileFilter()), L"Modem Configuration Files (*.mcf)|*.mcf|All Files (*.*)|*.*||");

  const Upload u = Uploaded(rig, FileArgument(sendrel::BuildMCFDocument(L"BASE1", kTwo)));
  EXPECT_EQ(u.sent, Joined({"SL@C=1,15,BASE1", "SL$C=0", "SL$L=I00,N1,FT445.125000,FR445.125000,W12.5,P500",
                            "SL$L=I01,N2,FT445.150000,FR445.150000,W12.5,P500", "SL$C=2", "SL$D=1", "SL$M=1",
                            "SL**>"}));
  EXPECT_EQ(u.result, L"OK");
  EXPECT_EQ(u.reboot, 0);
  EXPECT_NE(u.responses.find(L"The file is being uploaded."), std::wstring::npos);
  // The radio stored them: the next read offers the file's channels.
  const auto* options = rig.Read()->GetItemById(L"Channel")->GetOptions();
  // An assertion, since the second option is read next.
  ASSERT_EQ(options->GetCount(), 2u);
  EXPECT_EQ(std::wstring(options->GetAt(1)->GetText(pellard::LCID_EN_US)), L"CH 2, 445.15000 MHz, 500 mW");
  EXPECT_EQ(rig.Radio().SavedValues().at("SL@C"), "1,15,BASE1");
}

// Covers what the driver does when the radio turns channels down, and the two empty forms of a
// file.
TEST(McfUpload, RefusedFormsChannelsAndEmptyFiles) {
  struct Case {
    const char* what;
    const char* key;  // a profile key set to true (or the refused channel)
    const char* value;
    std::wstring callSign;
    std::vector<MCF_CHANNEL> channels;
    std::string sent;
    std::wstring result;
  };
  // A channel refused with FT and FR is tried again with a single F at the same position. If that
  // fails too, the position is not used up: channel 2 then goes out as I00, the count is 1 and the
  // default becomes 2, the number of the first channel accepted. Without channels, the count of 0
  // is sent twice and no default at all. Without a call sign, the first field of SL@C is 0.
  const Case cases[] = {
      {"one frequency only", "refuseTxRx", "true", L"BASE1", {kTwo[0]},
       Joined({"SL@C=1,15,BASE1", "SL$C=0", "SL$L=I00,N1,FT445.125000,FR445.125000,W12.5,P500",
               "SL$L=I00,N1,F445.125000,W12.5,P500", "SL$C=1", "SL$D=1", "SL$M=1", "SL**>"}),
       L"OK"},
      {"the first refused in both forms", "refuseChannel", "\"1\"", L"BASE1", kTwo,
       Joined({"SL@C=1,15,BASE1", "SL$C=0", "SL$L=I00,N1,FT445.125000,FR445.125000,W12.5,P500",
               "SL$L=I00,N1,F445.125000,W12.5,P500", "SL$L=I00,N2,FT445.150000,FR445.150000,W12.5,P500", "SL$C=1",
               "SL$D=2", "SL$M=1", "SL**>"}),
       L"OK; refused: 1"},
      {"no call sign", nullptr, nullptr, L"", {kTwo[0]},
       Joined({"SL@C=0,15,", "SL$C=0", "SL$L=I00,N1,FT445.125000,FR445.125000,W12.5,P500", "SL$C=1", "SL$D=1",
               "SL$M=1", "SL**>"}),
       L"OK"},
      {"no channels", nullptr, nullptr, L"BASE1", {},
       Joined({"SL@C=1,15,BASE1", "SL$C=0", "SL$C=0", "SL$M=1", "SL**>"}), L"OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string profile = ferrox::test::Profile("easy35w-surv.json");
    // Inserted right behind the opening brace, with a comma to keep the JSON valid. The value goes
    // in as raw JSON, which is why the channel number carries its own quotes and true does not.
    if (c.key) profile.insert(1, "\"" + std::string(c.key) + "\": " + c.value + ",");
    SurveyRig rig("EASy-35W_SURV", profile, {}, true);
    const Upload u = Uploaded(rig, FileArgument(sendrel::BuildMCFDocument(c.callSign, c.channels)));
    EXPECT_EQ(u.sent, c.sent);
    EXPECT_EQ(u.result, c.result);
    // A skipped channel does not fail the upload; it is named in the result and in the responses.
    if (c.result != L"OK") {
      EXPECT_NE(u.responses.find(L"Channel 1 was refused by the radio."), std::wstring::npos) << u.responses;
    }
  }
}

TEST(McfUpload, FilesTheReaderRefusesSendNothing) {
  const std::string good = sendrel::BuildMCFDocument(L"BASE1", kTwo);
  struct Case {
    const char* what;
    std::string bytes;
    bool valid;
  };
  // The edits wrapped in Resealed are refused for the edit itself and not for a seal that no
  // longer fits. The changed frequency digit is left unsealed to test just that. New indentation
  // and a recased call sign pass without resealing, so neither one breaks the seal.
  const Case cases[] = {
      {"re-indented", Replace(Replace(good, "<Channels>", "\n  <Channels>\n    "), "</Channels>", "\n  </Channels>\n"),
       true},
      {"recased values and call sign", Replace(good, ">BASE1<", ">base1<"), true},
      {"root in lower case", Resealed(Replace(Replace(good, "<MCF ", "<mcf "), "</MCF>", "</mcf>")), true},
      {"version 1.2", Resealed(Replace(good, "Version=\"1.0\"", "Version=\"1.2\"")), false},
      {"a frequency digit changed", Replace(good, "445150000", "445160000"), false},
      {"a comment in Channels", Resealed(Replace(good, "<Channels>", "<Channels><!-- spare -->")), false},
      {"a \"channel\" element", Resealed(Replace(good, "<Channel ", "<channel ")), false},
      {"not XML", "<MCF Version=", false},
      {"a number that does not convert", Resealed(Replace(good, "Number=\"2\"", "Number=\"two\"")), false},
      {"a control character in the call sign", sendrel::BuildMCFDocument(L"BASE\t1", kTwo), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyRig rig("EASy-35W_SURV", {}, {}, true);
    const Upload u = Uploaded(rig, FileArgument(c.bytes));
    if (c.valid) {
      EXPECT_EQ(u.result, L"OK");
      EXPECT_NE(u.sent.find("SL$C=2"), std::string::npos);
    } else {
      // Bad contents come back as a result text, not as an exception, and the radio hears nothing.
      EXPECT_EQ(u.result, L"Invalid file format");
      EXPECT_EQ(u.sent, "");
    }
  }
  // "1.10" reads as 1.1: a file of that version with its frequency pairs is taken.
  SurveyRig rig("EASy-35W_SURV", {}, {}, true);
  // Different transmit and receive frequencies make the builder write version 1.1, where the files
  // above carry 1.0. The Replace on the next line relies on that.
  const std::string split = sendrel::BuildMCFDocument(L"BASE1", {{4, 445125000, 440125000, 25000, 1000}});
  const Upload u = Uploaded(rig, FileArgument(Resealed(Replace(split, "Version=\"1.1\"", "Version=\"1.10\""))));
  EXPECT_EQ(u.result, L"OK");
  // Channel 4 is the only one, so it takes position 0 and keeps its number: I00,N4. The 25000 Hz
  // spacing is written as 25.0.
  EXPECT_NE(u.sent.find("SL$L=I00,N4,FT445.125000,FR440.125000,W25.0,P1000"), std::string::npos) << u.sent;
  // A "File" that is no byte array is a bad argument.
  for (const auto& arguments : {ferrox::test::Set({}), ferrox::test::Set({{L"File", pellard::Variant(L"plan.mcf")}})}) {
    try {
      rig.clock->Idle([&] { rig.satel->EscapeFunction(L"UploadMCFFile", arguments, nullptr); });
      ADD_FAILURE() << "a bad argument";
    } catch (const pellard::CWinException& e) {
      // 87 is the Win32 code ERROR_INVALID_PARAMETER.
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
  }
}

TEST(McfUpload, ARefusedCommandStopsTheUploadThere) {
  // The commands the upload cannot do without. Channel lines are not among them, because a refused
  // one is skipped.
  const char* commands[] = {"SL$C=0", "SL$C=2", "SL$D=1", "SL$M=1", "SL**>"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    SurveyRig rig("EASy-35W_SURV", {}, {}, true);
    std::string error;
    // Set after the rig has opened the radio, so the fault touches only the upload.
    rig.Radio().SetFaults({*ferrox::sim::ParseModemFault(std::string("error@") + command, error)});
    const std::size_t before = rig.modem.Wire().Received().size();
    try {
      Uploaded(rig, FileArgument(sendrel::BuildMCFDocument(L"BASE1", kTwo)));
      ADD_FAILURE() << "a refused command";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(std::wstring(e.GetCommand()), pellard::ustring::fromUtf8(command));
      EXPECT_EQ(std::wstring(e.GetReply()), L"ERROR");
    }
    const std::string sent = rig.modem.Wire().Received().substr(before);
    // The last occurrence of the refused command has to end exactly where the sent bytes end, so
    // nothing followed it, not even the save.
    EXPECT_EQ(sent.size(), sent.rfind(command) + std::string(command).size()) << sent;
  }
}

TEST(McfUpload, ASilentRadioEndsTheUploadAtTheFirstRequiredAnswer) {
  SurveyRig rig("EASy-35W_SURV", {}, {}, true);
  std::string error;
  // No command is named, so the radio answers nothing from here on.
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("silence", error)});
  const std::size_t before = rig.modem.Wire().Received().size();
  const std::uint64_t start = rig.clock->NowMs();
  EXPECT_THROW(Uploaded(rig, FileArgument(sendrel::BuildMCFDocument(L"BASE1", kTwo))), pellard::CCommException);
  const std::string sent = rig.modem.Wire().Received().substr(before);
  // The call sign is tried five times and then passed over; only the unanswered SL$C=0, also tried
  // five times, ends the upload. Ten tries in 10 to 12 seconds on the test clock come to about one
  // second each.
  EXPECT_EQ(ferrox::test::Count(sent, "SL@C=1,15,BASE1"), 5u);
  EXPECT_EQ(ferrox::test::Count(sent, "SL$C=0"), 5u);
  // The exception has to come before any channel line goes out.
  EXPECT_EQ(sent.find("SL$L="), std::string::npos);
  EXPECT_GE(rig.clock->NowMs() - start, 10000u);
  EXPECT_LT(rig.clock->NowMs() - start, 12000u);
}

}  // namespace
