// The response window on the offscreen harness: appends keep every text as given, closing only
// destroys the window, and a window created again starts empty.
#include <gtest/gtest.h>

#include "qwl/window.h"
#include "tessanlib/modems/ModemResources.h"
#include "tessanlib/modems/SimpleTerminalDlg.h"

namespace {

using tessanlib::modems::IDC_TERMINAL_OUTPUT;
using tessanlib::modems::IDC_TERMINAL_STATUS;

// A missing control yields the marker text instead of an empty string, so the checks against L""
// below fail when the control is absent rather than pass by accident.
pellard::ustring TextOf(CSimpleTerminalDlg& dlg, qwl::UINT id) {
  qwl::Window* control = dlg.GetDlgItem(static_cast<int>(id));
  return control ? control->GetWindowText() : pellard::ustring(L"<no control>");
}

TEST(ModemTerminalWindow, TwoAppendsGiveBothTextsWithNothingBetween) {
  CSimpleTerminalDlg dlg;
  ASSERT_TRUE(dlg.CreateOver(nullptr));
  EXPECT_EQ(dlg.GetWindowText(), L"Terminal");
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_OUTPUT), L"");
  dlg.AppendText(L"OK");
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_OUTPUT), L"OK");
  // The line breaks belong to the appended text itself: "OK" followed by this must read back as
  // the plain concatenation, so a separator added by the window would fail the comparison.
  dlg.AppendText(L"\r\n+CSQ: 17,99\r\n");
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_OUTPUT), L"OK\r\n+CSQ: 17,99\r\n");
  // The empty append is checked through the next comparison, where "ERROR" has to follow the last
  // line break directly.
  dlg.AppendText(L"");
  dlg.AppendText(L"ERROR");
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_OUTPUT), L"OK\r\n+CSQ: 17,99\r\nERROR");
  dlg.SetStatusText(L"Done.");
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_STATUS), L"Done.");
}

TEST(ModemTerminalWindow, ClosingDestroysOnlyTheWindowAndANewOneStartsEmpty) {
  CSimpleTerminalDlg dlg;
  ASSERT_TRUE(dlg.CreateOver(nullptr));
  dlg.AppendText(L"first run");
  dlg.SetStatusText(L"Working");
  dlg.OnCancel();
  EXPECT_FALSE(dlg.IsWindow());

  // The same object is created a second time, so text kept in it from the first run would show up
  // in the two checks for empty controls.
  ASSERT_TRUE(dlg.CreateOver(nullptr));
  EXPECT_TRUE(dlg.IsWindow());
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_OUTPUT), L"");
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_STATUS), L"");
  dlg.AppendText(L"second run");
  EXPECT_EQ(TextOf(dlg, IDC_TERMINAL_OUTPUT), L"second run");
}

}  // namespace
