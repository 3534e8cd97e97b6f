// The file dialog on a temporary folder tree, driven through CFileDialogEx as the program's
// callers use it: listing, filters, the parent entry, names typed and the checks of OK.
#include "chooser_rig.h"

#include <qwl/caption.h>

#include "qwl/harness/own_keyboard.h"
#include "qwl/harness/input.h"
#include "quilmet/SIPKeys.h"
#include "support/env_guard.h"

namespace quilmet::testing {
namespace {

using qwl::FALSE;
using qwl::IDCANCEL;
using qwl::IDOK;
using qwl::TRUE;
using Strings = std::vector<std::string>;

// The names mix upper and lower case so that sorting and filters can show whether they depend on
// it. Row numbers in the tests rest on this tree: with a filter of *.log the rows are ".." at 0,
// "sub" at 1 and "run.log" at 2.
class FileDlgTest : public ChooserTest {
 protected:
  void SetUp() override { Make({"sub/", "a.ldp", "B.tfi", "c.TAR", "d.txt", "run.log"}); }
};

TEST_F(FileDlgTest, AnExistingInitialFileIsSelectedWhenTheFirstFilterShowsIt) {
  struct Case {
    const char* name;
    // A filter is a list of label and pattern pairs split by "|" and closed by "||". In the second
    // case the first pair shows only *.txt, so run.log has no row to select although the second
    // pair would list it; the name field keeps the name in both cases.
    const wchar_t* filter;
    int selected;
  } cases[] = {
      {"matching", L"Logs (*.log)|*.log|All (*.*)|*.*||", 2},
      {"not matching", L"Text (*.txt)|*.txt|Logs (*.log)|*.log||", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The steps are set up before DoModal because that call does not return until the dialog has
    // closed; the script acts while it runs.
    qwl::testing::ModalScript run(env.boxes());
    run.OnDialog("CFileDlg")
        .Do([&](qwl::Window& d) {
          EXPECT_EQ(Text(d, IDC_FOLDER_LINE), tree.path());
          EXPECT_EQ(SelectedRow(d), c.selected);
          EXPECT_EQ(Text(d, IDC_FILE_NAME), "run.log");
          if (c.selected >= 0) {
            auto& list = Child<qwl::ListCtrl>(d, IDC_FILE_LIST);
            EXPECT_EQ(list.GetItemText(c.selected, 0), L"run.log");
            // The item's rectangle is compared with the viewport, because a selected row may still
            // lie outside the visible part of the list.
            const QRect shown = list.view()->visualRect(list.view()->model()->index(c.selected, 0));
            EXPECT_TRUE(list.view()->viewport()->rect().intersects(shown)) << "scrolled into view";
          }
        })
        .End(IDCANCEL);
    CFileDialogEx dlg(TRUE, nullptr, Path("run.log").c_str(), qwl::OFN_FILEMUSTEXIST, c.filter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPathName(), L"") << "nothing chosen after Cancel";
  }
}

TEST_F(FileDlgTest, AMissingNameInAnExistingFolderListsTheFolderAndKeepsTheName) {
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), tree.path());
        EXPECT_EQ(SelectedRow(d), -1);
        EXPECT_EQ(Text(d, IDC_FILE_NAME), "new.log");
      })
      .End(IDCANCEL);
  // The path is split into an existing folder, which is listed, and a name without a file, which
  // stays in the field with no row selected.
  CFileDialogEx dlg(FALSE, L"log", Path("new.log").c_str(), 0, L"Logs|*.log||");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(FileDlgTest, TheFilterDecidesWhichFilesAreListedBesideTheFolders) {
  struct Case {
    const char* name;
    const wchar_t* filter;
    Strings rows;
    // "*.tar" lists "c.TAR" and "B.tfi" comes between "a.ldp" and "c.TAR", so neither matching nor
    // sorting depends on case. In the second row all three patterns fit run.log, yet it gets one
    // row. An empty filter leaves no pattern to list files by and nothing to choose, so the type
    // box is disabled.
    bool boxEnabled;
  } cases[] = {
      {"three kinds sorted together", L"Firmware|*.ldp;*.tfi;*.tar||", {"..", "sub", "a.ldp", "B.tfi", "c.TAR"}, true},
      {"a file two patterns match is listed once", L"F|*.log;run.*;*.LOG||", {"..", "sub", "run.log"}, true},
      {"no filter: folders only", L"", {"..", "sub"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qwl::testing::ModalScript run(env.boxes());
    run.OnDialog("CFileDlg")
        .Do([&](qwl::Window& d) {
          EXPECT_EQ(Rows(d), c.rows);
          EXPECT_EQ(Child<qwl::Window>(d, IDC_FILE_TYPE).IsWindowEnabled(), c.boxEnabled);
        })
        .End(IDCANCEL);
    // The closing "/" marks the whole path as a folder with no file name. The temporary string
    // behind c_str() lives until the end of the full statement, so it outlasts DoModal.
    CFileDialogEx(TRUE, nullptr, (Path() + L"/").c_str(), 0, c.filter).DoModal();
  }
}

TEST_F(FileDlgTest, ChoosingAnotherFilterListsTheFolderAgain) {
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window& d) { EXPECT_EQ(Rows(d), (Strings{"..", "sub", "run.log"})); })
      .PickCombo(IDC_FILE_TYPE, 1)
      .Do([&](qwl::Window& d) { EXPECT_EQ(Rows(d), (Strings{"..", "sub", "d.txt"})); })
      .End(IDCANCEL);
  // Two pairs make two entries in the type box: index 0 is "Logs" and index 1, picked by the
  // script, is "Text".
  CFileDialogEx(TRUE, nullptr, Path().c_str(), 0, L"Logs|*.log|Text|*.txt||").DoModal();
}

