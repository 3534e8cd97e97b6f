// The folder browser on a temporary folder tree, through BrowseForFolder as the program's callers
// use it: the branches down to the caller's folder, expand buttons, rereading a reopened branch.
#include "chooser_rig.h"

#include <qwl/caption.h>

namespace quilmet::testing {
namespace {

using qwl::HTREEITEM;
using qwl::IDCANCEL;
// OK is a button of the caption bar, so scripts press it with CaptionButton and not with Click.
constexpr qwl::UINT kOK = pellard::CCaptionCtrl::kButtonOK;

class FolderBrowserTest : public ChooserTest {
 protected:
  // The folder "a" holds one subfolder with a child, one empty subfolder and a file, while "z" has
  // nothing in it. That covers branches with and without an expand button, and entries that must
  // not be listed.
  void SetUp() override { Make({"a/b/c/", "a/empty/", "a/file.txt", "z/"}); }

  // The item of path: the top-level folders of the root, then down the path's components.
  static HTREEITEM Find(qwl::TreeCtrl& tree, const pellard::ustring& path) {
    // Splitting "/u/a/" gives empty parts at both ends; they are skipped, so leading and trailing
    // slashes do not matter. Each other part must be the label of a child of the item found so
    // far. The result is null when one is not in the tree, which is also the case below a branch
    // that has not been opened yet, since nothing is expanded here.
    std::vector<pellard::ustring> parts;
    path.split(L'/', parts);
    HTREEITEM item = qwl::TVI_ROOT;
    for (const auto& part : parts) {
      if (part.empty()) continue;
      HTREEITEM child = tree.GetChildItem(item);
      while (child && tree.GetItemText(child) != part) child = tree.GetNextSiblingItem(child);
      if (!child) return nullptr;
      item = child;
    }
    return item;
  }
  static qwl::TreeCtrl& Tree(qwl::Window& d) { return Child<qwl::TreeCtrl>(d, IDC_FOLDER_TREE); }
  static bool OkEnabled(qwl::Window& d) {
    // The caption is itself a child control of the dialog, found by its fixed id, and it is asked
    // for the state of its button.
    return Child<pellard::CCaptionCtrl>(d, pellard::CCaptionCtrl::kCaptionId).IsButtonEnabled(kOK) != 0;
  }
  // Child labels of an item, in order.
  static std::vector<std::string> Labels(qwl::TreeCtrl& tree, HTREEITEM item) {
    // Reads direct children as the tree holds them now, without opening the item, so it can also
    // show that a branch is still unread.
    std::vector<std::string> out;
    for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c))
      out.push_back(tree.GetItemText(c).toUtf8());
    return out;
  }
};

TEST_F(FolderBrowserTest, AnEmptyFolderListsTheTopLevelWithOkDisabledUntilAFolderIsPicked) {
  pellard::ustring folder;
  script.OnDialog("CBrowseForFolderDlg")
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), "Pick the log folder");
        qwl::TreeCtrl& tree = Tree(d);
        EXPECT_EQ(tree.GetSelectedItem(), nullptr);
        EXPECT_FALSE(OkEnabled(d));
        const HTREEITEM top = Find(tree, TopFolder());
        ASSERT_NE(top, nullptr) << "the root's folders are the top level";
        EXPECT_EQ(tree.GetParentItem(top), nullptr);
        // An unopened branch holds a single child with an empty label. It lets the tree offer an
        // expand button before the folder's real children have been read.
        EXPECT_EQ(Labels(tree, top), std::vector<std::string>{""}) << "not read before it is opened";
        tree.SelectItem(top);
        EXPECT_TRUE(OkEnabled(d));
      })
      .CaptionButton(kOK);
  // The empty string passed in gives the dialog nothing to select, which is why OK starts
  // disabled.
  EXPECT_TRUE(BrowseForFolder(nullptr, L"Pick the log folder", 0, folder));
  EXPECT_EQ(folder, TopFolder());
}

