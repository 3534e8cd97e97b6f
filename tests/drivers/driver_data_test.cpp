// The shipped driver file and the installed-driver record.
#include <gtest/gtest.h>
#include <rcvlib/zqv/tables.h>

#include <string>
#include <vector>

#include "tessanlib/ports/driver/DriverVersionFile.h"
#include "tessanlib/ports/driver/TPLFile.h"
#include "support/source_dirs.h"

namespace {

using pellard::ustring;
using tessanlib::CTPLFile;
using tessanlib::DriverVersionInfo;
using namespace std::string_literals;

// Checks the shipped Modems.tpl and the version file format without a receiver. For a template the
// order matters: Load, GetTemplates, SelectTemplate with port and rates, and then the id, scripts
// and variables, whose placeholders ExpandVariables replaces in place. The version file is checked
// in both directions through DriverVersionInfo, with a reader that takes looser input than the
// writer produces.
TEST(DriverShippedFile, EveryTemplateSelectsAndExpands) {
  CTPLFile file(0);
  ASSERT_TRUE(file.Load(ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/Modems.tpl")));
  EXPECT_EQ(file.ReadFileVersion(), L"1.0");
  std::vector<CTPLFile::TEMPLATE_INFO> list;
  file.GetTemplates(list);
  // Adding a template to Modems.tpl or removing one means changing this count.
  ASSERT_EQ(list.size(), 5u);
  // Collected over the whole file, since no single template has to contain all four. They keep the
  // loop from passing on a file that lacks one of these kinds.
  bool sawEnum = false, sawNumeric = false, sawReceiverVariable = false, sawMultiBlock = false;
  for (const auto& info : list) {
    SCOPED_TRACE(info.name.toUtf8());
    EXPECT_FALSE(info.version.empty());
    file.SelectTemplate(info.node, corvel::zqv::MakeDevFromPath(L"dev/ser/c"), 19200, 115200);
    ustring id = file.GetId();
    file.ExpandVariables(id);
    EXPECT_EQ(id.find(L"[$$"), ustring::npos);
    for (const auto& script : file.GetScripts()) {
      ustring text = script.text;
      file.ExpandVariables(text);
      EXPECT_EQ(text.find(L"[$$"), ustring::npos);
    }
    for (const auto& [name, v] : file.GetVariables()) {
      sawEnum |= v.type == CTPLFile::Enum;
      sawNumeric |= v.type == CTPLFile::Numeric;
      sawReceiverVariable |= v.uvar != CTPLFile::kNoReceiverVariable;
    }
    for (const auto& profile : file.GetProfiles()) {
      sawMultiBlock |= profile.blocks.size() > 1;
    }
  }
  EXPECT_TRUE(sawEnum && sawNumeric && sawReceiverVariable && sawMultiBlock);
}

TEST(DriverShippedFile, RadioPicksTheSlotsPortAndRate) {
  CTPLFile file(0);
  ASSERT_TRUE(file.Load(ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/Modems.tpl")));
  std::vector<CTPLFile::TEMPLATE_INFO> list;
  file.GetTemplates(list);
  // Of the two rates, 57600 and 0, the id takes the first.
  file.SelectTemplate(list.at(0).node, corvel::zqv::MakeDevFromPath(L"dev/ser/b"), 57600, 0);
  ustring id = file.GetId();
  file.ExpandVariables(id);
  EXPECT_EQ(id, L"dev/ser/b;LR450@57600");
}

TEST(DriverVersionFile, WrittenAsNulTerminatedEntries) {
  const std::string bytes = tessanlib::FormatDriverVersionFile({L"N", L"2.0", L"", L"X"});
  // The s suffix keeps the embedded NULs, where a plain literal would be cut at the first one. The
  // empty description still gets its entry.
  EXPECT_EQ(bytes, "name=N\0version=2.0\0description=\0id=X\0"s);
  EXPECT_EQ(tessanlib::ParseDriverVersionFile(bytes), (DriverVersionInfo{L"N", L"2.0", L"", L"X"}));
}

// NUL and ESC both end an entry, and the last one needs no end mark. Entries without an equals
// sign or with an unknown key are skipped, a missing key leaves its text empty, and a repeated key
// replaces the earlier one: "a=b" gives way to the later name.
TEST(DriverVersionFile, ReaderTakesEscBlanksCapitalsAndUtf8) {
  struct Case {
    std::string bytes;
    DriverVersionInfo info;
  };
  const Case cases[] = {
      {"name=N\x1bversion=2.0\x1b" "description=\x1bid=X\x1b", {L"N", L"2.0", L"", L"X"}},
      {" NAME = N \x1b Version= 2.0\x1b" "DESCRIPTION =\x1bId=X", {L"N", L"2.0", L"", L"X"}},
      {"name=a=b\0junk\0other=1\0name=\xC3\xA9t\xC3\xA9"s, {L"\u00e9t\u00e9", L"", L"", L""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tessanlib::ParseDriverVersionFile(c.bytes), c.info) << c.bytes;
  }
}

}  // namespace
