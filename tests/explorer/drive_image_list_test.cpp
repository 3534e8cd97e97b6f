// The drive icons chosen by the drive data file, over a pty to the simulated receiver whose
// answers fill the receiver's parameter cache: which entry decides for a drive, icon texts that
// are ours, a module named by a data file, and data files that are missing or malformed.
#include "support/data_folder.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/DriveImageList.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

class DriveImages : public SettingsPageTest {
 protected:
  DriveImages() : SettingsPageTest("explorer.xml") {
    rig.receiver->EnableCache(true);
    // The drives' subtree as the explorer's polls read it ("print ...:on" replies enter the cache).
    rig.mate->Execute(L"print,dev/blk:on", corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
  }
  static std::string Xml(const std::string& drives) { return "<Drives>" + drives + "</Drives>"; }
  ferrox::test::DataFolder data;
};

TEST_F(DriveImages, TheFirstMatchingEntryWithAnIconDecides) {
  struct Case {
    const char* name;
    std::string drives;
    wchar_t letter;
    int image;
  };
  const std::string memory = R"(<Drive Icon="tessanlib:drive_memory"><Blk id="mem*"/></Drive>)";
  const std::string card = R"(<Drive Icon="tessanlib:drive_card"><Blk/></Drive>)";
  const Case cases[] = {
      {"an entry with an empty icon is passed over", R"(<Drive Icon=""><Any/></Drive>)" + card, L'a', 0},
      {"a mask, letter case not counted", memory + card, L'a', 0},
      {"the next entry when the mask fails", memory + card, L'b', 1},
      {"a Blk rule without attributes matches every drive", card, L'c', 0},
      {"* on a parameter the cache lacks fails", R"(<Drive Icon="tessanlib:drive_stick"><Blk nothing="*"/></Drive>)", L'a', -1},
      {"element names and Icon in any case", R"(<DRIVE ICON="tessanlib:drive_off"><blk size="0"/></DRIVE>)", L'c', 0},
      {"one icon text twice maps to the later image", card + card, L'a', 1},
      {"an entry without rules never matches", R"(<Drive Icon="tessanlib:drive_card"/>)", L'a', -1},
      {"an Rcv rule on a missing parameter", R"(<Drive Icon="tessanlib:drive_card"><Rcv model="*"/></Drive>)", L'a', -1},
      {"letter 0", card, 0, -1},
      {"a module of a data file is never loaded", R"(<Drive Icon="libc.so.6:icon"><Blk/></Drive>)", L'a', -1},
      {"an unknown alias of ours", R"(<Drive Icon="tessanlib:nothing"><Blk/></Drive>)", L'a', -1},
  };
  for (const Case& c : cases) {
    data.Write("Drives", Xml(c.drives));
    CDriveImageList images(rig.receiver, 32, 32);
    EXPECT_EQ(images.GetDriveImage(c.letter), c.image) << c.name;
  }
}

TEST_F(DriveImages, AMissingOrMalformedFileGivesAnEmptyListAndNoBox) {
  for (const char* xml : {"", "<Drives><Drive Icon=\"tessanlib:drive_card\"><Blk/></Drives>"}) {
    if (*xml) data.Write("Drives", xml);
    CDriveImageList images(rig.receiver, 16, 16);
    EXPECT_EQ(images.GetImageCount(), 0) << xml;
    EXPECT_EQ(images.GetDriveImage(L'a'), -1);
  }
  EXPECT_EQ(env.boxes().Boxes().size(), 0u);
}

TEST_F(DriveImages, TheShippedFileGivesEveryDriveOfTheReceiverAnIcon) {
  ferrox::test::DataFolder shipped(ferrox::test::ShippedDataDir());
  CDriveImageList images(rig.receiver, 32, 32);
  EXPECT_EQ(images.GetImageCount(), 4);
  for (const wchar_t letter : {L'a', L'b', L'c'}) EXPECT_GE(images.GetDriveImage(letter), 0) << char(letter);
  EXPECT_NE(images.GetDriveImage(L'a'), images.GetDriveImage(L'c')) << "the memory is not an empty drive";
}

}  // namespace
}  // namespace tessanlib::testing
