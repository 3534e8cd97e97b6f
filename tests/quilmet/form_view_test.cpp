// The resizable form view as a child of a host window: its creation from the scaled template,
// and the switch from scrolling to laying the controls out at the first update.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "host.h"
#include "qwl/harness/fixtures.h"
#include "quilmet/ResizableFormView.h"

namespace quilmet::testing {
namespace {

constexpr qwl::UINT kForm = 5401;
constexpr int kEdit = 1301;
constexpr int kButton = 1302;

void AddFormTemplate() {
  // The static variable runs the lambda once per process, although SetUp calls this function for
  // each test; the template stays in the module and must not be added again.
  static const bool added = [] {
    qwl::DialogTemplate t;
    t.id = kForm;
    t.style = qwl::WS_CHILD;
    t.cx = 120;
    t.cy = 90;
    // These positions are in the template's own units and are scaled when the form is created, so
    // the tests measure the resulting sizes and do not reuse the numbers.
    t.controls = {qwl::tmpl::EditText(kEdit, 5, 5, 110, 12), qwl::tmpl::PushButton(L"Go", kButton, 80, 70, 35, 14)};
    qwl::testing::TestModule().AddTemplate(t);
    return true;
  }();
  (void)added;
}

class Form final : public CResizableFormView {
 public:
  // The four factors say how much of a change in the view's size goes to left, top, width and
  // height. The edit takes all of the change in width as its own width; the button moves by the
  // whole change in both directions.
  Form() : CResizableFormView(kForm) {
    AddControl(kEdit, 0, 0, 1, 0);
    AddControl(kButton, 1, 1, 0, 0);
  }
};

// The result is relative to the view's client area, so it does not change when the view itself
// moves. The control must exist, as the pointer is used unchecked.
qwl::RECT RectOf(qwl::Window& view, int id) {
  qwl::RECT r{};
  qwl::Window* c = view.GetDlgItem(id);
  c->GetWindowRect(&r);
  view.ScreenToClient(&r);
  return r;
}

class FormViewTest : public ::testing::Test {
 protected:
  void SetUp() override { AddFormTemplate(); }
  qwl::testing::WindowTestEnv env;
  ControlHost host{400, 400};
  // Declared after the host, so the view is destroyed before its parent window.
  Form view;
};

TEST_F(FormViewTest, StyleZeroMakesAVisibleBorderedChildShownAtOnce) {
  ASSERT_TRUE(view.Create(nullptr, nullptr, 0, qwl::RECT{0, 0, 300, 250}, &host.window(), 7, nullptr));
  EXPECT_EQ(view.GetStyle() & (qwl::WS_CHILD | qwl::WS_BORDER), qwl::WS_CHILD | qwl::WS_BORDER);
  EXPECT_TRUE(view.IsWindowVisible());
  EXPECT_EQ(view.GetDlgCtrlID(), 7);
  EXPECT_EQ(view.GetWidget()->parentWidget(), host.widget());
  EXPECT_GT(view.GetTotalSize().cx, 0) << "scrolls over the template's size until the first update";
}

TEST_F(FormViewTest, AfterTheFirstUpdateControlsFollowTheirRulesAndNothingScrolls) {
  ASSERT_TRUE(view.Create(nullptr, nullptr, 0, qwl::RECT{0, 0, 300, 250}, &host.window(), 1, nullptr));
  // Until the first update the total size is the scaled size of the form. It is saved now because
  // the update sets it to zero.
  const qwl::SIZE form = view.GetTotalSize();
  const qwl::RECT edit0 = RectOf(view, kEdit), button0 = RectOf(view, kButton);
  view.MoveWindow(0, 0, form.cx - 20, form.cy - 10);
  EXPECT_EQ(RectOf(view, kEdit).right, edit0.right) << "no layout before the first update";
  EXPECT_EQ(RectOf(view, kButton).left, button0.left);

  // The view goes back to the form's full size before the first update, so the later changes of 20
  // and 10 are measured from edit0 and button0.
  view.MoveWindow(0, 0, form.cx, form.cy);
  view.OnInitialUpdate();
  // A total size of zero leaves nothing to scroll over; from here on the controls are laid out
  // instead.
  EXPECT_EQ(view.GetTotalSize().cx, 0);
  EXPECT_EQ(view.GetTotalSize().cy, 0);
  view.MoveWindow(0, 0, form.cx - 20, form.cy - 10);
  const qwl::RECT edit = RectOf(view, kEdit), button = RectOf(view, kButton);
  EXPECT_EQ(edit.left, edit0.left);
  EXPECT_EQ(edit.right, edit0.right - 20) << "grows with the width";
  EXPECT_EQ(button.left, button0.left - 20) << "moves with the width";
  EXPECT_EQ(button.top, button0.top - 10) << "and with the height";
  for (const QScrollBar* bar : view.GetWidget()->findChildren<QScrollBar*>())
    EXPECT_FALSE(bar->isVisible()) << "a frame smaller than the form shows no scroll bars";
  ControlHost::Grab(view, QStringLiteral("form_view_small"));
}

}  // namespace
}  // namespace quilmet::testing
