// The event input and external frequency pages on the simulated receiver over a pty, their
// workers polling on the manual clock: the lock status after every read, also with the input
// off; the frequency status posted only when it changed; an unreadable answer that leaves the
// text; "Repeat Synchronization" at once; the parts of the frequency page and what OK writes.
#include <QLineEdit>

#include "timing_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::sensors;

// The poll commands handed to NextPoll together with the page's poll period.
constexpr wchar_t kLockedPoll[] = L"print,dev/event/a/locked";
constexpr wchar_t kStatusPoll[] = L"print,frq/stat";

class LivePages : public TimingSheetTest {
 protected:
  // The text's selection survives only while nothing sets the edit's text.
  static QLineEdit* SelectAll(qwl::Window& page, int id) {
    // The cast gives null when the control's widget is not a line edit, so callers check the
    // result before using it.
    auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(id)->GetWidget());
    if (edit) edit->selectAll();
    return edit;
  }
};

TEST_F(LivePages, TheLockStatusFollowsEveryPollAlsoWithTheInputOff) {
  RunPage<CEventPP>(false, [&](CEventPP& page) {
    EXPECT_EQ(page.GetCaption(), L"Event A");
    EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_EVENT_STATUS) == L"Off"; }));
    EXPECT_TRUE(Enabled(page, IDC_EVENT_REPEAT));
    // The input was on, so this click turns it off. The controls go grey, but the polls below must
    // still reach the status text.
    Click(page, IDC_ENABLE);
    EXPECT_FALSE(Enabled(page, IDC_EVENT_STATUS));
    EXPECT_FALSE(Enabled(page, IDC_EVENT_REPEAT));
    EXPECT_FALSE(Enabled(page, IDC_LIST1));
    // The value changes in the simulator behind the page's back, so only a poll can bring "On"
    // into the text.
    rig.sim.SetValue(L"/par/dev/event/a/locked", L"on");
    NextPoll(kLockedPoll, CEventPP::kPollPeriodMs);
    EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_EVENT_STATUS) == L"On"; }));
    // A reply that is neither on nor off, and an error, leave the status as it was.
    rig.sim.SetValue(L"/par/dev/event/a/locked", L"maybe");
    NextPoll(kLockedPoll, CEventPP::kPollPeriodMs);
    Set(L"dev/event/a/locked", Answer::Error());
    NextPoll(kLockedPoll, CEventPP::kPollPeriodMs);
    // Delivers any update the two bad answers might have posted, so that a wrong text would show
    // before the check.
    qwl::MessageQueue::DispatchPending();
    EXPECT_EQ(page.GetDlgItemText(IDC_EVENT_STATUS), L"On");
  });
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "poll errors are swallowed";
}

// The status label and the repeat button follow the synchronization box, while the tied box stays
// enabled.
TEST_F(LivePages, ClearingSynchronizationDisablesTheStatusAndTheButton) {
  RunPage<CEventPP>(false, [&](CEventPP& page) {
    EXPECT_TRUE(Checked(page, IDC_EVENT_SYNC));
    Click(page, IDC_EVENT_SYNC);
    EXPECT_FALSE(Enabled(page, IDC_EVENT_REPEAT));
    EXPECT_FALSE(Enabled(page, IDC_EVENT_STATUS_LABEL));
    EXPECT_TRUE(Enabled(page, IDC_TIED));
  });
}

TEST_F(LivePages, RepeatSynchronizationSendsAtOnceWhateverTheBoxSays) {
  // Set before the page opens, so the synchronization box starts cleared and the click below turns
  // it on.
  Set(L"dev/event/a/lock", L"off");
  RunPage<CEventPP>(false, [&](CEventPP& page) {
    // Two clicks bring the input back to on, leaving the page as it was but with its enabling code
    // run twice.
    Click(page, IDC_ENABLE);
    Click(page, IDC_ENABLE);
    Click(page, IDC_EVENT_SYNC);  // on in the dialog, not yet applied
    Click(page, IDC_EVENT_REPEAT);
    // The single write comes from the button; the clicks on the boxes sent nothing. The writes are
    // taken here, so the check after the page has closed sees only what Cancel would add.
    EXPECT_EQ(TakeWrites(), std::vector<std::wstring>{L"set,dev/event/a/lock,on"});
  });
  EXPECT_EQ(TakeWrites(), std::vector<std::wstring>{}) << "Cancel writes nothing";
}

TEST_F(LivePages, OkWritesTheEventSettingsInOrder) {
  RunPage<CEventPP>(true, [&](CEventPP& page) {
    EXPECT_EQ(Selected(page, IDC_LIST1), L"Fall");
    EXPECT_EQ(Selected(page, IDC_LIST2), L"UTC (SU)");
    Pick(page, IDC_LIST1, L"Rise");
    Click(page, IDC_TIED);
  });
  // Settings that were not touched, such as the input and the time scale, are written too. The
  // vector comparison fixes the order as well as the contents.
  EXPECT_EQ(WritesTo({L"dev/event/"}), (std::vector<std::wstring>{L"set,dev/event/a/in,on", L"set,dev/event/a/tied,on",
                                                 L"set,dev/event/a/lock,on", L"set,dev/event/a/edge,rise",
                                                 L"set,dev/event/a/time,utcsu"}));
}

