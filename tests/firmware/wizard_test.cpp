// The firmware update wizard from its launcher, over the pty to the simulated receiver: a
// receiver image loaded through the receiver from page 1 to the end, the files page's checks and
// remembered paths, Cancel with and without a load, and the port's events.
#include <algorithm>
#include <functional>
#include <optional>

#include "firmware_rig.h"
#include "qwl/edit.h"
#include "qwl/harness/fixtures.h"
#include "rcvlib/zqv/text.h"
#include "support/boot_files.h"
#include "support/file_bytes.h"
#include "support/scripted_modem.h"
#include "support/temp_dir.h"
#include "support/time_runner.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"
#include "tessanlib/receiver/UpdateFirmwareWizard.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::firmware;
using qwl::testing::FindControl;
using qwl::testing::ModalScript;
namespace zqv = corvel::zqv;

class FirmwareWizard : public FirmwareTest {
 protected:
  qwl::PropertySheet& Sheet(qwl::Window& w) { return dynamic_cast<qwl::PropertySheet&>(w); }
  void Next(qwl::Window& w) { Sheet(w).PressButton(qwl::PSBTN_NEXT); }
  void SetFile(qwl::Window& w, int id, const pellard::ustring& path) {
    FindControl(*Sheet(w).GetActivePage(), id)->SetWindowText(path);
  }
  // Nothing reaches the simulated receiver any more: the load waits for time alone (a block
  // transfer that lost its start to the receiver's reader waits for its time-out).
  std::function<bool()> Stalled() {
    return StillFor([this] { return rig.sim.LogSize() + rig.sim.Files().Free(); });
  }

  // The wizard on its files page for the format; step works on the page; boxes follow (each
  // answered with OK and holding its text).
  // modem: the device the record holds (none: the receiver).
  void OnFilesPage(std::int32_t format, const std::function<void(CUpdateFirmwareWizard&, qwl::Window& page)>& step,
                   const std::vector<std::wstring>& boxes = {}, std::shared_ptr<corvel::IModem> modem = nullptr) {
    ModalScript script(env.boxes());
    CUpdateFirmwareWizard wizard(rig.port, nullptr, zqv::DEV_NULL, nullptr);
    script.OnDialog("CUpdateFirmwareWizard")
        .Do([&](qwl::Window& w) {
          wizard.Data().eFormat = format;  // after the device page has shown its own choice
          if (modem) {
            wizard.Data().eTarget = Periphery;
            wizard.Data().pModem = modem;
          }
          Sheet(w).SetActivePage(kFilesPage);
          step(wizard, *Sheet(w).GetActivePage());
        })
        .End(qwl::IDCANCEL);
    for (const auto& text : boxes) script.OnMessageBox(qwl::IDOK, text);
    wizard.DoModal();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  static constexpr int kFilesPage = 3;

  ferrox::test::TempDir folder;
};

// A random file of 4 KB named as receiver firmware: the simulated receiver refuses to install it,
// as a receiver does, and the wizard never says "Done".
TEST_F(FirmwareWizard, AFileThatIsNoImageForTheReceiverIsNeverDone) {
  std::string random(4096, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 131 + 17) % 251);
  ASSERT_NE(static_cast<unsigned char>(random[19]), 0x2A);
  ASSERT_TRUE(ferrox::test::WriteWhole(folder / "random.ldp", random));
  Direct();
  Detects(L"dev/ser/a");
  std::optional<ferrox::test::TimeRunner> time;
  std::optional<InstallationWatch> watch;
  ModalScript script(env.boxes());
  script.OnDialog("CUpdateFirmwareWizard")
      .Do([&](qwl::Window& w) {
        watch.emplace(dynamic_cast<CUpdateFirmwareWizard&>(w).InstallationPage());
        Next(w);
        Next(w);
        Next(w);
        ASSERT_EQ(Sheet(w).GetActiveIndex(), 3) << "the files page";
        SetFile(w, IDC_FW_FILE1, folder.wide("random.ldp"));
        time.emplace(rig.clock.clock(), Stalled());
        Next(w);
      })
      .EndsByItself();
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"wrong 2nd parameter");
  run_UpdateFirmwareWizard(rig.port, nullptr, zqv::DEV_NULL, nullptr);
  time.reset();
  const auto texts = watch->Texts();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), L"Done"), texts.end()) << ::testing::PrintToString(texts);
  watch.reset();
  EXPECT_TRUE(rig.sim.Boot().Installs().empty());
  EXPECT_EQ(env.boxes().Boxes().size(), 1u) << "the receiver's refusal, said";
}

