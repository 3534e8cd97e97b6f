// The receiver message registry over small crafted data files: roots, families, messages and the
// fall-back of their options and schedules, nodes passed over, duplicates, files that do not
// parse, and the lookup forms; and the shipped file.
#include <gtest/gtest.h>

#include <optional>

#include "support/data_folder.h"
#include "tessanlib/logging/MessageRegistry.h"
#include "support/source_dirs.h"

namespace {

using corvel::zqv::MSG_SCHEDULE;

// One lookup and what it must give. The family and the notation are the two map keys that lead to
// the message, and the remaining fields are compared with what is found there.
struct Expect {
  const wchar_t* category;
  const wchar_t* notation;
  // A message without a schedule takes its family's: RT under {2.5,0.5,3,0x10} gets those four
  // values, while PG keeps its own 0.2,0,1,0x20. Braces are optional, and fields left off at the
  // end are zero, so {5} reads as 5, 0, 0, 0.
  std::optional<MSG_SCHEDULE> schedule;  // nullopt: the message is not there
  // Descriptions are kept as written, blanks at both ends included.
  const wchar_t* description = L"";
  // Inherited like the schedule: under a family with msm, 1006 takes msm and 1008 keeps its own
  // value.
  const wchar_t* option = L"";
};

struct RegistryCase {
  const char* name;
  // A file that is not well formed, such as one without its closing root tag, must give the same
  // empty registry as no file at all, even if a complete family comes before the error.
  const char* xml;  // nullptr: no file
  std::vector<Expect> expect;
  // The number of families stored. In the malformed case it is 2 of 3: nmea goes because its own
  // schedule cannot be read, while wyn and cmr stay and lose one message each.
  std::size_t categories;
};

// What a message gets when neither it nor its family gives a schedule.
const MSG_SCHEDULE kDefault(1.0f, 0.0f, 0, 0);

// The pieces are joined as adjacent string literals, so the body has to be a literal too and
// cannot be a variable.
#define ROOT(body) "<?xml version=\"1.0\"?><ReceiverMessageRegistry>" body "</ReceiverMessageRegistry>"

// Some rules are easy to miss here. The root is accepted in lower case, but a lower-case message
// node is passed over. A family that appears twice is replaced as a whole and not merged: the
// second wyn holds RT alone, so PO from the first is gone. Within one family the later of two
// equal notations wins, so GGA is described as "two".
const RegistryCase kCases[] = {
    {"NoFile", nullptr, {{L"wyn", L"RT", std::nullopt}}, 0},
    {"LowerCaseRoot",
     "<receivermessageregistry><wyn><Message Notation=\"RT\" XLATE_Description=\"Receiver time\"/></wyn>"
     "</receivermessageregistry>",
     {{L"wyn", L"RT", kDefault, L"Receiver time"}},
     1},
    {"AnotherRoot", "<Registry><wyn><Message Notation=\"RT\"/></wyn></Registry>", {{L"wyn", L"RT", std::nullopt}}, 0},
    {"FamilySchedules",
     ROOT("<wyn Schedule=\"{2.5,0.5,3,0x10}\"><Message Notation=\"RT\"/><Message Notation=\"PO\" Schedule=\"\"/>"
          "<Message Notation=\"PG\" Schedule=\"0.2,0,1,0x20\"/></wyn>"
          "<nmea Schedule=\"\"><Message Notation=\"GGA\"/></nmea>"),
     {{L"wyn", L"RT", MSG_SCHEDULE(2.5f, 0.5f, 3, 0x10)},
      {L"wyn", L"PO", MSG_SCHEDULE(0, 0, 0, 0)},
      {L"wyn", L"PG", MSG_SCHEDULE(0.2f, 0, 1, 0x20)},
      {L"nmea", L"GGA", kDefault}},
     2},
    {"Options",
     ROOT("<rtcm3 Option=\"msm\"><Message Notation=\"1004\" Option=\"\"/><Message Notation=\"1006\"/>"
          "<Message Notation=\"1008\" Option=\"own\"/></rtcm3>"),
     {{L"rtcm3", L"1004", kDefault, L"", L""},
      {L"rtcm3", L"1006", kDefault, L"", L"msm"},
      {L"rtcm3", L"1008", kDefault, L"", L"own"}},
     1},
    {"NodesPassedOver",
     ROOT("<wyn><message Notation=\"XX\"/><!-- a note --><Message XLATE_Description=\"no notation\"/>"
          "<Message Notation=\"\"/>text<Message Notation=\"RT\" XLATE_Description=\" spaced \"/></wyn>"),
     {{L"wyn", L"XX", std::nullopt}, {L"wyn", L"", std::nullopt}, {L"wyn", L"RT", kDefault, L" spaced "}},
     1},
    {"LaterDuplicatesWin",
     ROOT("<wyn><Message Notation=\"RT\" XLATE_Description=\"first\"/><Message Notation=\"PO\"/></wyn>"
          "<nmea><Message Notation=\"GGA\" XLATE_Description=\"one\"/><Message Notation=\"GGA\" XLATE_Description=\"two\"/></nmea>"
          "<wyn><Message Notation=\"RT\" XLATE_Description=\"second\"/></wyn>"),
     {{L"wyn", L"RT", kDefault, L"second"}, {L"wyn", L"PO", std::nullopt}, {L"nmea", L"GGA", kDefault, L"two"}},
     2},
    {"StrayNodesUnderTheRoot",
     ROOT("<!-- families --><?note x?><wyn><Message Notation=\"RT\" XLATE_Description=\"time\"/></wyn>"),
     {{L"wyn", L"RT", kDefault, L"time"}},
     1},
    {"MalformedSchedulesLeaveOutOnlyTheirNode",
     ROOT("<wyn><Message Notation=\"RT\" Schedule=\"{1,2,3,4,5}\"/><Message Notation=\"PO\" XLATE_Description=\"ok\"/></wyn>"
          "<nmea Schedule=\"{1,\"><Message Notation=\"GGA\"/></nmea>"
          "<cmr><Message Notation=\"0\" Schedule=\"{abc}\"/><Message Notation=\"1\" Schedule=\"{5}\"/></cmr>"),
     {{L"wyn", L"RT", std::nullopt},
      {L"wyn", L"PO", kDefault, L"ok"},
      {L"nmea", L"GGA", std::nullopt},
      {L"cmr", L"0", std::nullopt},
      {L"cmr", L"1", MSG_SCHEDULE(5, 0, 0, 0)}},
     2},
    {"IllFormedFile", "<ReceiverMessageRegistry><wyn><Message Notation=\"RT\"/></wyn>", {{L"wyn", L"RT", std::nullopt}}, 0},
};

class MessageRegistryFiles : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(MessageRegistryFiles, LoadWhatTheirNodesGive) {
  const RegistryCase& c = GetParam();
  // The folder has to be in place before the registry is built, because the constructor reads the
  // file from it.
  ferrox::test::DataFolder folder;
  if (c.xml) folder.Write("ReceiverMessageRegistry", c.xml);
  // A registry of its own for each case, since the shared Instance() would keep what it read
  // first.
  const CMessageRegistry registry;
  EXPECT_EQ(registry.GetRawData().size(), c.categories);
  for (const Expect& e : c.expect) {
    const auto category = registry.GetRawData().find(e.category);
    const CMessageRegistry::Message* message = nullptr;
    // Looking up with find keeps a missing family or message apart from one that is there with
    // default values.
    if (category != registry.GetRawData().end()) {
      const auto m = category->second.messages.find(e.notation);
      if (m != category->second.messages.end()) message = &m->second;
    }
    // Presence has to agree with the table before anything else is compared. The assertion stops
    // the case here, so the schedule below is never read from an empty optional.
    ASSERT_EQ(message != nullptr, e.schedule.has_value()) << pellard::ustring(e.notation).toUtf8();
    // Checked for absent messages as well, which is why it stands before the continue.
    EXPECT_EQ(registry.GetMessageDescription(e.category, e.notation), e.description);
    if (!message) continue;
    EXPECT_EQ(message->schedule, *e.schedule) << message->schedule.ToString().toUtf8();
    EXPECT_EQ(message->option, e.option);
  }
}

// The case names become test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MessageRegistryFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageRegistryLookup, OnePathFindsAFamilyAndANameOnly) {
  ferrox::test::DataFolder folder;
  folder.Write("ReceiverMessageRegistry", ROOT("<wyn><Message Notation=\"RT\" XLATE_Description=\"time\"/></wyn>"));
  const CMessageRegistry registry;
  // A path needs exactly a family, one slash and a name. A family alone, a third part or a leading
  // slash finds nothing, although wyn/RT is contained in some of them.
  const std::pair<const wchar_t*, const wchar_t*> kPaths[] = {
      {L"wyn/RT", L"time"}, {L"wyn", L""}, {L"wyn/RT/x", L""}, {L"", L""}, {L"/wyn/RT", L""}, {L"nmea/RT", L""},
  };
  for (const auto& [path, description] : kPaths) {
    EXPECT_EQ(registry.GetMessageDescription(path), description) << pellard::ustring(path).toUtf8();
  }
}

TEST(MessageRegistryLookup, TheShippedFileDescribesTheFamiliesTheDialogsShow) {
  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
  // The shipped folder is set up before this call, as the shared registry takes its data from the
  // folder in force when it is first read.
  const CMessageRegistry& registry = CMessageRegistry::Instance();
  for (const wchar_t* family : {L"wyn", L"nmea", L"rtcm", L"rtcm3", L"cmr", L"binex", L"misc"}) {
    EXPECT_EQ(registry.GetRawData().count(family), 1u) << pellard::ustring(family).toUtf8();
  }
  EXPECT_EQ(registry.GetMessageDescription(L"wyn/RT"), L"Receiver time");
  // Comparing addresses shows that a later call hands out the same object and does not build
  // another from the file.
  EXPECT_EQ(&CMessageRegistry::Instance(), &registry) << "read once";
}

}  // namespace

#undef ROOT
