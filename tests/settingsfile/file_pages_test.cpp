// The settings file pages in a bare wizard at 240x320 on the simulated receiver: the buttons by the path, the file dialog
// each opens, Finish writing the file (or reporting and staying), Next reading one (or saying why
// not), and the remembered paths.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "dictionary_file.h"
#include "pellard/registry.h"
#include "quilmet/ResizablePropertySheet.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "support/temp_dir.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/settingsfile/ReceiverSettingsExport_SelectFilePP.h"
#include "tessanlib/settingsfile/ReceiverSettingsImport_SelectFilePP.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"
#include "tessanlib/settingsfile/Variable.h"

namespace {

using namespace tessanlib::settingsfile;
using qwl::testing::ModalScript;

// The wizard buttons as SetWizardButtons flags, read off the buttons.
qwl::DWORD Buttons(qwl::Window& sheet) {
  // The three buttons are read separately because Next and Finish count only while visible. A
  // visible Finish that is disabled has a flag of its own, but a disabled Next gives no flag, just
  // like a hidden one. A result of 0 therefore means that no button can be used and Finish is not
  // shown.
  const auto* back = sheet.GetDlgItem(qwl::ID_WIZBACK);
  const auto* next = sheet.GetDlgItem(qwl::ID_WIZNEXT);
  const auto* finish = sheet.GetDlgItem(qwl::ID_WIZFINISH);
  qwl::DWORD flags = 0;
  if (back->IsWindowEnabled()) flags |= qwl::PSWIZB_BACK;
  if (next->IsWindowVisible() && next->IsWindowEnabled()) flags |= qwl::PSWIZB_NEXT;
  if (finish->IsWindowVisible()) flags |= finish->IsWindowEnabled() ? qwl::PSWIZB_FINISH : qwl::PSWIZB_DISABLEDFINISH;
  return flags;
}

// The path is read straight from the registry of the current user, not from a page, so it shows
// what was really stored. The import test counts on an empty string as long as nothing has been.
pellard::ustring Remembered(const wchar_t* section) {
  pellard::ustring key, path;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, section, key);
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, L"JSONPath", path);
  return path;
}

class SettingsFilePages : public tessanlib::testing::ReceiverWindowTest {
 protected:
  void SetUp() override {
    // If the dictionary did not load, this failure ends SetUp and the test body is not run, so no
    // test works with a null tree.
    ASSERT_TRUE(d.ok);
    // The order matters: a copy comes back unselected and without values, so the selection and the
    // 7 have to be set on the copy. That 7 is the number the export test finds in its file.
    tree = d.dictionary.CopySubtree("/R");
    ferrox::test::SelectAll(*tree);
    std::dynamic_pointer_cast<MIVO2JSON::Variable>(tree->GetChildren().front())->GetValueRef().SetInteger(7);
    root.Set(tree);
  }
  // The page alone in a wizard; steps run on it.
  int Run(quilmet::CResizablePropertyPage& page,
          const std::function<void(ModalScript&, quilmet::CResizablePropertySheet&)>& steps,
          quilmet::CResizablePropertyPage* after = nullptr) {
    // The sheet is modal, so everything that happens in it must be scripted before DoModal, which
    // returns only when the wizard has ended. The page passed as "after" gives Next somewhere to
    // go.
    quilmet::CResizablePropertySheet sheet(L"Settings");
    sheet.SetWizardMode();
    sheet.AddPage(&page);
    if (after) sheet.AddPage(after);
    ModalScript script(env.boxes());
    steps(script, sheet);
    const int result = static_cast<int>(sheet.DoModal());
    // A step or message box that never came up would otherwise go unnoticed.
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }

  ferrox::test::TempDir folder;
  // The dictionary is parsed while the fixture is being constructed, so its result is ready for
  // SetUp. It has its own temporary folder, apart from the one the pages use.
  ferrox::test::DictionaryFile d{ferrox::test::DictionaryFile::Wrapped(
      R"(<Variable Name="n" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>)")};
  std::shared_ptr<MIVO2JSON::Object> tree;
  CSettingsRoot root;  // the wizard's, holding tree
};

