// The radio file loaders (dealer and country files into the Soren2 radio) as an outside caller runs
// them through their launchers: the radio found on the port or behind the simulated receiver's
// port on a pty, a scripted radio whose "UploadFile" keeps what it was given.
#include <filesystem>

#include "modem_tool_rig.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "support/file_bytes.h"
#include "tessanlib/Launchers.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::clt;
using ferrox::test::ScriptedModem;
using Bytes = std::vector<std::uint8_t>;

// Each property takes its type from the value passed for it, so an empty blob still declares a
// byte-array parameter, and an empty list gives a set without properties.
std::shared_ptr<corvel::IPropertySet> Set(std::initializer_list<std::pair<const wchar_t*, pellard::Variant>> values) {
  auto set = std::make_shared<corvel::CPropertySet>();
  for (const auto& [id, value] : values) set->Add(std::make_shared<corvel::CProperty>(id, 0, value.vt(), 0, 0, value));
  return set;
}

// A test calls Modem first and Run after it: the radio is made, and given its function by prepare,
// only while the launcher runs. After that, made holds the radio with the calls and closes it
// recorded.
class CltRadioLoader : public CltModemTool {
 protected:
  enum Kind { Ccf, Dcf };

  CltRadioLoader() {
    // The radio's function declares only the file, as the Soren2 driver does.
    prepare = [this](ScriptedModem& radio) {
      // returnValue is read when the radio is made, not when this lambda is stored, so a test can
      // change it up to the call of Run. With nullopt the function answers with a set that has no
      // ReturnValue.
      radio.functions.emplace_back(L"UploadFile", Set({{L"File", pellard::Variant::Blob({})}}),
                                   returnValue ? Set({{L"ReturnValue", *returnValue}}) : Set({}));
    };
  }
  std::wstring File(const std::string& name, const std::string& bytes) {
    ferrox::test::WriteWhole(dir / name, bytes);
    return dir.wide(name);
  }
  // The detection windows are scripted before the launcher starts, since it shows them during its
  // call. The return value is the launcher's own result; the tool's exit code arrives in exitCode.
  int Run(Kind kind, const tessanlib::clt::Arguments& arguments, bool inside = false,
          Detection detection = Detection::Found) {
    qwl::testing::ModalScript script(env.boxes());
    Windows(script, inside, detection);
    const int result = kind == Dcf ? run_CLTDCFPyreloDlg(nullptr, exitCode, arguments)
                                   : run_CLTCCFPyreloDlg(nullptr, exitCode, arguments);
    windowsLeft = script.Remaining();
    return result;
  }
  // The file as the radio got it.
  Bytes Uploaded() const {
    // Anything but exactly one call gives an empty result, so for a file with content a repeated
    // upload fails the comparison just as a missing one does.
    if (!made || made->runArguments.size() != 1) return {};
    pellard::Variant file;
    EXPECT_TRUE(made->runArguments[0]->GetValueById(L"File", &file));
    EXPECT_EQ(file.vt(), pellard::VT_ARRAY | pellard::VT_UI1);
    return file.parray();
  }

  std::optional<pellard::Variant> returnValue = pellard::Variant::Int(0);
  std::size_t windowsLeft = 0;
};

TEST_F(CltRadioLoader, TheWholeFileReachesTheRadioInOneCallOnThePortOrBehindTheReceiver) {
  std::string dealer = "DCFG";
  // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats, and 600 steps cover
  // each at least twice. The first step already gives a zero byte, so an upload that treated the
  // file as text and stopped there would keep only "DCFG".
  for (int i = 0; i < 600; ++i) dealer += static_cast<char>(i * 7);
  const std::wstring path = File("channels.dcf", dealer);
  for (const bool inside : {false, true}) {
    SCOPED_TRACE(inside ? "inside the receiver" : "on the port");
    Modem(L"Orvanta", L"Soren2");
    auto arguments = Arguments({{L"f", path}});
    if (inside) arguments[L"d"] = L"dev/ser/c";
    EXPECT_EQ(Run(Dcf, arguments, inside), kRunDone);
    EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
    EXPECT_EQ(Uploaded(), Bytes(dealer.begin(), dealer.end()));
    EXPECT_FALSE(made->runArguments[0]->GetValueById(L"Type", nullptr)) << "the function takes no kind";
    EXPECT_EQ(made->closes, std::vector<bool>{false});
    EXPECT_EQ(made->receiver != nullptr, inside);
    EXPECT_EQ(detectedBehind, std::vector<std::wstring>{inside ? L"dev/ser/c" : L""});
    // Modem does not clear this list; without the clear the second pass would compare two entries
    // with its one.
    detectedBehind.clear();
  }
}