TEST_F(FolderBrowserTest, TheCallersFolderIsOpenedDownToAndSelected) {
  // A plain path, one with a closing slash and one whose last folder does not exist must all end
  // at "a/b". The returned text is "a/b" as well, without the slash and without "gone".
  for (const char* sub : {"a/b", "a/b/", "a/b/gone"}) {
    SCOPED_TRACE(sub);
    pellard::ustring folder = Path(sub);
    qwl::testing::ModalScript run(env.boxes());
    run.OnDialog("CBrowseForFolderDlg")
        .Do([&](qwl::Window& d) {
          qwl::TreeCtrl& tree = Tree(d);
          const HTREEITEM b = Find(tree, Path("a/b"));
          ASSERT_NE(b, nullptr);
          EXPECT_EQ(tree.GetSelectedItem(), b) << "the folder, or its deepest existing parent";
          EXPECT_TRUE(tree.GetItemState(Find(tree, Path("a")), qwl::TVIS_EXPANDED) & qwl::TVIS_EXPANDED);
          EXPECT_EQ(Labels(tree, Find(tree, Path("a"))), (std::vector<std::string>{"b", "empty"}));
          EXPECT_TRUE(OkEnabled(d));
        })
        .CaptionButton(kOK);
    EXPECT_TRUE(BrowseForFolder(nullptr, L"Folder", 0, folder));
    EXPECT_EQ(folder, Path("a/b"));
  }
}

TEST_F(FolderBrowserTest, OnlyFoldersWithSubfoldersShowAnExpandButton) {
  // Starting at "a/empty" opens the branch "a", so Find can reach its children. It also makes the
  // check for file.txt mean something: the name is looked for in a branch that has been read.
  pellard::ustring folder = Path("a/empty");
  script.OnDialog("CBrowseForFolderDlg")
      .Do([&](qwl::Window& d) {
        qwl::TreeCtrl& tree = Tree(d);
        struct Case {
          const char* path;
          bool button;
        } cases[] = {{"a/b", true}, {"a/empty", false}, {"z", false}};
        for (const Case& c : cases) {
          const HTREEITEM item = Find(tree, Path(c.path));
          ASSERT_NE(item, nullptr) << c.path;
          EXPECT_EQ(tree.ItemHasChildren(item) != 0, c.button) << c.path;
        }
        EXPECT_EQ(Find(tree, Path("a/file.txt")), nullptr) << "files are not listed";
      })
      .End(IDCANCEL);
  EXPECT_FALSE(BrowseForFolder(nullptr, L"Folder", 0, folder));
}

TEST_F(FolderBrowserTest, ReopeningABranchShowsFoldersMadeMeanwhile) {
  pellard::ustring folder = Path("a");
  script.OnDialog("CBrowseForFolderDlg")
      .Do([&](qwl::Window& d) {
        qwl::TreeCtrl& tree = Tree(d);
        const HTREEITEM a = Find(tree, Path("a"));
        // The first opening and the collapse come before the new folders are made, so the second
        // opening meets a branch that already has children and must read them again. The item `a`
        // itself is kept, since its handle is used throughout.
        tree.Expand(a, qwl::TVE_EXPAND);
        EXPECT_EQ(Labels(tree, a), (std::vector<std::string>{"b", "empty"}));
        tree.Expand(a, qwl::TVE_COLLAPSE);
        Make({"a/added/", "z/new/"});
        tree.Expand(a, qwl::TVE_EXPAND);
        EXPECT_EQ(Labels(tree, a), (std::vector<std::string>{"added", "b", "empty"}));
      })
      .End(IDCANCEL);
  EXPECT_FALSE(BrowseForFolder(nullptr, L"Folder", 0, folder));
}

// Choosing another folder changes only the selection in the tree. The caller's string is written
// when the dialog ends with OK, so after Cancel it still holds the old path.
TEST_F(FolderBrowserTest, CancelLeavesTheCallersFolderAsItWas) {
  pellard::ustring folder = Path("a/b/c");
  script.OnDialog("CBrowseForFolderDlg")
      .Do([&](qwl::Window& d) { Tree(d).SelectItem(Find(Tree(d), Path("z"))); })
      .End(IDCANCEL);
  EXPECT_FALSE(BrowseForFolder(nullptr, L"Folder", 0, folder));
  EXPECT_EQ(folder, Path("a/b/c"));
}

}  // namespace
}  // namespace quilmet::testing
