// The AIM page and dialog of a port's settings sheet: the routing table's rows, an entry edited in
// the dialog (its mode, destination, identifier with its character, skip), OK writing only what
// changed, a malformed table refused, and a read-only port left alone.
#include "ports_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ports;
using qwl::testing::ModalScript;
using qwl::testing::PickCombo;

class PortsAimPage : public PortsTest {
 protected:
  static std::wstring Row(CReceiverPortAIM_PP& page, int row) {
    std::wstring text;
    for (int c = 0; c < page.List().GetColumnCount(); ++c) {
      if (c) text += L"|";
      text += page.List().GetItemText(row, c);
    }
    return text;
  }
  // Selects the row of the stream and activates it, as a double tap does.
  static void Open(CReceiverPortAIM_PP& page, int row) {
    page.List().SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
    page.SendMessage(qwl::WM_COMMAND, ID_AIM_EDIT, 0);
  }
  static int IndexOf(qwl::Window& dialog, qwl::UINT id, const std::wstring& text) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(int(id)));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
      if (combo->GetLBText(i) == text) return i;
    }
    ADD_FAILURE() << "no item " << pellard::ustring(text).toUtf8();
    return -1;
  }
  // Runs the AIM page of serial A: the dialog on the row works as edit says, then OK on it.
  void EditRow(int row, const std::function<void(qwl::Window&)>& edit, const std::vector<std::wstring>& boxes = {},
               bool dialogStays = false) {
    RunPage<CReceiverPortAIM_PP>(
        corvel::zqv::DEV_SER_A, false, [&](CReceiverPortAIM_PP& page) { Open(page, row); }, {},
        [&](ModalScript& script) {
          auto& step = script.OnDialog("CAIM_Dlg").Do(edit).Command(qwl::IDOK);
          for (const auto& box : boxes) script.OnMessageBox(qwl::IDOK, box);
          if (dialogStays) {
            step.Do([](qwl::Window& w) {
              EXPECT_TRUE(StillRunning(w)) << "the refused value keeps the dialog";
              qwl::testing::EndModalWindow(w, qwl::IDCANCEL);
            });
          }
          return boxes.size();
        });
    // The dialog's destinations: the ports the receiver outputs to.
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), L"list,/par/out");
    writes.erase(writes.begin());
  }
};

TEST_F(PortsAimPage, RowsShowEachStreamsRoute) {
  Set(L"dev/ser/a/wyn/5/mode", L"nsecho");
  Set(L"dev/ser/a/wyn/5/id", L"32");
  Set(L"dev/ser/a/wyn/5/skip", L"n");
  Set(L"dev/ser/a/wyn/5/port", L"\"/dev/usb/a\"");
  RunPage<CReceiverPortAIM_PP>(corvel::zqv::DEV_SER_A, false, [&](CReceiverPortAIM_PP& page) {
    ASSERT_EQ(page.List().GetItemCount(), 3);
    EXPECT_EQ(Row(page, 0), L"1|RTCM 3.x|65 'A'|Yes|This");
    EXPECT_EQ(Row(page, 1), L"3|Command|-1 (Any value)|No|Serial B");
    EXPECT_EQ(Row(page, 2), L"5|NS Echo|32|No|dev/usb/a");
  });
  // Nothing changed: nothing written.
  EXPECT_TRUE(writes.empty());
}

TEST_F(PortsAimPage, OnlyTheChangedSkipIsWritten) {
  EditRow(1, [](qwl::Window& dialog) { dialog.CheckDlgButton(int(IDC_AIM_SKIP), 1); });
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,dev/ser/a/wyn/3/skip,y"}));
}

struct DestinationCase {
  const char* name;
  int row;
  const wchar_t* choice;
  std::wstring command;
};

const DestinationCase kDestinations[] = {
    {"This", 1, L"This", L"set,dev/ser/a/wyn/3/port,\"\""},
    {"SerialB", 0, L"Serial B", L"set,dev/ser/a/wyn/1/port,\"/dev/ser/b\""},
};

