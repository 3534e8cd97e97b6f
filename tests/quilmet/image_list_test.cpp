// Image lists built from the library's icon resources in one call.
#include <gtest/gtest.h>

#include "quilmet/QuilmetApp.h"
#include "qwl/draw.h"
#include "qwl/harness/services.h"

namespace quilmet::testing {
namespace {

TEST(ImageListFromResources, MapsEachLoadedIdToItsIndex) {
  qwl::testing::WindowTestEnv env;
  struct Case {
    const char* name;
    std::vector<unsigned> ids;  // 0 ends the list
    bool wantAll;
    std::map<unsigned, int> wantMap;
  };
  const Case cases[] = {
      {"the check boxes", {kIconUnchecked, kIconChecked, 0}, true, {{kIconUnchecked, 0}, {kIconChecked, 1}}},
      {"ids after the 0 are not read", {kIconPartlyChecked, 0, kIconChecked}, true, {{kIconPartlyChecked, 0}}},
      {"a missing icon is left out and reported", {kIconChecked, 4999, kIconUnchecked, 0}, false,
       {{kIconChecked, 0}, {kIconUnchecked, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pellard::CImageList list;
    // The map starts with an entry that no case expects, so the comparison with wantMap also
    // proves that Create drops old contents.
    std::map<unsigned, int> ids{{1, 1}};
    // A vector cannot be spread into separate arguments, so the call is written once for each
    // length. A case must therefore hold exactly three or four ids, the closing 0 included.
    const bool all = c.ids.size() == 3
                         ? list.Create(ids, 1, 16, 16, qwl::ILC_MASK, QuilmetModule(), c.ids[0], c.ids[1], c.ids[2])
                         : list.Create(ids, 1, 16, 16, qwl::ILC_MASK, QuilmetModule(), c.ids[0], c.ids[1], c.ids[2],
                                       c.ids[3]);
    // With 4999 missing, Create returns false but still loads the rest, and the failed id takes no
    // index: kIconUnchecked gets 1, not 2.
    EXPECT_EQ(all, c.wantAll);
    EXPECT_EQ(ids, c.wantMap);
    EXPECT_EQ(list.GetImageCount(), static_cast<int>(c.wantMap.size()));
    EXPECT_EQ(list.GetImageSize().cx, 16);
    // Reads image 0, so each case has to load at least one icon.
    EXPECT_FALSE(list.GetPixmap(0).toImage().pixelColor(8, 2).alpha() == 0) << "the box is drawn at that size";
  }
}

}  // namespace
}  // namespace quilmet::testing