TEST_F(FileDlgTest, SavingAppendsTheExtensionOfTheSelectedFilterToANameWithoutADot) {
  struct Case {
    const wchar_t* filter;
    const wchar_t* typed;
    // "run2" has no dot and gets ".log". "a.b" has one and is left alone. The pattern *.* has no
    // extension to give, so "plain" stays bare even though the constructor is passed "log". With
    // two patterns the first one counts, giving "image.ldp".
    const char* chosen;
  } cases[] = {
      {L"Logs|*.log||", L"run2", "run2.log"},
      {L"Logs|*.log||", L"a.b", "a.b"},
      {L"All|*.*||", L"plain", "plain"},
      {L"Firmware|*.ldp;*.tfi||", L"image", "image.ldp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.typed).toUtf8());
    qwl::testing::ModalScript run(env.boxes());
    run.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, c.typed).Click(IDOK);
    // The overwrite prompt is on, but none of the completed names exists in the tree, so no box
    // may appear.
    CFileDialogEx dlg(FALSE, L"log", Path().c_str(), qwl::OFN_OVERWRITEPROMPT, c.filter);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName().toUtf8(), tree.native(c.chosen));
    EXPECT_TRUE(env.boxes().Boxes().empty());
  }
}

// A folder counts as no file here: "sub" typed as a bare name gives the same message as a missing
// file and is not opened, unlike a folder typed as an absolute path.
TEST_F(FileDlgTest, OpeningANameThatIsNoFileShowsNotFoundAndStays) {
  struct Case {
    const char* name;
    const wchar_t* typed;
  } cases[] = {{"missing", L"gone.log"}, {"a folder", L"sub"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder of message boxes is shared by the rounds, so it is emptied for the count of one
    // below to hold in each.
    env.boxes().Clear();
    qwl::testing::ModalScript run(env.boxes());
    // The script of the dialog is kept by reference because it goes on after the message box. The
    // box opens inside the click on OK, is answered by its own entry, and only then do the
    // remaining steps of the dialog run.
    auto& dialog = run.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, c.typed).Click(IDOK);
    run.OnMessageBox(IDOK, L"File not found. Check the file name and try again.");
    dialog.Do([](qwl::Window& d) { EXPECT_TRUE(d.IsWindowVisible()) << "still open"; }).End(IDCANCEL);
    CFileDialogEx dlg(TRUE, nullptr, Path().c_str(), qwl::OFN_FILEMUSTEXIST, L"Logs|*.log||");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    // The style is masked with the icon bits first, so buttons and other flags in it do not
    // matter.
    EXPECT_EQ(env.boxes().Boxes()[0].style & pellard::MB_ICONERROR, pellard::MB_ICONERROR);
  }
}