// The result and the exit code are separate: a refused or unanswered upload still ends with
// kRunDone, and only the exit code tells of the failure. A zero counts as success as a number or
// as the text "0", while 5 or no ReturnValue gives EXIT_FAILED.
TEST_F(CltRadioLoader, TheRadiosAnswerAndAnEmptyFileGiveTheirExitCodes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<pellard::Variant> returnValue;
    int result;
    int exitCode;
  } const cases[] = {
      {"taken", "CCFG\1\2", pellard::Variant::Int(0), kRunDone, EXIT_SUCCESS_CODE},
      {"empty file, taken as text", "", pellard::Variant::Bstr(L"0"), kRunDone, EXIT_SUCCESS_CODE},
      {"refused", "CCFG", pellard::Variant::Int(5), kRunDone, EXIT_FAILED},
      {"no answer", "CCFG", std::nullopt, kRunDone, EXIT_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    returnValue = c.returnValue;
    Modem(L"Orvanta", L"Soren2");
    EXPECT_EQ(Run(Ccf, Arguments({{L"f", File("bands.ccf", c.bytes)}})), c.result);
    EXPECT_EQ(exitCode, c.exitCode);
    // Holds for the refused rows too, as the radio has the whole file before it answers.
    EXPECT_EQ(Uploaded(), Bytes(c.bytes.begin(), c.bytes.end()));
    EXPECT_EQ(made->closes, std::vector<bool>{false});
  }
}

TEST_F(CltRadioLoader, EachRunThatStopsBeforeTheUploadEndsWithItsExitCode) {
  const std::wstring country = File("bands.ccf", "CCFG1234");
  const std::wstring dealer = File("channels.dcf", "DCFG1234");
  const std::wstring nowhere = dir.wide("no-such-tty");
  // The first row passes no "f", so a main.ccf in the working directory would be picked up and
  // change its outcome.
  ASSERT_FALSE(std::filesystem::exists("main.ccf"));
  struct Case {
    const char* name;
    Kind kind;
    tessanlib::clt::Arguments arguments;
    const wchar_t* model;
    bool inside;
    Detection detection;
    int exitCode;
    bool detected;  // the modem detection ran
  } const cases[] = {
      {"no file: main.ccf is looked for", Ccf, {{L"p", nowhere}}, L"Soren2", false, Detection::Found,
       EXIT_RADIO_FILE_MISSING, false},
      {"a folder", Ccf, {{L"p", nowhere}, {L"f", dir.wide()}}, L"Soren2", false, Detection::Found,
       EXIT_RADIO_FILE_MISSING, false},
      {"a country file for the dealer launcher", Dcf, {{L"p", nowhere}, {L"f", country}}, L"Soren2", false,
       Detection::Found, EXIT_RADIO_FILE_WRONG_KIND, false},
      {"a dealer file for the country launcher", Ccf, {{L"p", nowhere}, {L"f", dealer}}, L"Soren2", false,
       Detection::Found, EXIT_RADIO_FILE_WRONG_KIND, false},
      {"another radio", Ccf, Arguments({{L"f", country}}), L"AW401", false, Detection::Found, EXIT_NOT_SOREN2, true},
      {"cancelled on the port", Ccf, Arguments({{L"f", country}}), L"Soren2", false, Detection::Cancelled,
       EXIT_CANCELLED, true},
      {"cancelled behind the receiver", Ccf, Arguments({{L"f", country}, {L"d", L"dev/ser/c"}}), L"Soren2", true,
       Detection::Cancelled, EXIT_CANCELLED, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row that ends before a modem is made would otherwise have the previous row's radio checked
    // below.
    made.reset();
    detectedBehind.clear();
    Modem(std::wstring(c.model) == L"AW401" ? L"ArWest" : L"Orvanta", c.model, c.detection);
    qwl::testing::ModalScript script(env.boxes());
    // Rows stopped by the file check show no window, so nothing is scripted for them; Run would
    // always script the detection.
    if (c.detected) Windows(script, c.inside, c.detection);
    const int result = c.kind == Dcf ? run_CLTDCFPyreloDlg(nullptr, exitCode, c.arguments)
                                     : run_CLTCCFPyreloDlg(nullptr, exitCode, c.arguments);
    EXPECT_EQ(result, kRunFailed);
    EXPECT_EQ(exitCode, c.exitCode);
    // The path is noted when the detector is made, so a cancelled detection counts as one that
    // ran.
    EXPECT_EQ(!detectedBehind.empty(), c.detected);
    if (made) {
      EXPECT_TRUE(made->runArguments.empty()) << "no upload";
      EXPECT_EQ(made->closes, std::vector<bool>{false});
    }
  }
  EXPECT_EQ(env.boxes().Opened(), 0u) << "the exit code is the whole report";
}

}  // namespace
}  // namespace tessanlib::testing
