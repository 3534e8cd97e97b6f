// The image-and-text static: where image and text go for each alignment, wrapping beside the
// image, and the one image it keeps.
#include <gtest/gtest.h>

#include <QPainter>

#include "host.h"
#include "quilmet/StaticEx.h"

namespace quilmet::testing {
namespace {

using qwl::CRect;

// One layout case. An empty rectangle is expected for a part that is absent, be it the image or
// the text.
struct StaticCase {
  const char* name;
  qwl::DWORD style;
  qwl::SIZE client;
  qwl::SIZE image;
  std::wstring_view text;
  CRect wantImage;
  CRect wantText;
};

// Image and text are aligned together: 32 + 40 = 72 pixels, so right alignment starts the image at
// 100 - 72 = 28 and centring at 28 / 2 = 14, with the text directly after it.
TEST(StaticExLayout, PlacesImageAndTextAsOneBlock) {
  // Ten pixels a character: "abcd" is 40 pixels wide, a line 16 high.
  const StaticCase cases[] = {
      {"right", qwl::SS_RIGHT, {100, 32}, {32, 32}, L"abcd", {28, 0, 60, 32}, {60, 0, 100, 16}},
      {"centre", qwl::SS_CENTER, {100, 32}, {32, 32}, L"abcd", {14, 0, 46, 32}, {46, 0, 86, 16}},
      {"left", qwl::SS_LEFT, {100, 32}, {32, 32}, L"abcd", {0, 0, 32, 32}, {32, 0, 72, 16}},
      {"centred vertically", qwl::SS_LEFT | qwl::SS_CENTERIMAGE, {100, 40}, {32, 32}, L"abcd",
       {0, 4, 32, 36}, {32, 12, 72, 28}},
      // 68 pixels beside the image hold "aa bb" (50) a line; three lines do not fit in 40.
      {"long text wraps and is cut", qwl::SS_LEFT, {100, 40}, {32, 32}, L"aa bb cc dd ee ff",
       {0, 0, 32, 32}, {32, 0, 82, 40}},
      {"no text: image alone, aligned", qwl::SS_RIGHT, {100, 32}, {32, 32}, L"", {68, 0, 100, 32}, {}},
      {"no image: no room reserved", qwl::SS_CENTER, {100, 32}, {0, 0}, L"abcd", {}, {30, 0, 70, 16}},
  };
  for (const StaticCase& c : cases) {
    SCOPED_TRACE(c.name);
    // FixedMeasure stands in for a real font, so the expected numbers do not depend on the fonts
    // installed.
    const StaticExLayout l = LayoutStaticEx(c.client, c.image, c.text, c.style, FixedMeasure());
    EXPECT_EQ(l.image.left, c.wantImage.left);
    EXPECT_EQ(l.image.top, c.wantImage.top);
    EXPECT_EQ(l.image.right, c.wantImage.right);
    EXPECT_EQ(l.image.bottom, c.wantImage.bottom);
    EXPECT_EQ(l.text.left, c.wantText.left);
    EXPECT_EQ(l.text.top, c.wantText.top);
    EXPECT_EQ(l.text.right, c.wantText.right);
    EXPECT_EQ(l.text.bottom, c.wantText.bottom);
  }
}

QIcon StaticExSolidIcon(QColor colour, int side) {
  QPixmap pm(side, side);
  pm.fill(colour);
  return QIcon(pm);
}

TEST(StaticEx, DrawsTheOneImageItKeepsWhereTheStyleSays) {
  qwl::testing::WindowTestEnv env;
  ControlHost host;
  CStaticEx label(32, 32);
  // The client area is 100 x 32, the same as in most layout cases above, and no text is given yet.
  host.Place(label, L"STATIC", qwl::SS_RIGHT, {10, 10, 110, 42}, 100);
  EXPECT_EQ(label.GetStyle() & qwl::SS_TYPEMASK, qwl::SS_OWNERDRAW) << "it draws itself once attached";
  // Alignment and owner-draw share the same type bits, so the control has to keep the alignment
  // apart once it switches to drawing itself.
  EXPECT_EQ(label.GetAlignmentStyle() & qwl::SS_TYPEMASK, qwl::SS_RIGHT);

  // Two colours tell which image is kept: blue must be drawn after red was set first.
  const QIcon red = StaticExSolidIcon(Qt::red, 32), blue = StaticExSolidIcon(Qt::blue, 32);
  label.SetImage(&red);
  label.SetImage(&blue);
  EXPECT_EQ(label.GetImageCount(), 1) << "a second image replaces the first";

  const QImage shot = ControlHost::Grab(label, QStringLiteral("static_ex_right"));
  EXPECT_EQ(shot.pixelColor(70, 16), QColor(Qt::blue)) << "right-aligned without text: x 68..99";
  // Just outside the image, which guards against one drawn too wide or too far left.
  EXPECT_NE(shot.pixelColor(60, 16), QColor(Qt::blue));

  // The text now takes the right end of the block, so x 70, inside the image before, falls beyond
  // it.
  label.SetWindowText(L"Rover 1");
  const QImage withText = ControlHost::Grab(label, QStringLiteral("static_ex_text"));
  EXPECT_NE(withText.pixelColor(70, 16), QColor(Qt::blue)) << "the text moved the image left";
}

}  // namespace
}  // namespace quilmet::testing