TEST_F(FileDlgTest, OkDoesNothingWhenTheFolderShownMustExistAndIsGone) {
  Make({"gone/"});
  // The folder goes while the dialog is already showing it. Removed earlier, it could not have
  // been the folder shown, and the check made by OK would not be reached.
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window&) { std::filesystem::remove_all(tree / "gone"); })
      .SetText(IDC_FILE_NAME, L"run.log")
      .Click(IDOK)
      .Do([&](qwl::Window& d) { EXPECT_TRUE(d.IsWindowVisible()); })
      .End(IDCANCEL);
  CFileDialogEx dlg(FALSE, L"log", Path("gone/").c_str(), qwl::OFN_PATHMUSTEXIST, L"Logs|*.log||");
  // The dialog ends by the script's Cancel, not by OK, which shows that the click on OK left it
  // open.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "silently";
}

// The typed "run" is completed to "run.log" before the check for an existing file; otherwise no
// question would come, since the tree has no file called "run".
TEST_F(FileDlgTest, ReplacingAnExistingFileIsAskedWithNoAsTheDefault) {
  struct Case {
    int answer;
    int result;
  } cases[] = {{qwl::IDNO, IDCANCEL}, {qwl::IDYES, IDOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    env.boxes().Clear();
    qwl::testing::ModalScript run(env.boxes());
    auto& dialog = run.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, L"run").Click(IDOK);
    run.OnMessageBox(c.answer, L"File already exists. Do you want to replace it?");
    // After No the dialog stays open and needs a step to end it. After Yes it closes by itself, so
    // a further step would have no dialog to act on.
    if (c.answer == qwl::IDNO) dialog.End(IDCANCEL);
    CFileDialogEx dlg(FALSE, L"log", Path().c_str(), qwl::OFN_OVERWRITEPROMPT | qwl::OFN_HIDEREADONLY,
                      L"Logs|*.log||");
    EXPECT_EQ(dlg.DoModal(), c.result);
    // The path is filled in only when the dialog ends with OK; after No and Cancel it is empty.
    EXPECT_EQ(dlg.GetPathName(), c.result == IDOK ? Path("run.log") : pellard::ustring());
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    // The default button is worked out from the box's style, so pressing Enter without reading the
    // question keeps the existing file.
    EXPECT_EQ(qwl::MessageBoxDefaultButton(env.boxes().Boxes()[0].style), qwl::IDNO);
  }
}

TEST_F(FileDlgTest, ANameThatWouldLeaveTheFolderIsRefusedAndTheDialogStays) {
  // The last two names hold no "/" but are refused with the same message, because they too name a
  // folder other than the one shown or no file in it.
  for (const wchar_t* typed : {L"sub/run.log", L"../run.log", L".", L".."}) {
    SCOPED_TRACE(pellard::ustring(typed).toUtf8());
    env.boxes().Clear();
    qwl::testing::ModalScript run(env.boxes());
    auto& dialog = run.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, typed).Click(IDOK);
    run.OnMessageBox(IDOK, L"cannot contain \"/\"");
    dialog.End(IDCANCEL);
    CFileDialogEx dlg(FALSE, L"log", Path().c_str(), 0, L"Logs|*.log||");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "the dialog stayed until cancelled";
    EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  }
}

TEST_F(FileDlgTest, TappingFoldersAndTheParentEntryWalksTheTree) {
  Make({"sub/deep.log"});
  // Each step checks what the double tap of the step before has led to. With the *.log filter row
  // 1 is "sub"; inside it row 0 is ".." and leads back, where row 2 is "run.log".
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window& d) { DoubleTapRow(d, 1); })  // "sub"
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), tree.native("sub"));
        EXPECT_EQ(Rows(d), (Strings{"..", "deep.log"}));
        DoubleTapRow(d, 0);
      })
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), tree.path());
        DoubleTapRow(d, 2);  // "run.log": a file ends the dialog as OK does
      })
      .EndsByItself();
  CFileDialogEx dlg(TRUE, nullptr, Path().c_str(), qwl::OFN_FILEMUSTEXIST, L"Logs|*.log||");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), Path("run.log"));
}

