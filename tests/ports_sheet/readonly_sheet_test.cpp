// A port the receiver uses itself opens read-only: every page of its sheet shows the settings with
// each editing control disabled, and OK writes nothing.
#include "ports_fixture.h"
#include "tessanlib/ports/AIM_Dlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ports;
using qwl::testing::ModalScript;

// Opens the port sheet of one serial port page by page, with a last constructor argument of true
// that makes it read-only, and expects the listed controls to be disabled and OK to send nothing.
// The page index of a case both selects the page the sheet opens on and is compared with the page
// found active. A second test opens the same four pages with that argument false, then the AIM
// dialog, and cancels them all.
struct ReadOnlyCase {
  const char* name;
  qwl::UINT page;
  std::vector<qwl::UINT> controls;
};

// The Aim row lists no controls, so for that page the test checks the index and the absence of
// writes, not the enabling.
const ReadOnlyCase kReadOnly[] = {
    {"General", 0, {IDC_GEN_INPUT, IDC_GEN_OUTPUT, IDC_GEN_ELM, IDC_GEN_PERIOD, IDC_GEN_MESSAGES}},
    {"EchoDup", 1, {IDC_ECHO, IDC_DUP, IDC_ECHO_WRAP, IDC_ECHO_BUFFER, IDC_ECHO_OFF}},
    {"Aim", 2, {}},
    {"Serial", 3, {IDC_SER_RATE, IDC_SER_BITS, IDC_SER_STOPS, IDC_SER_PARITY, IDC_SER_RTSCTS}},
};

class PortsReadOnlySheet : public PortsTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PortsReadOnlySheet, EveryControlDisabledAndNothingWritten) {
  const ReadOnlyCase& c = GetParam();
  CUniversalPortPS sheet(rig.receiver, nullptr, c.page, corvel::zqv::DEV_SER_A, true);
  ModalScript script(env.boxes());
  script.OnDialog("CUniversalPortPS")
      .Do([&](qwl::Window&) {
        qwl::PropertyPage* page = sheet.GetActivePage();
        // A failed ASSERT leaves this lambda before the page is dereferenced, but the test body
        // goes on after DoModal.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet.GetPageIndex(page), int(c.page));
        for (const qwl::UINT id : c.controls) EXPECT_FALSE(Enabled(*page, id)) << id;
        // Discards what was sent while the sheet opened and read its settings, so that the check
        // after DoModal sees just what OK causes.
        Sent();
      })
      .Click(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsReadOnlySheet, ::testing::ValuesIn(kReadOnly),
                         [](const auto& info) { return std::string(info.param.name); });

// For people to look at (QWL_SCREENSHOT_DIR): each page of Serial A, and the AIM dialog.
TEST_F(PortsTest, EachPageOfSerialAAsTheUserSeesIt) {
  for (qwl::UINT index = 0; index < 4; ++index) {
    CUniversalPortPS sheet(rig.receiver, nullptr, index, corvel::zqv::DEV_SER_A, false);
    ModalScript script(env.boxes());
    script.OnDialog("CUniversalPortPS").End(qwl::IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  }
  corvel::zqv::AIM_Route route{corvel::zqv::AIMMode::rtcm3, 65, true, corvel::zqv::DEV_SER_B};
  CAIM_Dlg dialog(rig.receiver, nullptr, 1, &route);
  ModalScript script(env.boxes());
  script.OnDialog("CAIM_Dlg")
      .Do([](qwl::Window& w) { EXPECT_EQ(w.GetDlgItemText(int(IDC_AIM_ASCII)), L"A"); })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), qwl::IDCANCEL);
  EXPECT_TRUE(Sent().size() > 0);
}

}  // namespace
}  // namespace tessanlib::testing
