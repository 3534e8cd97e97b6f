// The check value of modem configuration files, through a writer and a reader that follow the
// file's rules: version, then check value, then channels.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "pellard/xml.h"
#include "support/locale_guard.h"
#include "support/source_dirs.h"

namespace {

using namespace pellard;
using namespace pellard::xml;

const std::filesystem::path kMcfFixtures = std::filesystem::path(ferrox::test::SourceDir()) / "tests/pellard/xml/fixtures";

struct Channel {
  std::int16_t number;
  std::uint32_t tx, rx;
  std::uint16_t spacing;
  std::uint32_t power;
  bool operator==(const Channel&) const = default;
};

std::string WriteMcf(const ustring& callSign, const std::vector<Channel>& channels) {
  Document doc;
  doc.loadXml(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>");
  Node mcf = doc.setDocumentElement(L"MCF");
  bool v11 = false;
  for (const auto& c : channels) v11 |= c.tx != c.rx;
  mcf.setAttrValue(L"Version", Variant(v11 ? 1.1f : 1.0f));
  mcf.appendElement(L"CallSign").setTypedValue(Variant(std::wstring(callSign)));
  Node list = mcf.appendElement(L"Channels");
  for (const auto& c : channels) {
    Node ch = list.appendElement(L"Channel");
    ch.setAttrValue(L"Number", Variant(c.number));
    if (v11) {
      ch.setAttrValue(L"TXFrequency", Variant(c.tx));
      ch.setAttrValue(L"RXFrequency", Variant(c.rx));
    } else {
      ch.setAttrValue(L"Frequency", Variant(c.tx));
    }
    ch.setAttrValue(L"Spacing", Variant(c.spacing));
    ch.setAttrValue(L"Power", Variant(c.power));
  }
  mcf.setAttrValue(L"CRC", Variant(McfCheckValue(mcf)));
  return doc.toBytes();
}

enum class Read { Ok, NotLoaded, BadRoot, BadVersion, BadCrc, BadChannel };

Read ReadMcf(std::string_view bytes, ustring& callSign, std::vector<Channel>& out) {
  out.clear();
  Document doc;
  if (!doc.loadBytes(bytes)) return Read::NotLoaded;
  Node mcf = doc.documentElement();
  if (!mcf.nameIs(L"MCF", CaseMode::IgnoreCase)) return Read::BadRoot;
  const Node list = mcf.child(L"Channels"), sign = mcf.child(L"CallSign");
  if (list.isNull() || sign.isNull()) return Read::BadRoot;
  const float version = mcf.attrAs(L"Version", VT_R4).fltVal();
  if (version != 1.0f && version != 1.1f) return Read::BadVersion;
  callSign = sign.typedValue().bstrVal();
  const std::uint32_t crc = mcf.attrAs(L"CRC", VT_UI4).ulVal();
  mcf.removeAttr(L"CRC");
  if (McfCheckValueOfText(mcf.xml()) != crc) return Read::BadCrc;
  for (Node n = list.firstChild(); n; n = n.nextSibling()) {
    if (!n.nameIs(L"Channel", CaseMode::Exact)) return Read::BadChannel;
    Channel c{n.attrAs(L"Number", VT_I2).iVal(), 0, 0, 0, 0};
    if (version == 1.0f) {
      c.tx = c.rx = n.attrAs(L"Frequency", VT_UI4).ulVal();
    } else {
      c.tx = n.attrAs(L"TXFrequency", VT_UI4).ulVal();
      c.rx = n.attrAs(L"RXFrequency", VT_UI4).ulVal();
    }
    c.spacing = n.attrAs(L"Spacing", VT_UI2).uiVal();
    c.power = n.attrAs(L"Power", VT_UI4).ulVal();
    out.push_back(c);
  }
  return Read::Ok;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string Replace(std::string s, std::string_view from, std::string_view to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

const std::vector<Channel> kChannels = {{1, 438125000, 438125000, 12500, 1000},
                                        {-5, 445000000, 445000000, 25000, 500}};

TEST(McfCheck, KnownAnswersOfOurWriterAreFrozen) {
  ferrox::test::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  EXPECT_EQ(McfCheckValueOfText(L""), 4165665293u);
  EXPECT_EQ(McfCheckValueOfText(L"<MCF Version=\"1.0\"><CallSign /><Channels /></MCF>"), 4239059872u);
  EXPECT_EQ(McfCheckValueOfText(L"<mcf\r\n\tversion = \"1.0\"><callsign/><channels/></mcf>"), 4239059872u);
  const std::string file = WriteMcf(L"Base A&B <1>", kChannels);
  EXPECT_EQ(file,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MCF Version=\"1\" CRC=\"3329256151\"><CallSign>Base "
            "A&amp;B "
            "&lt;1&gt;</CallSign><Channels><Channel Number=\"1\" Frequency=\"438125000\" Spacing=\"12500\" "
            "Power=\"1000\"/><Channel Number=\"-5\" Frequency=\"445000000\" Spacing=\"25000\" Power=\"500\"/>"
            "</Channels></MCF>");
}

TEST(McfCheck, AFileReindentedAndRecasedByHandKeepsItsValue) {
  const std::string canonical = WriteMcf(L"Base A&B <1>", kChannels);
  const std::string pretty = ReadFile(kMcfFixtures / "pretty.mcf");
  ustring sign;
  std::vector<Channel> got;
  ASSERT_EQ(ReadMcf(canonical, sign, got), Read::Ok);
  EXPECT_EQ(got, kChannels);
  ASSERT_EQ(ReadMcf(pretty, sign, got), Read::Ok);
  EXPECT_EQ(sign, L"base a&b <1>");
  EXPECT_EQ(got, kChannels);
}

TEST(McfCheck, OneChangedDigitOrAnInvalidShapeIsRefused) {
  const std::string good = WriteMcf(L"Base", kChannels);
  const std::size_t at = good.find("CRC=\"") + 5;
  const std::string crc = good.substr(at, good.find('"', at) - at);
  struct Case {
    const char* what;
    std::string bytes;
    Read expected;
    std::size_t channels;
  } cases[] = {
      {"frequency digit", Replace(good, "445000000", "445000001"), Read::BadCrc, 0},
      {"power digit", Replace(good, "\"1000\"", "\"1001\""), Read::BadCrc, 0},
      {"check value",
       Replace(good, "CRC=\"" + crc + "\"", "CRC=\"" + std::to_string(std::stoul(crc) ^ 1) + "\""),
       Read::BadCrc, 0},
      {"version 1.2", Replace(good, "Version=\"1\"", "Version=\"1.2\""), Read::BadVersion, 0},
      {"version missing", Replace(good, "Version=\"1\"", "V=\"1\""), Read::BadVersion, 0},
      // Letter case does not enter the check value, but "Channel" is matched exactly.
      {"lower-case channel", Replace(good, "<Channel Number=\"-5\"", "<channel Number=\"-5\""),
       Read::BadChannel, 1},
      {"not XML", good.substr(0, good.size() - 3), Read::NotLoaded, 0},
  };
  for (const auto& c : cases) {
    ustring sign;
    std::vector<Channel> got;
    EXPECT_EQ(ReadMcf(c.bytes, sign, got), c.expected) << c.what;
    EXPECT_EQ(got.size(), c.channels) << c.what;
  }
}

// A file whose check value was made over the changed text passes the check, so the channel
// rules themselves are reached: a comment or a lower-case "Channel" under "Channels" stops there.
std::string Resealed(std::string bytes) {
  Document doc;
  EXPECT_TRUE(doc.loadBytes(bytes));
  Node mcf = doc.documentElement();
  mcf.setAttrValue(L"CRC", Variant(McfCheckValue(mcf)));
  return doc.toBytes();
}

TEST(McfCheck, ChannelRulesApplyAfterTheCheck) {
  const std::string good = WriteMcf(L"Base", kChannels);
  ustring sign = L"before";
  std::vector<Channel> got;
  EXPECT_EQ(ReadMcf(Resealed(Replace(good, "<Channel Number=\"-5\"", "<!-- x --><Channel Number=\"-5\"")),
                    sign, got),
            Read::BadChannel);
  EXPECT_EQ(got, std::vector<Channel>{kChannels[0]});
  const std::string v110 = Resealed(Replace(good, "Version=\"1\"", "Version=\"1.10\""));
  EXPECT_EQ(ReadMcf(v110, sign, got), Read::Ok);
  EXPECT_THROW(ReadMcf(Resealed(Replace(good, "Number=\"-5\"", "Number=\"40000\"")), sign, got), ComError);
}

TEST(McfCheck, VersionOneOneCarriesBothFrequencies) {
  std::vector<Channel> chans = kChannels;
  chans[1].rx = 445012500;
  const std::string file = WriteMcf(L"", chans);
  EXPECT_NE(file.find("Version=\"1.1\""), std::string::npos);
  EXPECT_NE(file.find("<Channel Number=\"1\" TXFrequency=\"438125000\" RXFrequency=\"438125000\""),
            std::string::npos);
  EXPECT_NE(file.find("<CallSign/>"), std::string::npos);
  ustring sign = L"x";
  std::vector<Channel> got;
  ASSERT_EQ(ReadMcf(file, sign, got), Read::Ok);
  EXPECT_EQ(sign, L"");
  EXPECT_EQ(got, chans);
}

TEST(McfCheck, TheCheckDoesNotChangeTheElement) {
  Document doc;
  ASSERT_TRUE(doc.loadBytes(WriteMcf(L"Base", {})));
  const ustring before = doc.documentElement().xml();
  McfCheckValue(doc.documentElement());
  EXPECT_EQ(doc.documentElement().xml(), before);
  EXPECT_NE(before.find(L"CRC="), ustring::npos);
}

}  // namespace