TEST_F(FileDlgTest, TheParentEntryOneLevelBelowTheRootListsTheRootWithoutOne) {
  // A folder directly below the root is needed, so that one tap on ".." reaches the root. Its name
  // depends on where the temporary tree lies.
  const pellard::ustring top = TopFolder();
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), top.toUtf8());
        ASSERT_EQ(Rows(d).at(0), "..");
        DoubleTapRow(d, 0);
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), "/");
        // What else the root holds differs between machines, so the rows are searched for two
        // names instead of being compared as a whole.
        const Strings rows = Rows(d);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), ".."), 0) << "the root has no parent entry";
        EXPECT_NE(std::find(rows.begin(), rows.end(), chooser::NameOf(top).toUtf8()), rows.end());
      })
      .End(IDCANCEL);
  CFileDialogEx(TRUE, nullptr, (top + L"/").c_str(), 0, L"All|*.*||").DoModal();
}

// Without an initial file the dialog opens where the last choice of this run was made, and when
// that folder is gone, at the user's home.
TEST_F(FileDlgTest, NoInitialNameOpensTheLastChoicesFolderElseHome) {
  Make({"sub/deep.log"});
  // Ending this dialog with OK is what records the folder "sub" as the last choice; the second
  // dialog depends on it, hence the ASSERT on its result.
  script.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, L"deep.log").Click(IDOK).EndsByItself();
  CFileDialogEx chosen(TRUE, nullptr, Path("sub/").c_str(), qwl::OFN_FILEMUSTEXIST, L"Logs|*.log||");
  ASSERT_EQ(chosen.DoModal(), IDOK);
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), tree.native("sub"));
        EXPECT_EQ(Rows(d), (Strings{"..", "deep.log"}));
        EXPECT_EQ(Text(d, IDC_FILE_NAME), "");
      })
      .End(IDCANCEL);
  // A null initial name is what makes the dialog use the remembered folder. Only the folder is
  // taken over: the name field is empty, not "deep.log".
  CFileDialogEx(TRUE, nullptr, nullptr, 0, L"Logs|*.log||").DoModal();
  std::filesystem::remove_all(tree / "sub");
  // With "sub" removed the remembered folder cannot be opened. HOME is pointed at the tree so that
  // the fallback is a folder known to the test and not the home of whoever runs it.
  ferrox::test::EnvGuard home("HOME", tree.path().c_str());
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window& d) { EXPECT_EQ(Text(d, IDC_FOLDER_LINE), tree.path()); })
      .End(IDCANCEL);
  CFileDialogEx(TRUE).DoModal();
}