TEST_F(FirmwareWizard, AReceiverImageGoesThroughTheReceiverFromFirstPageToLast) {
  const auto bytes = ferrox::test::ImageFile(0x2A, 5000);  // for the simulated receiver's hardware
  const std::string image(bytes.begin(), bytes.end());
  ASSERT_TRUE(ferrox::test::WriteWhole(folder / "rcv-5.1.ldp", image));
  Direct();
  Detects(L"dev/ser/a");
  std::optional<ferrox::test::TimeRunner> time;
  std::optional<InstallationWatch> watch;
  ModalScript script(env.boxes());
  script.OnDialog("CUpdateFirmwareWizard")
      .Do([&](qwl::Window& w) {
        watch.emplace(dynamic_cast<CUpdateFirmwareWizard&>(w).InstallationPage());
        EXPECT_EQ(w.GetWindowText(), L"Select Target") << "the wizard is titled by its page";
        Next(w);  // the receiver found and opened
        ASSERT_EQ(Sheet(w).GetActiveIndex(), 1) << "the information page";
        EXPECT_EQ(w.GetWindowText(), L"Information");
        Next(w);
        ASSERT_EQ(Sheet(w).GetActiveIndex(), 2) << "the port settings page";
        Next(w);
        ASSERT_EQ(Sheet(w).GetActiveIndex(), 3) << "the files page";
        SetFile(w, IDC_FW_FILE1, folder.wide("rcv-5.1.ldp"));
        time.emplace(rig.clock.clock(), Stalled());
        Next(w);
      })
      .EndsByItself();
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"The receiver is updating its firmware.");
  EXPECT_EQ(run_UpdateFirmwareWizard(rig.port, nullptr, zqv::DEV_NULL, nullptr), 4);
  time.reset();
  // The receiver's loader reports its start, the copy, the restart and the end; the page shows the
  // stage it finds when a notice comes, so a stage the loader has already left is passed over
  // (over the fast pty even the copy may be), but the texts come in this order and the last is
  // the end's.
  const std::vector<std::wstring> stages = {L"Capturing the Device", L"Uploading Flash Image",
                                            L"Update is being initiated", L"Done"};
  const auto texts = watch->Texts();
  auto next = stages.begin();
  for (const std::wstring& text : texts) {
    next = std::find(next, stages.end(), text);
    ASSERT_NE(next, stages.end()) << "out of order or unknown: " << ::testing::PrintToString(texts);
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), stages.back());
  watch.reset();
  const std::wstring id = corvel::zqv::UnquoteValue(rig.sim.GetValue(L"/par/rcv/id").value_or(L""));
  ASSERT_FALSE(id.empty());
  const auto log = ferrox::test::Commands(rig.sim);
  EXPECT_NE(std::find(log.begin(), log.end(), L"fld," + id + L",\"/log/rcv-5.1.ldp\""), log.end())
      << "installed for the receiver's id: " << ::testing::PrintToString(log);
  const auto stored = rig.sim.Files().Read(L"/log/rcv-5.1.ldp");
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(std::equal(stored->begin(), stored->end(), bytes.begin(), bytes.end())) << "byte-exact";
  const auto installs = rig.sim.Boot().Installs();
  ASSERT_EQ(installs.size(), 1u);
  EXPECT_EQ(installs[0].file, L"/log/rcv-5.1.ldp");
  EXPECT_FALSE(installs[0].selector.empty()) << "installed for the receiver's id";
  ASSERT_FALSE(env.boxes().Boxes().empty());
  EXPECT_EQ(env.boxes().Boxes().back().style & 0xF0u, pellard::MB_ICONEXCLAMATION);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(FirmwareWizard, TheFilesPageRefusesWhatCannotBeLoadedAndRemembersWhatWasAccepted) {
  ASSERT_TRUE(ferrox::test::WriteWhole(folder / "empty.ldp", ""));
  ASSERT_TRUE(ferrox::test::WriteWhole(folder / "notes.txt", "text"));
  ASSERT_TRUE(ferrox::test::WriteWhole(folder / "good.ldr", "RAM"));
  struct Case {
    std::string file;  // empty: no file at all
    const wchar_t* box;
  };
  Direct();
  const Case cases[] = {
      {"", L"File not found."},
      {"missing.ldr", L"File not found."},
      {"empty.ldp", L"The file is empty"},
      {"notes.txt", L"not of a kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OnFilesPage(
        SerialUpdateDual,
        [&](CUpdateFirmwareWizard& wizard, qwl::Window& page) {
          page.GetDlgItem(IDC_FW_FILE1)->SetWindowText(c.file.empty() ? pellard::ustring() : folder.wide(c.file));
          Next(*page.GetParent());
          EXPECT_EQ(wizard.GetActiveIndex(), kFilesPage) << "the page stays";
          EXPECT_TRUE(wizard.Data().strFile1Path.empty());
        },
        {c.box});
  }
  // A good RAM image with the second box left empty passes; the paths come back for this format.
  OnFilesPage(SerialUpdateDual, [&](CUpdateFirmwareWizard& wizard, qwl::Window& page) {
    EXPECT_EQ(FindControl(page, IDC_FW_FILE1_LABEL)->GetWindowText(), L"Firmware RAM Image:");
    EXPECT_EQ(FindControl(page, IDC_FW_FILE2_LABEL)->GetWindowText(), L"Firmware Flash Image:");
    FindControl(page, IDC_FW_FILE1)->SetWindowText(folder.wide("good.ldr"));
    FindControl(page, IDC_FW_FILE2)->SetWindowText(L"");
    wizard.Data().strFile2Path = L"stale";
    dynamic_cast<CUpdateFirmware_SelectFilesPP&>(page).OnWizardNext();
    EXPECT_EQ(wizard.Data().strFile1Path, folder.wide("good.ldr"));
    EXPECT_EQ(wizard.Data().strFile2Path, L"") << "the empty second box is stored empty";
  });
  OnFilesPage(SerialUpdateDual, [&](CUpdateFirmwareWizard&, qwl::Window& page) {
    EXPECT_EQ(FindControl(page, IDC_FW_FILE1)->GetWindowText(), folder.wide("good.ldr"))
        << "the accepted path is shown again for the same target and format";
  });
  OnFilesPage(SerialUpdateSingle, [&](CUpdateFirmwareWizard&, qwl::Window& page) {
    EXPECT_EQ(FindControl(page, IDC_FW_FILE1)->GetWindowText(), L"") << "another format has paths of its own";
  });
}