TEST_F(LivePages, TheFrequencyStatusIsPostedOnlyWhenItChanges) {
  RunPage<CFrqPP>(false, [&](CFrqPP& page) {
    // Both first values must have arrived before the texts are selected, or their arrival would
    // clear the selection and look like a repeated post.
    EXPECT_TRUE(RunUntil([&] {
      return page.GetDlgItemText(IDC_FRQ_STATUS) == L"Wait" && page.GetDlgItemText(IDC_FRQ_AMPLITUDE) == L"Low";
    }));
    QLineEdit* status = SelectAll(page, IDC_FRQ_STATUS);
    QLineEdit* amplitude = SelectAll(page, IDC_FRQ_AMPLITUDE);
    ASSERT_TRUE(status && amplitude);
    NextPoll(kStatusPoll, CFrqPP::kPollPeriodMs);
    NextPoll(kStatusPoll, CFrqPP::kPollPeriodMs);
    // Waits until the queue has drained, so an update posted by either poll would already have
    // reset the text and lost the selection.
    ASSERT_TRUE(RunUntil([&] { return qwl::MessageQueue::Pending().empty(); }));
    EXPECT_TRUE(status->hasSelectedText()) << "same values post nothing";
    EXPECT_TRUE(amplitude->hasSelectedText());

    // Only the lock status changes, so the amplitude's selection must outlive the same poll.
    rig.sim.SetValue(L"/par/frq/stat", L"locked");
    NextPoll(kStatusPoll, CFrqPP::kPollPeriodMs);
    EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_FRQ_STATUS) == L"Locked"; }));
    EXPECT_TRUE(amplitude->hasSelectedText()) << "only the value that changed";

    // An unknown word is not shown and does not blank the field; the last readable status stays.
    rig.sim.SetValue(L"/par/frq/stat", L"lost");  // outside the enum
    NextPoll(kStatusPoll, CFrqPP::kPollPeriodMs);
    NextPoll(kStatusPoll, CFrqPP::kPollPeriodMs);
    qwl::MessageQueue::DispatchPending();
    EXPECT_EQ(page.GetDlgItemText(IDC_FRQ_STATUS), L"Locked");
  });
}

TEST_F(LivePages, AnInternalSourceDisablesTheParametersAndOkWritesTheSourceAlone) {
  RunPage<CFrqPP>(true, [&](CFrqPP& page) {
    EXPECT_EQ(Entries(page, IDC_FRQ_SOURCE), (std::vector<std::wstring>{L"Off", L"Internal", L"External", L"Auto"}));
    EXPECT_EQ(Selected(page, IDC_FRQ_SOURCE), L"External");
    EXPECT_EQ(Entries(page, IDC_FRQ_OSC),
              (std::vector<std::wstring>{L"Off", L"Frq. Locked", L"Frq. and Time Locked"}));
    EXPECT_TRUE(Enabled(page, IDC_FRQ_FREQUENCY));
    Pick(page, IDC_FRQ_SOURCE, L"Internal");
    for (const qwl::UINT id : {IDC_FRQ_PARAMS_GROUP, IDC_FRQ_FREQUENCY, IDC_FRQ_STATUS, IDC_FRQ_AMPLITUDE}) {
      EXPECT_FALSE(Enabled(page, int(id))) << id;
    }
    // 99 lies outside the accepted range of 5 to 20, yet OK must pass and close the sheet.
    page.SetDlgItemText(IDC_FRQ_FREQUENCY, L"99");  // not checked for an internal source
  });
  EXPECT_FALSE(pageStayed);
  // The frequency, frq/ext, is not among the writes, but the oscillator mode goes out whichever
  // source is chosen.
  EXPECT_EQ(WritesTo({L"frq/", L"osc/"}), (std::vector<std::wstring>{L"set,frq/input,int", L"set,osc/mode,locked"}));
}

TEST_F(LivePages, AnExternalSourceTakesAFrequencyOfFiveToTwentyMegahertz) {
  // 4 and 21 lie one step outside the range, and 20 shows that the upper limit itself is accepted.
  for (const auto& [text, refused] : {std::pair{L"4", true}, std::pair{L"21", true}, std::pair{L"20", false}}) {
    SCOPED_TRACE(pellard::ustring(text).toUtf8());
    // The last argument lists the message boxes the run must produce: the range text for a refused
    // value, none otherwise.
    RunPage<CFrqPP>(
        true, [&](CFrqPP& page) { page.SetDlgItemText(IDC_FRQ_FREQUENCY, text); },
        refused ? std::vector<std::wstring>{L"Please enter a whole number between 5 and 20."}
                : std::vector<std::wstring>{});
    EXPECT_EQ(pageStayed, refused);
    const auto writes = WritesTo({L"frq/", L"osc/"});
    if (!refused) {
      EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,frq/input,ext", L"set,frq/ext,20", L"set,osc/mode,locked"}));
    } else {
      // Not even the source is written, so the check has to come before the first write.
      EXPECT_TRUE(writes.empty());
    }
  }
}

TEST_F(LivePages, AnOscillatorWithoutFrequencyInputShowsOnlyItsPart) {
  // With the whole frq branch missing, the source list stays empty and disabled, while the
  // oscillator list still works and is the one setting OK writes.
  Set(L"frq", Answer::Missing());
  RunPage<CFrqPP>(true, [&](CFrqPP& page) {
    EXPECT_TRUE(Entries(page, IDC_FRQ_SOURCE).empty());
    EXPECT_FALSE(Enabled(page, IDC_FRQ_SOURCE));
    EXPECT_FALSE(Enabled(page, IDC_FRQ_FREQUENCY));
    EXPECT_TRUE(Enabled(page, IDC_FRQ_OSC));
    Pick(page, IDC_FRQ_OSC, L"Frq. and Time Locked");
  });
  EXPECT_EQ(WritesTo({L"frq/", L"osc/"}), std::vector<std::wstring>{L"set,osc/mode,tied"});
}

}  // namespace
}  // namespace tessanlib::testing
