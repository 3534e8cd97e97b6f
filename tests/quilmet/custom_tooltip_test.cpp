// The custom tooltip: placement at the parent, kept on the screen, its time-out on the test's clock,
// following a moved parent, closing on a tap, never taking focus, and keeping its look when it has
// nothing new to show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include "host.h"
#include "quilmet/CustomToolTip.h"
#include "qwl/edit.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/input.h"
#include "qwl/messages.h"
#include "qwl/timers.h"

namespace quilmet::testing {
namespace {

using qwl::CRect;

// Each case feeds PlaceToolTip plain rectangles on a 240 by 320 screen, so the placement rules are
// checked without a window. The screen limit is applied last, after alignment and offset.
TEST(ToolTipPlacement, EdgesCentreAndScreen) {
  struct Case {
    const char* name;
    CRect parent;
    qwl::SIZE size;
    qwl::SIZE offset;
    qwl::UINT flags;
    qwl::POINT want;
  };
  const CRect screen(0, 0, 240, 320);
  // At the right and bottom the offset moves the tip inwards: 210 - 110 - 4 = 96 and 220 - 30 - 4
  // = 186. Elsewhere it is added: the centre gives (10 + 210) / 2 - 55 = 55, and 58 with an offset
  // of 3. A tip starting at 200 would end at 310, so it is pulled back to 240 - 110 = 130. When it
  // is too large to fit, the left or top edge wins: 100 - 300 = -200 becomes 0.
  const Case cases[] = {
      {"right bottom: 4 px inside the corner", {10, 20, 210, 220}, {110, 30}, {4, 4}, kToolTipRight | kToolTipBottom, {96, 186}},
      {"centred", {10, 20, 210, 220}, {110, 30}, {0, 0}, kToolTipCentreX | kToolTipCentreY, {55, 105}},
      {"centred with offset", {10, 20, 210, 220}, {110, 30}, {3, -2}, kToolTipCentreX | kToolTipCentreY, {58, 103}},
      {"left top with offset", {10, 20, 210, 220}, {110, 30}, {4, 6}, 0, {14, 26}},
      {"past the right edge ends at it", {200, 0, 300, 100}, {110, 30}, {0, 0}, 0, {130, 0}},
      {"past the bottom ends at it", {0, 300, 100, 400}, {110, 30}, {0, 0}, 0, {0, 290}},
      {"wider than the screen starts at its left", {0, 0, 100, 100}, {300, 30}, {0, 0}, kToolTipRight, {0, 0}},
      {"taller than the screen starts at its top", {0, 0, 100, 100}, {30, 400}, {0, 0}, kToolTipBottom, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qwl::POINT p = PlaceToolTip(c.parent, c.size, c.offset, c.flags, screen);
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
  }
}

// Content: a filled box of a size and colour; nothing when `show` is false.
class BoxTip : public CCustomToolTip {
 public:
  qwl::SIZE box{100, 20};
  QColor colour = QColor(0x00, 0x66, 0xCC);
  bool show = true;

 protected:
  // Returning false leaves `size` untouched, which is how a tip says it has nothing new to show.
  // The size given back is that of the content alone; the window adds 5 px on each side, so a box
  // of 100 by 20 makes a tip of 110 by 30.
  bool DrawContent(QPainter& dc, qwl::SIZE& size) override {
    if (!show) return false;
    dc.fillRect(0, 0, box.cx, box.cy, colour);
    dc.setPen(Qt::white);
    dc.drawText(QRect(0, 0, box.cx, box.cy), Qt::AlignCenter, QStringLiteral("Base 12 km"));
    size = box;
    return true;
  }
};

class ToolTipTest : public ::testing::Test {
 protected:
  // The edit takes the focus first, so a tip that stole it would be noticed. The tip itself is not
  // created here, because each test needs its own offset, time-out and flags.
  void SetUp() override {
    host.widget()->move(10, 20);
    host.Place(edit, L"EDIT", qwl::WS_TABSTOP, {5, 5, 100, 25}, 100);
    edit.SetFocus();
  }
  // The client rectangle is mapped to the screen so that it can be compared with TipRect, which is
  // in screen coordinates too.
  CRect ParentClientOnScreen() {
    CRect r;
    host.window().GetClientRect(&r);
    host.window().ClientToScreen(&r);
    return r;
  }
  // A paint as the screen would ask for it (offscreen pop-ups are painted when grabbed).
  void Paint() { tip.GetWidget()->grab(); }
  CRect TipRect() {
    CRect r;
    tip.GetWindowRect(&r);
    return r;
  }
  qwl::testing::WindowTestEnv env;
  ControlHost host{200, 160};
  qwl::Edit edit;
  // Declared after the host, so the tip is destroyed before the window it was created on.
  BoxTip tip;
};

TEST_F(ToolTipTest, SizesToContentAtTheParentsCornerWithoutTakingFocus) {
  // Both are noted before Create, since the checks below compare the state after the pop-up
  // appears with the state before it.
  QWidget* active = QApplication::activeWindow();
  QWidget* focus = host.widget()->focusWidget();
  ASSERT_EQ(focus, edit.GetWidget());
  ASSERT_TRUE(tip.Create(&host.window(), {4, 4}, 0, kToolTipRight | kToolTipBottom));
  Paint();  // the first paint sizes it
  const CRect r = TipRect(), parent = ParentClientOnScreen();
  EXPECT_EQ(r.Width(), 110);
  EXPECT_EQ(r.Height(), 30);
  EXPECT_EQ(r.right, parent.right - 4);
  EXPECT_EQ(r.bottom, parent.bottom - 4);
  EXPECT_EQ(host.widget()->focusWidget(), focus) << "the focus stays where it was";
  EXPECT_FALSE(tip.GetWidget()->hasFocus());
  EXPECT_EQ(QApplication::activeWindow(), active) << "the pop-up never becomes active";

  const QImage look = ControlHost::Grab(tip, QStringLiteral("tooltip"));
  EXPECT_EQ(look.pixelColor(0, 0), QColor(Qt::black)) << "a black frame";
  EXPECT_EQ(look.pixelColor(2, 2), qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_INFOBK))) << "on the tip background";
  EXPECT_EQ(look.pixelColor(6, 6), tip.colour) << "the content starts 5 px in";

