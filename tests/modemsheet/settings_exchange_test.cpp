// The settings exchange window against the scripted modem: a read that completes replaces the
// caller's set with the bar at 100, Cancel in the middle of a read leaves the set as it was with
// no message and lets the next read run, a failure is reported once, and a write sends the set.
#include <gtest/gtest.h>

#include <memory>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/progress.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "support/scripted_modem.h"
#include "tessanlib/modems/ModemResources.h"
#include "tessanlib/modems/ModemSettingsXchgDlg.h"

namespace {

using qwl::testing::ModalScript;
using tessanlib::modems::IDC_XCHG_PROGRESS;
using tessanlib::modems::IDC_XCHG_TEXT;

// Sets built here differ in one value: the caller starts with channel 1 and the modem holds 9, so
// a set that was taken or kept by mistake is easy to tell.
std::shared_ptr<corvel::IPropertySet> SetWithChannel(int channel) {
  auto set = std::make_shared<corvel::CPropertySet>();
  set->Add(std::make_shared<corvel::CProperty>(L"Channel", 0, pellard::VT_I4, 0, 0, pellard::Variant(channel)));
  return set;
}

class ModemSettingsExchange : public ::testing::Test {
 protected:
  // Declared before the script, which is built from its message boxes; members are initialised in
  // declaration order.
  qwl::testing::WindowTestEnv env;
  ModalScript script{env.boxes()};
  std::shared_ptr<ferrox::test::ScriptedModem> scripted =
      std::make_shared<ferrox::test::ScriptedModem>(L"Radiant", L"RX-450");
  // The same modem seen through its interface. The dialog takes the address of a pointer of this
  // exact type, while the tests steer and inspect the object through scripted.
  std::shared_ptr<corvel::IModem> modem = scripted;
  std::shared_ptr<corvel::IPropertySet> callerSet = SetWithChannel(1);

  void SetUp() override { scripted->parameters = SetWithChannel(9); }

  // Passes the addresses of both pointers, so a read can put another set into callerSet itself.
  // The tests therefore compare pointers as well as contents.
  qwl::INT_PTR Run(bool write) {
    CModemSettingsXchgDlg dlg(nullptr, &modem, &callerSet, write);
    return dlg.DoModal();
  }
};

TEST_F(ModemSettingsExchange, ACompletedReadReplacesTheCallersSetWithTheBarAtTheEnd) {
  // This copy also keeps the old set alive, so a new set can't land at the same address and make
  // the later inequality check meaningless.
  const auto before = callerSet;
  int lastPos = -1;
  pellard::ustring text;
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself().Do([&](qwl::Window& dlg) {
    text = qwl::testing::FindControl(dlg, IDC_XCHG_TEXT)->GetWindowText();
    auto* bar = static_cast<qwl::ProgressCtrl*>(qwl::testing::FindControl(dlg, IDC_XCHG_PROGRESS));
    // The window ends by itself, perhaps between two polls, so the wait also stops once it is
    // gone. Starting lastPos at -1 keeps an unpolled bar from looking like a finished one.
    EXPECT_TRUE(qwl::testing::RunUntil([&] {
      lastPos = bar->GetPos();
      return !dlg.IsWindow() || lastPos == 100;
    }));
  });
  EXPECT_EQ(Run(false), qwl::IDOK);
  EXPECT_EQ(text, L"Reading Modem Settings...");
  EXPECT_EQ(lastPos, 100);
  // Compares pointers: after the read the caller shares the set the modem holds, rather than an
  // equal copy.
  EXPECT_EQ(callerSet, scripted->parameters);
  EXPECT_NE(callerSet, before);
  EXPECT_EQ(scripted->reads.load(), 1);
  EXPECT_EQ(scripted->Subscribers(), 0u) << "the progress notice is removed";
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ModemSettingsExchange, CancelDuringAReadKeepsTheSetShowsNothingAndTheNextReadRuns) {
  scripted->readBlocks = true;
  const auto before = callerSet;
  script.OnDialog("CModemSettingsXchgDlg").Do([&](qwl::Window&) {
    // Cancel is clicked after the read reports that it waits; an earlier click could come before
    // there was a read to cancel. A failed ASSERT leaves just this lambda, not the test.
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return scripted->waitingForCancel.load(); }));
  }).Click(qwl::IDCANCEL).EndsByItself();
  EXPECT_EQ(Run(false), qwl::IDCANCEL);
  EXPECT_EQ(callerSet, before);
  // The streamed text is evaluated when the check fails, so front() isn't called on an empty list.
  EXPECT_TRUE(env.boxes().Boxes().empty()) << env.boxes().Boxes().front().text.toUtf8();
  EXPECT_FALSE(scripted->waitingForCancel.load()) << "the worker was joined";
  EXPECT_FALSE(scripted->cancelled) << "the cancel was reset for the next operation";

  // The same modem object runs again, so a cancel left over from the first read would spoil this
  // one.
  scripted->readBlocks = false;
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  EXPECT_EQ(Run(false), qwl::IDOK);
  EXPECT_EQ(callerSet, scripted->parameters);
}

TEST_F(ModemSettingsExchange, EndingTheWindowWhileAReadWaitsCancelsItAndJoinsTheWorker) {
  scripted->readBlocks = true;
  const auto before = callerSet;
  // Ended from outside (its owner going away), not by its Cancel button: the stop cancels.
  script.OnDialog("CModemSettingsXchgDlg").Do([&](qwl::Window&) {
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return scripted->waitingForCancel.load(); }));
  }).End(qwl::IDCANCEL);
  EXPECT_EQ(Run(false), qwl::IDCANCEL);
  EXPECT_FALSE(scripted->waitingForCancel.load()) << "the worker was joined before the window went";
  EXPECT_EQ(callerSet, before);
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_EQ(scripted->Subscribers(), 0u);
}

TEST_F(ModemSettingsExchange, AFailedReadIsReportedOnceAndKeepsTheSet) {
  scripted->exchangeError = 21;
  const auto before = callerSet;
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(Run(false), qwl::IDCANCEL);
  EXPECT_EQ(callerSet, before);
  // One box and no step left over: a second report would make the count 2, a missing one would
  // leave the message step unused.
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(ModemSettingsExchange, AWriteSendsTheCallersSetAndKeepsThePointer) {
  const auto before = callerSet;
  pellard::ustring text;
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself().Do([&](qwl::Window& dlg) {
    // Read while the window is open, because the control goes away with it.
    text = qwl::testing::FindControl(dlg, IDC_XCHG_TEXT)->GetWindowText();
  });
  EXPECT_EQ(Run(true), qwl::IDOK);
  EXPECT_EQ(text, L"Writing Modem Settings...");
  EXPECT_EQ(callerSet, before);
  ASSERT_EQ(scripted->written.size(), 1u);
  // The modem records what it was sent as text, so the comparison is with the text of the set, not
  // with its pointer.
  EXPECT_EQ(scripted->written[0], before->ToString());
  EXPECT_EQ(scripted->reads.load(), 0);
}

TEST_F(ModemSettingsExchange, NoModemIsReportedAndCancels) {
  // Empties the pointer the dialog is given; scripted still holds the modem object. No dialog step
  // is queued, just the message box.
  modem.reset();
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(Run(false), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

}  // namespace