TEST_F(SettingsFilePages, TheExportPageWritesTheFileOnFinishAndRemembersThePath) {
  CReceiverSettingsExport_SelectFilePP page(rig.receiver, root);
  const pellard::ustring target = folder.wide("s.json");
  // The folder "no/such" does not exist, so the first Finish cannot write there and the error path
  // is taken before the good one.
  const pellard::ustring missing = folder.wide("no/such/s.json");
  const int result = Run(page, [&](ModalScript& script, quilmet::CResizablePropertySheet& sheet) {
    script.OnDialog("CResizablePropertySheet")
        .Do([&](qwl::Window& w) {
          // Finish is shown but disabled until the box has text. Setting the text is enough to
          // enable it, and whether the path can be written is found out only on Finish.
          EXPECT_EQ(Buttons(w), qwl::PSWIZB_BACK | qwl::PSWIZB_DISABLEDFINISH) << "an empty path";
          page.GetDlgItem(static_cast<int>(IDC_SETTINGS_PATH))->SetWindowText(missing);
          EXPECT_EQ(Buttons(w), qwl::PSWIZB_BACK | qwl::PSWIZB_FINISH);
        })
        .Click(qwl::ID_WIZFINISH)
        .Do([&](qwl::Window&) {
          // The result -1 means that the sheet has not been ended, so a second path can be tried
          // in the same wizard.
          EXPECT_EQ(sheet.GetModalResult(), -1) << "the page stays";
          page.GetDlgItem(static_cast<int>(IDC_SETTINGS_PATH))->SetWindowText(target);
        })
        .Click(qwl::ID_WIZFINISH)
        .EndsByItself();
    // The boxes are expected in this order: the error of the first Finish, then the confirmation
    // of the second.
    script.OnMessageBox(qwl::IDOK, L"ReceiverSettingsExport_SelectFilePP, line 95");
    script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
  });
  EXPECT_EQ(result, qwl::ID_WIZFINISH);
  std::ifstream in(folder.native("s.json"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), R"({"n":7})");
  EXPECT_EQ(env.boxes().Boxes().front().style & pellard::MB_ICONMASK, pellard::MB_ICONERROR);
  // The value is read after the wizard has closed, and it is the second path, not the one that
  // failed.
  EXPECT_EQ(Remembered(L"private\\CReceiverSettingsExport_SelectFilePP"), target) << "stored when the page went";
}

TEST_F(SettingsFilePages, EachPageOpensItsFileDialog) {
  rapidjson::Document document;
  CReceiverSettingsExport_SelectFilePP exportPage(rig.receiver, root);
  CReceiverSettingsImport_SelectFilePP importPage(rig.receiver, root, &document);
  struct Case {
    quilmet::CResizablePropertyPage* page;
    bool open;
    qwl::DWORD flags;
  };
  // Both pages go through the same steps and differ only in the request: export asks for a save
  // dialog that warns before overwriting, import for an open dialog that wants an existing file.
  for (const Case& c : {Case{&exportPage, false, qwl::OFN_OVERWRITEPROMPT}, Case{&importPage, true, qwl::OFN_FILEMUSTEXIST}}) {
    SCOPED_TRACE(c.open);
    // The file dialog service outlives one pass of the loop, so the requests of the first page
    // would be counted for the second.
    env.files().requests.clear();
    // The answers are used in order, one for each click on Browse: first a chosen path, then no
    // value, which stands for Cancel.
    env.files().answers = {folder.wide("chosen.json"), std::nullopt};
    Run(*c.page, [&](ModalScript& script, quilmet::CResizablePropertySheet&) {
      script.OnDialog("CResizablePropertySheet")
          .SetText(static_cast<int>(IDC_SETTINGS_PATH), L"typed.json")
          .Click(static_cast<int>(IDC_SETTINGS_BROWSE))
          .Do([&](qwl::Window&) {
            EXPECT_EQ(c.page->GetDlgItem(static_cast<int>(IDC_SETTINGS_PATH))->GetWindowText(), folder.wide("chosen.json"));
          })
          .Click(static_cast<int>(IDC_SETTINGS_BROWSE))
          .Do([&](qwl::Window&) {
            EXPECT_EQ(c.page->GetDlgItem(static_cast<int>(IDC_SETTINGS_PATH))->GetWindowText(), folder.wide("chosen.json"))
                << "Cancel keeps the path";
          })
          .End(qwl::IDCANCEL);
    });
    // The cancelled dialog counts too. The first request is the one examined because the box still
    // held "typed.json" when it was made.
    ASSERT_EQ(env.files().requests.size(), 2u);
    const qwl::FileDialogRequest& r = env.files().requests.front();
    EXPECT_EQ(r.open, c.open);
    EXPECT_EQ(r.defaultExt, L".json");
    EXPECT_EQ(r.initialName, L"typed.json");
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.filter, L"JSON Files (*.json)|*.json|All Files (*.*)|*.*||");
  }
}