TEST_F(FirmwareWizard, TheFirstFileIsLabelledByFormat) {
  struct Case {
    std::int32_t format;
    const wchar_t* label;
  };
  Direct();
  for (const Case& c : {Case{SerialUpdateSingle, L"Firmware RAM Image:"}, Case{ImuLdr, L"Firmware Flash Image:"},
                        Case{LDP_TFI, L"Firmware Flash Image:"}}) {
    OnFilesPage(c.format, [&](CUpdateFirmwareWizard&, qwl::Window& page) {
      EXPECT_EQ(FindControl(page, IDC_FW_FILE1_LABEL)->GetWindowText(), c.label) << c.format;
      EXPECT_FALSE(FindControl(page, IDC_FW_FILE2)->IsWindowVisible());
    });
  }
}

// A Soren2 radio takes ".ldr" images when its hardware version says "SORENII" or is not known, the
// older ".xmd" otherwise; the browser offers that kind first.
TEST_F(FirmwareWizard, ASoren2RadioIsOfferedTheImageKindOfItsHardware) {
  struct Case {
    const wchar_t* hardware;  // null: the radio does not tell
    const wchar_t* ext;
    const wchar_t* filter;
  };
  Direct();
  for (const Case& c : {Case{L"SORENII-R2", L".ldr", L"LDR Files (*.ldr)|*.ldr|All Files (*.*)|*.*||"},
                        Case{L"SOREN-R1", L".xmd", L"XMD Files (*.xmd)|*.xmd|All Files (*.*)|*.*||"},
                        Case{nullptr, L".ldr", L"LDR Files (*.ldr)|*.ldr|All Files (*.*)|*.*||"}}) {
    SCOPED_TRACE(c.hardware ? pellard::ustring(c.hardware).toUtf8() : std::string("no hardware version"));
    const std::wstring info =
        c.hardware ? std::wstring(L"Id=\"Hardware Version\",vt=VT_BSTR,Value=\"") + c.hardware + L"\";" : L"";
    auto modem = std::make_shared<ferrox::test::ScriptedModem>(L"Orvanta", L"Soren2", rig.port, nullptr,
                                                               corvelui::testing::Description(info.c_str(), L""));
    env.files().requests.clear();
    OnFilesPage(
        Native,
        [&](CUpdateFirmwareWizard&, qwl::Window& page) {
          qwl::Window* browse = FindControl(page, IDC_FW_BROWSE1);
          ASSERT_NE(browse, nullptr);
          page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_FW_BROWSE1, qwl::BN_CLICKED),
                           reinterpret_cast<qwl::LPARAM>(browse->GetSafeHwnd()));
        },
        {}, modem);
    ASSERT_EQ(env.files().requests.size(), 1u);
    EXPECT_EQ(env.files().requests[0].defaultExt, c.ext);
    EXPECT_EQ(env.files().requests[0].filter, c.filter);
  }
}

TEST_F(FirmwareWizard, CancelWithoutALoadClosesAtOnceAndAClosedPortLeavesItOpen) {
  Direct();
  ModalScript script(env.boxes());
  script.OnDialog("CUpdateFirmwareWizard")
      .Do([&](qwl::Window& w) {
        w.SendMessage(CUpdateFirmwareWizard::WM_RECEIVER_CLOSED, 0, 0);
        EXPECT_EQ(Sheet(w).GetModalResult(), -1) << "port event 8 changes nothing";
        w.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
      })
      .EndsByItself();
  EXPECT_EQ(run_UpdateFirmwareWizard(rig.port, nullptr, zqv::DEV_NULL, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "no question without a load";

  ModalScript failed(env.boxes());
  failed.OnDialog("CUpdateFirmwareWizard")
      .Do([&](qwl::Window& w) { w.SendMessage(CUpdateFirmwareWizard::WM_RECEIVER_ERROR, 0, 0); })
      .EndsByItself();
  EXPECT_EQ(run_UpdateFirmwareWizard(rig.port, nullptr, zqv::DEV_NULL, nullptr), 3) << "a failed port ends it";
}

}  // namespace
}  // namespace tessanlib::testing