class PortsAimDestination : public PortsAimPage, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(PortsAimDestination, TheDestinationIsWrittenAsItsQuotedPath) {
  const DestinationCase& c = GetParam();
  EditRow(c.row, [&](qwl::Window& dialog) {
    auto* ports = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(int(IDC_AIM_PORT)));
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(ports->GetLBText(0), L"This");
    EXPECT_EQ(ports->GetLBText(1), L"Current");
    PickCombo(dialog, int(IDC_AIM_PORT), IndexOf(dialog, IDC_AIM_PORT, c.choice));
  });
  EXPECT_EQ(writes, (std::vector<std::wstring>{c.command}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsAimDestination, ::testing::ValuesIn(kDestinations),
                         [](const auto& info) { return std::string(info.param.name); });

struct IdCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* ascii;
  bool accepted;
  std::vector<std::wstring> writes;
};

// Stream 1 has 65: typing it again changes nothing.
const IdCase kIds[] = {
    {"Letter", L"65", L"A", true, {}},
    {"Space", L"32", L"Non-printable character", true, {L"set,dev/ser/a/wyn/1/id,32"}},
    {"Any", L"-1", L"Any value", true, {L"set,dev/ser/a/wyn/1/id,-1"}},
    {"TooLarge", L"300", L"Non-printable character", false, {}},
    {"NoNumber", L"x", L"Non-printable character", false, {}},
};

class PortsAimId : public PortsAimPage, public ::testing::WithParamInterface<IdCase> {};

TEST_P(PortsAimId, TheIdentifierShowsItsCharacterAndOnlyMinus1To255IsTaken) {
  const IdCase& c = GetParam();
  EditRow(
      0,
      [&](qwl::Window& dialog) {
        dialog.SetDlgItemText(int(IDC_AIM_ID), c.text);
        EXPECT_EQ(dialog.GetDlgItemText(int(IDC_AIM_ASCII)), c.ascii);
      },
      c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""}, !c.accepted);
  EXPECT_EQ(writes, c.writes);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsAimId, ::testing::ValuesIn(kIds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsAimPage, AMalformedTableIsReportedAndNothingWritten) {
  Set(L"dev/ser/a/wyn/3/skip", Answer::Missing());
  CUniversalPortPS sheet(rig.receiver, nullptr, PageIndex<CReceiverPortAIM_PP>(corvel::zqv::DEV_SER_A),
                         corvel::zqv::DEV_SER_A, false);
  ModalScript script(env.boxes());
  // The page reads as the sheet opens on it, and ends it before it runs.
  script.OnMessageBox(qwl::IDOK, L"ReceiverPortAIM_PP, line 128");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  for (const auto& w : Sent()) EXPECT_NE(w.rfind(L"set,", 0), 0u) << pellard::ustring(w).toUtf8();
}

TEST_F(PortsAimPage, AReadOnlyPortHasNoEditAndWritesNothing) {
  RunPage<CReceiverPortAIM_PP>(corvel::zqv::DEV_SER_A, true, [&](CReceiverPortAIM_PP& page) {
    ASSERT_EQ(page.List().GetItemCount(), 2);
    // Activating a row opens nothing (a dialog would fail the script).
    Open(page, 0);
    page.List().SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
    struct Recorded : qwl::CCmdUI {
      int enabled = -1;
      void Enable(qwl::BOOL on) override { enabled = on ? 1 : 0; }
    } ui;
    ui.m_nID = ID_AIM_EDIT;
    page.OnCmdMsg(ID_AIM_EDIT, qwl::CN_UPDATE_COMMAND_UI, &ui);
    EXPECT_EQ(ui.enabled, 0) << "Edit is disabled";
  });
  EXPECT_TRUE(writes.empty());
}

}  // namespace
}  // namespace tessanlib::testing
