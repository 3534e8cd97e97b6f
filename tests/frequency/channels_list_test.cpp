// The frequency picker offscreen: the texts in their order, the chosen values in that order,
// a choice taken back, Cancel, and the caption's OK of an empty list.
#include <qwl/caption.h>
#include <qwl/listbox.h>

#include "frequency/editor_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace tessanlib::frequency::testing {
namespace {

using qwl::testing::ModalScript;

qwl::ListBox& BoxOf(qwl::Window& d) {
  return *dynamic_cast<qwl::ListBox*>(qwl::testing::FindControl(d, IDC_FREQUENCY_LIST));
}

// The result is also false when the dialog has no such caption, so a true is what proves that the
// control was found.
bool CaptionOk(qwl::Window& d) {
  auto* caption =
      dynamic_cast<pellard::CCaptionCtrl*>(qwl::testing::FindControl(d, pellard::CCaptionCtrl::kCaptionId));
  return caption && caption->IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK);
}

// Reads the rows by index, so the result has the order the user sees, not that of the offered
// values.
std::vector<pellard::ustring> Texts(qwl::Window& d) {
  std::vector<pellard::ustring> texts;
  qwl::ListBox& box = BoxOf(d);
  for (int i = 0; i < box.GetCount(); ++i) {
    pellard::ustring t;
    box.GetText(i, t);
    texts.push_back(t);
  }
  return texts;
}

class FrequencyChannelsList : public EditorTest {
 protected:
  ModalScript script{env.boxes()};
};

// The list shows 1000.25 before 450.5, as text order has it, "1" coming before "4". Equal values
// keep a row each. Rows are picked as 2, 0, 1, yet the values come back in row order, and they
// replace the 1.0 that chosen held before.
TEST_F(FrequencyChannelsList, ValuesAreListedAsTextAndReturnedInThatOrder) {
  const std::vector<double> offered{450.5, 1000.25, 450.5};
  std::vector<double> chosen{1.0};
  std::vector<pellard::ustring> texts;
  // Both start as the opposite of what is expected, so a step that did not run would fail the
  // test.
  bool okBefore = true, okAfter = false;
  script.OnDialog("CChannelsListDlg")
      .Do([&](qwl::Window& d) {
        texts = Texts(d);
        okBefore = CaptionOk(d);
      })
      .PickList(IDC_FREQUENCY_LIST, 2)
      .Do([&](qwl::Window& d) {
        okAfter = CaptionOk(d);
        BoxOf(d).SetSel(0, qwl::TRUE);
        BoxOf(d).SetSel(1, qwl::TRUE);
      })
      .Command(qwl::IDOK);
  EXPECT_EQ(run_ChannelsListDlg(nullptr, offered, chosen), qwl::IDOK);
  EXPECT_EQ(texts, (std::vector<pellard::ustring>{L"1000.25000", L"450.50000", L"450.50000"}));
  EXPECT_FALSE(okBefore);
  EXPECT_TRUE(okAfter);
  EXPECT_EQ(chosen, (std::vector<double>{1000.25, 450.5, 450.5}));
}

// The OK command goes straight to the dialog, not through the caption's button. With nothing
// selected it still ends with IDOK and empties chosen; Cancel leaves chosen alone even though row
// 0 was picked.
TEST_F(FrequencyChannelsList, AChoiceTakenBackReturnsNothingAndCancelLeavesTheResult) {
  const std::vector<double> offered{450.5, 1000.25};
  std::vector<double> chosen{1.0};
  script.OnDialog("CChannelsListDlg")
      .Do([](qwl::Window& d) { BoxOf(d).SetSel(1, qwl::TRUE); })
      .Do([](qwl::Window& d) { BoxOf(d).SetSel(1, qwl::FALSE); })
      .Command(qwl::IDOK);
  EXPECT_EQ(run_ChannelsListDlg(nullptr, offered, chosen), qwl::IDOK);
  EXPECT_TRUE(chosen.empty());
  chosen = {7.0};
  script.OnDialog("CChannelsListDlg").PickList(IDC_FREQUENCY_LIST, 0).End(qwl::IDCANCEL);
  EXPECT_EQ(run_ChannelsListDlg(nullptr, offered, chosen), qwl::IDCANCEL);
  EXPECT_EQ(chosen, std::vector<double>{7.0});
}

TEST_F(FrequencyChannelsList, AnEmptyListKeepsTheCaptionOkDisabled) {
  std::vector<double> chosen;
  // Starts true, so the test passes only if the step has read the caption.
  bool ok = true;
  script.OnDialog("CChannelsListDlg").Do([&](qwl::Window& d) { ok = CaptionOk(d); }).End(qwl::IDCANCEL);
  run_ChannelsListDlg(nullptr, {}, chosen);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace tessanlib::frequency::testing