TEST_F(SettingsFilePages, TheImportPageReadsOnlyASettingsFileAndThenRemembersIt) {
  std::ofstream(folder.native("good.json")) << R"({"n":5})";
  std::ofstream(folder.native("bad.json")) << "{} x";
  // Constructing the stream is enough to create the file, which stays at zero bytes.
  std::ofstream(folder.native("empty.json"));
  rapidjson::Document document;
  CReceiverSettingsImport_SelectFilePP page(rig.receiver, root, &document);
  CReceiverSettingsExport_SelectFilePP next(rig.receiver, root);
  auto type = [&](const std::string& name) {
    // "/": the folder itself.
    page.GetDlgItem(static_cast<int>(IDC_SETTINGS_PATH))->SetWindowText(name == "/" ? folder.wide("") : folder.wide(name));
  };
  Run(
      page,
      [&](ModalScript& script, quilmet::CResizablePropertySheet& sheet) {
        // The reference is kept so that the loop below can go on adding steps to the same dialog.
        auto& step = script.OnDialog("CResizablePropertySheet");
        step.Do([&](qwl::Window& w) {
          EXPECT_EQ(Buttons(w), 0u) << "an empty path";
          type("missing.json");
          // Any text enables Next, even the name of a file that does not exist; the file is looked
          // at only when Next is clicked.
          EXPECT_EQ(Buttons(w), qwl::PSWIZB_NEXT);
        });
        // The order of the names must agree with the message boxes scripted below: the first two
        // cannot be opened, the last two can be opened but not parsed.
        for (const char* name : {"missing.json", "/", "bad.json", "empty.json"}) {
          // The name is captured by value because these steps run inside DoModal, long after the
          // loop variable is gone.
          step.Do([&, name](qwl::Window&) { type(name); }).Click(qwl::ID_WIZNEXT).Do([&, name](qwl::Window&) {
            EXPECT_EQ(sheet.GetActiveIndex(), 0) << name;
            EXPECT_TRUE(Remembered(L"private\\CReceiverSettingsImport_SelectFilePP").empty()) << "only after a parse";
          });
        }
        // The good file has to come last, since it is the one that moves the wizard on to the
        // second page.
        step.Do([&](qwl::Window&) { type("good.json"); })
            .Click(qwl::ID_WIZNEXT)
            .Do([&](qwl::Window&) { EXPECT_EQ(sheet.GetActiveIndex(), 1); })
            .End(qwl::IDCANCEL);
        script.OnMessageBox(qwl::IDOK, L"ReceiverSettingsImport_SelectFilePP, line 115");
        script.OnMessageBox(qwl::IDOK, L"ReceiverSettingsImport_SelectFilePP, line 115");  // a folder
        script.OnMessageBox(qwl::IDOK, L"The specified file cannot be parsed.");
        script.OnMessageBox(qwl::IDOK, L"The specified file cannot be parsed.");
      },
      &next);
  // The type is tested first because rapidjson asserts when HasMember or the index operator is
  // used on a value that is no object.
  ASSERT_TRUE(document.IsObject() && document.HasMember("n"));
  EXPECT_EQ(document["n"].GetInt(), 5);
  EXPECT_EQ(Remembered(L"private\\CReceiverSettingsImport_SelectFilePP"), folder.wide("good.json"));
}

}  // namespace
