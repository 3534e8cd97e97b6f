// The drive information rows: sizes and their units as a table, the sections a cache without a
// property leaves out, and the rows of a drive as the explorer's polls fill the receiver's cache
// from the simulated receiver over a pty.
#include <map>

#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/DriveProperties.h"

namespace tessanlib::testing {
namespace {

// A parameter cache that holds what a test puts in it.
class CacheOf final : public corvel::IFirmwareCache {
 public:
  explicit CacheOf(std::map<std::wstring, std::wstring> values) : m_values(std::move(values)) {}
  // These tests look up single paths, so the listing of children just reports failure.
  bool GetDirectChildrenNames(std::wstring_view, std::vector<pellard::ustring>&) const override {
    return false;
  }
  // A path is found on an exact match only; nullopt stands for a parameter that was not cached,
  // which differs from one cached with an empty text.
  std::optional<pellard::ustring> GetRawParameterValue(std::wstring_view path) const override {
    const auto it = m_values.find(std::wstring(path));
    if (it == m_values.end()) return std::nullopt;
    return pellard::ustring(it->second);
  }

 private:
  std::map<std::wstring, std::wstring> m_values;
};

using Rows = std::vector<PROPERTY_ROW>;

// A unit is used from two of it upwards: 2047 stays in bytes and 2048 becomes 2.00 KB. 2097151 is
// one byte short of 2 MB, so it stays in KB and rounds to 2048.00. An empty or negative text is
// passed on unchanged with the unit B.
TEST(DriveSize, UnitsAsTheRowsShowThem) {
  const struct {
    const wchar_t* text;
    const wchar_t* unit;
    const wchar_t* value;
  } cases[] = {
      {L"", L"B", L""},
      {L"-5", L"B", L"-5"},
      {L"1023", L"B", L"1023"},
      {L"1024", L"B", L"1024"},  // below two kilobytes: still bytes
      {L"2047", L"B", L"2047"},
      {L"2048", L"KB", L"2.00"},
      {L"3145728", L"MB", L"3.00"},
      {L"2097151", L"KB", L"2048.00"},
      {L"8589934592", L"GB", L"8.00"},
      {L"3298534883328", L"TB", L"3.00"},
  };
  for (const auto& c : cases) {
    const SIZE_TEXT size = FormatDriveSize(c.text);
    EXPECT_EQ(std::wstring(size.unit), c.unit) << c.text;
    EXPECT_EQ(std::wstring(size.value), c.value) << c.text;
  }
}

TEST(DriveInfoRows, ASectionWithoutPropertiesIsLeftOutAndPhysicalSizeNeedsBothFactors) {
  struct Case {
    const char* name;
    std::map<std::wstring, std::wstring> cache;
    Rows rows;
  };
  // The last number of a row is its level: 0 for a section heading, 1 for a property below it. 512
  // times 4096 is 2097152 bytes, shown as 2.00 MB, while 1023 stays in bytes. " 12 " loses its
  // blanks. The progress text "half" is no number, so its row is missing, yet the Status heading
  // stays because the mode is there.
  const Case cases[] = {
      {"nothing cached", {}, {}},
      {"only the automatic check",
       {{L"/par/dev/blk/b/check/auto", L"on"}},
       {{L"Error Checking", L"", 0}, {L"Auto", L"on", 1}}},
      {"the physical size from block size times blocks",
       {{L"/dev/blk/b&block_size", L"512"},
        {L"/dev/blk/b&blocks", L"4096"},
        {L"/par/dev/blk/b/size", L"1023"}},
       {{L"File System Info", L"", 0},
        {L"Physical Size, MB", L"2.00", 1},
        {L"Available Size, B", L"1023", 1}}},
      {"no physical size with a factor of 0",
       {{L"/dev/blk/b&block_size", L"512"}, {L"/dev/blk/b&blocks", L"0"}, {L"/par/dev/blk/b/files", L" 12 "}},
       {{L"File System Info", L"", 0}, {L"File Count", L"12", 1}}},
      {"texts unquoted, a number that is none left out",
       {{L"/par/dev/blk/b/mnfid", L"\"0x1B\""},
        {L"/par/dev/blk/b/status/prog", L"half"},
        {L"/par/dev/blk/b/status/mode", L"used"}},
       {{L"Storage Info", L"", 0},
        {L"Manufacturer Id", L"0x1B", 1},
        {L"Status", L"", 0},
        {L"Mode", L"used", 1}}},
  };
  for (const Case& c : cases) {
    const CacheOf cache(c.cache);
    // Comparing whole vectors also checks the order of the rows and that no further row has
    // slipped in.
    EXPECT_EQ(DriveProperties(&cache, L'b'), c.rows) << c.name;
    // Letter 0 means that no drive is chosen, and gives no rows however full the cache is.
    EXPECT_EQ(DriveProperties(&cache, 0), Rows{}) << c.name;
  }
}

class DriveInfoFromTheReceiver : public SettingsPageTest {
 protected:
  DriveInfoFromTheReceiver() : SettingsPageTest("explorer.xml") { rig.receiver->EnableCache(true); }
  // Sends a print command for the sake of its reply, which fills the receiver's cache;
  // DriveProperties then reads from that cache.
  void Fill(const wchar_t* command) {
    rig.mate->Execute(command, corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
  }
};

TEST_F(DriveInfoFromTheReceiver, TheCardsRowsComeFromWhatThePollsCached) {
  Fill(L"print,dev/blk:on");
  // The block size and the block count are addressed apart from the dev/blk subtree, so each needs
  // its own read. Without both, the Physical Size row would be missing.
  Fill(L"print,/dev/blk/b&block_size:on");
  Fill(L"print,/dev/blk/b&blocks:on");
  const Rows rows = DriveProperties(rig.receiver->GetFirmwareCache(), L'b');
  const Rows expected = {{L"File System Info", L"", 0},
                         {L"Physical Size, GB", L"8.00", 1},
                         {L"Available Size, GB", L"8.00", 1},
                         {L"Free Size, GB", L"8.00", 1},
                         {L"File Count", L"0", 1},
                         {L"Maximum File Count", L"1024", 1},
                         {L"Status", L"", 0},
                         {L"Mode", L"used", 1},
                         {L"Error Checking", L"", 0},
                         {L"Auto", L"off", 1}};
  EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace tessanlib::testing