  // The box is changed together with `show` so that a wrong resize would be seen: taking the new
  // box would give a width of 40 + 10 = 50 instead of 110.
  tip.show = false;
  tip.box = {40, 40};
  Paint();
  EXPECT_EQ(TipRect().Width(), 110) << "nothing to show keeps the size";
  EXPECT_EQ(ControlHost::Grab(tip), look) << "and the look";
}

TEST_F(ToolTipTest, CentresAndFollowsItsParentAtTheNextTick) {
  ASSERT_TRUE(tip.Create(&host.window(), {0, 0}, 0, kToolTipCentreX | kToolTipCentreY));
  Paint();
  CRect parent = ParentClientOnScreen();
  // 55 and 15 are half of the 110 by 30 tip, so its middle lies on the middle of the parent's
  // client area.
  EXPECT_EQ(TipRect().left, (parent.left + parent.right) / 2 - 55);
  EXPECT_EQ(TipRect().top, (parent.top + parent.bottom) / 2 - 15);

  host.widget()->move(30, 50);
  const CRect before = TipRect();
  // Delivering the pending messages first shows that the move alone does not shift the tip; only
  // the update timer does.
  qwl::MessageQueue::DispatchPending();
  EXPECT_EQ(TipRect().left, before.left) << "nothing moves between ticks";
  // The timer is fired directly instead of moving the clock, so exactly one tick separates the two
  // checks.
  ASSERT_TRUE(qwl::testing::FireTimerForTest(tip, CCustomToolTip::kUpdateTimer));
  qwl::MessageQueue::DispatchPending();
  parent = ParentClientOnScreen();
  EXPECT_EQ(TipRect().left, (parent.left + parent.right) / 2 - 55) << "followed at the 100 ms tick";
  EXPECT_EQ(TipRect().top, (parent.top + parent.bottom) / 2 - 15);
}

TEST_F(ToolTipTest, TimeOutOnTheTestClockAndTapClose) {
  struct Case {
    qwl::DWORD timeout;
    std::uint64_t advanceMs;
    bool alive;
  };
  // A time-out of 0 means none: the tip is still there after a minute. The other two rows pin the
  // limit, alive at 2999 ms and gone at 3000 ms.
  const Case cases[] = {{0, 60000, true}, {3000, 2999, true}, {3000, 3000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time-out " << c.timeout << ", after " << c.advanceMs << " ms");
    // The first two rounds leave the tip alive, so Create also has to succeed on a tip that is
    // already showing.
    ASSERT_TRUE(tip.Create(&host.window(), {0, 0}, c.timeout, 0));
    Paint();
    env.clock().Advance(c.advanceMs);
    qwl::WindowTimers::FireDue();
    qwl::MessageQueue::DispatchPending();
    EXPECT_EQ(tip.IsAlive(), c.alive);
  }
  ASSERT_TRUE(tip.Create(&host.window(), {0, 0}, 0, 0));
  Paint();
  // The paint above has given the tip its size of 110 by 30, so the point (20, 10) lies inside it.
  qwl::testing::MouseClick(tip.GetWidget(), QPoint(20, 10));
  EXPECT_FALSE(tip.IsAlive()) << "a tap closes it";
  EXPECT_FALSE(tip.DestroyWindow()) << "nothing left to destroy";
}

}  // namespace
}  // namespace quilmet::testing