// A typed absolute path is taken as it stands: a file is chosen, a folder is opened; a path with
// a step that leaves where it says stays refused.
TEST_F(FileDlgTest, ATypedAbsolutePathIsTaken) {
  Make({"sub/deep.log"});
  // The same kind of name typed as a relative path, such as "sub/run.log", is refused; starting at
  // the root makes it acceptable, and the result is the typed path, not one joined to the folder
  // shown.
  script.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, Path("sub/deep.log")).Click(IDOK).EndsByItself();
  CFileDialogEx file(TRUE, nullptr, Path().c_str(), qwl::OFN_FILEMUSTEXIST, L"Logs|*.log||");
  ASSERT_EQ(file.DoModal(), IDOK);
  EXPECT_EQ(file.GetPathName(), Path("sub/deep.log"));

  // For a folder OK does not end the dialog but lists that folder, so the script has to cancel it.
  script.OnDialog("CFileDlg")
      .SetText(IDC_FILE_NAME, Path("sub"))
      .Click(IDOK)
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(Text(d, IDC_FOLDER_LINE), tree.native("sub"));
        EXPECT_EQ(Rows(d), (Strings{"..", "deep.log"}));
      })
      .End(IDCANCEL);
  EXPECT_EQ(CFileDialogEx(TRUE, nullptr, Path().c_str(), 0, L"Logs|*.log||").DoModal(), IDCANCEL);

  // "sub" exists and "sub/new" does not. With no flags set the missing file is no obstacle, and
  // the path gets ".log" from the filter.
  script.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, Path("sub/new")).Click(IDOK).EndsByItself();
  CFileDialogEx save(FALSE, L"log", Path().c_str(), 0, L"Logs|*.log||");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), Path("sub/new.log")) << "the filter's extension, as for a name";

  env.boxes().Clear();
  // Resolved, this path would be the existing run.log, but the ".." step alone is enough to refuse
  // it. The dialog stays open after the message, so the script cancels it.
  script.OnDialog("CFileDlg").SetText(IDC_FILE_NAME, Path("sub/../run.log")).Click(IDOK).End(IDCANCEL);
  script.OnMessageBox(IDOK, L"cannot contain");
  EXPECT_EQ(CFileDialogEx(TRUE, nullptr, Path().c_str(), 0, L"Logs|*.log||").DoModal(), IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(FileDlgTest, EachRowAsksForItsIconOnceHoweverOftenItIsPainted) {
  // With the parent entry these files make 601 rows, far more than fit in the view, so both
  // painted and unpainted rows are present.
  for (int i = 0; i < 600; ++i) Make({"many/f" + std::to_string(i) + ".log"});
  script.OnDialog("CFileDlg")
      .Do([&](qwl::Window& d) {
        auto& list = Child<qwl::ListCtrl>(d, IDC_FILE_LIST);
        EXPECT_EQ(list.GetItemCount(), 601);
        // Each grab paints the list at once. If painting asked for an icon every time, the second
        // grab would add requests for rows already served.
        list.GetWidget()->grab();
        list.GetWidget()->grab();
        // An upper bound and not an exact count, because rows that are not painted need not have
        // asked yet.
        EXPECT_LE(icons->requests.load(), 601);
        EXPECT_EQ(list.GetImageList(qwl::LVSIL_SMALL), qwl::SystemImageList::Small());
        EXPECT_EQ(list.GetItemImage(0, 0), list.GetItemImage(0, 0));
        // Row 0 is the parent entry and row 1 the first log file.
        EXPECT_NE(list.GetItemImage(0, 0), list.GetItemImage(1, 0)) << "folder and file pictures differ";
      })
      .End(IDCANCEL);
  CFileDialogEx(TRUE, nullptr, Path("many/").c_str(), 0, L"Logs|*.log||").DoModal();
}

TEST_F(FileDlgTest, TheDialogIsRegisteredForContextHelp) {
  // The key is made from the type of CFileDlg, the dialog that is shown, and not from
  // CFileDialogEx, through which callers open it. No dialog has to be open for the check.
  EXPECT_TRUE(pellard::CContextHelpInstance::Ref().IsRegistered(qwl::RuntimeClassKey(typeid(CFileDlg))));
}

}  // namespace
}  // namespace quilmet::testing

namespace quilmet::testing {
namespace {

TEST_F(FileDlgTest, TappingTheNameFieldTypesTheNameOnTheOnScreenKeyboard) {
  qwl::testing::OwnKeyboardScope keyboard;
  const auto keys = sip::CharKeys();
  // The key is looked up by the character it types, so the test does not depend on the id or place
  // of the key.
  const auto x = std::find_if(keys.begin(), keys.end(), [](const sip::CharKey& k) { return k.plain == L'x'; });
  ASSERT_NE(x, keys.end());
  // This script is kept by reference because it has to continue after the keyboard. The tap on the
  // field opens the keyboard as a second dialog with its own entry, and the steps added below run
  // once that one is closed.
  auto& dialog = script.OnDialog("CFileDlg").Do([](qwl::Window& d) {
    EXPECT_EQ(Text(d, IDC_FILE_NAME), "abc");
    qwl::testing::MouseClick(Child<qwl::Window>(d, IDC_FILE_NAME).GetWidget());
  });
  script.OnDialog("CSIPDlg")
      .Do([](qwl::Window& kb) { EXPECT_EQ(Text(kb, sip::IDC_SIP_TEXT), "abc") << "opened on the field's text"; })
      .Click(x->id)
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
  // One key gives "x" and not "abcx": the first key replaces the text the keyboard was opened on.
  // OK then completes it to "x.log" by the filter.
  dialog.Do([](qwl::Window& d) { EXPECT_EQ(Text(d, IDC_FILE_NAME), "x"); }).Click(IDOK);
  CFileDialogEx dlg(FALSE, L"log", Path("abc").c_str(), 0, L"Logs|*.log||");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), Path("x.log"));
}

}  // namespace
}  // namespace quilmet::testing
