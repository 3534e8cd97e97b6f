// The solution-type markers, checked by their pixels: which shape each type gets, its colour, the
// display sizes, and where a marker lands when drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "qwl/harness/services.h"
#include "status_pages_rig.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/status/SolutionTypeImageList.h"
#include "tessanlib/status/res/SolutionMarkerTemplates.h"

namespace {

using T = CSolutionTypeImageList::ESolutionType;

// Compares markers with the template strip by shape and by colour separately, because the
// template's own colours are not those of the finished marker. Colours and display scale are set
// before a marker list is built, and a new list is built for each setting.
class SolutionMarkers : public tessanlib::testing::ShippedDataTest {
 protected:
  void TearDown() override {
    for (const auto& [type, colour] : saved) CTessanGlobalSettings::Ref().SetSolutionTypeColor(type, colour);
  }
  void SetColour(T type, qwl::COLORREF colour) {
    saved.emplace_back(type, CTessanGlobalSettings::Ref().GetSolutionTypeColor(type));
    CTessanGlobalSettings::Ref().SetSolutionTypeColor(type, colour);
  }
  // One known pixel format lets the callers compare alpha and colour values directly.
  static QImage Marker(const CSolutionTypeImageList& list, T type) {
    return list.GetImageList().GetPixmap(list.GetImageIndex(type)).toImage().convertToFormat(QImage::Format_ARGB32);
  }
  // The opaque pixels of an image as a mask, so shapes compare apart from colour.
  static std::vector<bool> Shape(const QImage& image) {
    std::vector<bool> mask;
    for (int y = 0; y < image.height(); ++y) {
      // Only fully opaque pixels count; a partly transparent one would be left out of the shape.
      for (int x = 0; x < image.width(); ++x) mask.push_back(qAlpha(image.pixel(x, y)) == 255);
    }
    return mask;
  }
  static std::vector<bool> TemplateShape(int frame, bool large) {
    const QImage strip = tessanlib::status::SolutionMarkerTemplate(large);
    const int side = strip.height();
    // The frames lie side by side and are square, so the strip's height is also the frame width:
    // frame 2 starts at x = 2 * side. RGB32 gives each pixel full alpha, as qRgb does, so the
    // comparison with the magenta background is exact.
    const QImage f = strip.copy(frame * side, 0, side, side).convertToFormat(QImage::Format_RGB32);
    std::vector<bool> mask;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) mask.push_back(f.pixel(x, y) != qRgb(255, 0, 255));
    }
    return mask;
  }

  qwl::testing::WindowTestEnv env;
  std::vector<std::pair<T, qwl::COLORREF>> saved;
};

TEST_F(SolutionMarkers, EachNamedTypeGetsItsFrameAndTypesWithoutANameNone) {
  struct Case {
    int type;
    int frame;  // -1: no marker
  };
  const Case cases[] = {{0, 0},  {1, 0},  {2, 1},  {3, 2},  {4, 3},  {5, 0},  {6, -1}, {7, -1}, {8, -1}, {9, 0},
                        {10, 3}, {11, 3}, {12, 1}, {13, 3}, {14, 2}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, -1}};
  const CSolutionTypeImageList list;
  // Twenty types are tried and four of them, 6, 7, 8 and 19, have no marker, which leaves 16.
  EXPECT_EQ(list.GetImageList().GetImageCount(), 16);
  // Advances only for types with a marker, so the indices have no gaps: type 5 has index 5, and
  // type 9 follows with 6.
  int expectedIndex = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const T type = T(c.type);
    if (c.frame < 0) {
      EXPECT_EQ(list.GetImageIndex(type), -1);
      continue;
    }
    EXPECT_EQ(list.GetImageIndex(type), expectedIndex++) << "markers follow the order of the types";
    EXPECT_EQ(Shape(Marker(list, type)), TemplateShape(c.frame, false));
  }
  // The four frames are told apart by their shapes.
  for (int a = 0; a < 4; ++a) {
    // If two frames looked alike, the shape checks above could not notice a marker made from the
    // wrong one.
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(TemplateShape(a, false), TemplateShape(b, false)) << a << b;
  }
}

TEST_F(SolutionMarkers, MarkersTakeTheTypeColourAndKeepOffTheMaskColour) {
  struct Case {
    qwl::COLORREF set, drawn;
  };
  // A COLORREF holds blue, green, red from the high byte down. Red and blue of at least 0xF8 with
  // no green is too near the mask's magenta and becomes 0xF000F0. The last two rows just miss
  // that, by a blue of 0xF7 and a green of 1, and keep their colour.
  const Case cases[] = {{0x00A0FF, 0x00A0FF}, {0xFF00FF, 0xF000F0}, {0xF800F8, 0xF000F0}, {0xF700F8, 0xF700F8},
                        {0xFF01FF, 0xFF01FF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    SetColour(T(0), c.set);
    const CSolutionTypeImageList list;
    const QImage marker = Marker(list, T(0));
    int opaque = 0;
    for (int y = 0; y < marker.height(); ++y) {
      for (int x = 0; x < marker.width(); ++x) {
        const QRgb p = marker.pixel(x, y);
        if (qAlpha(p) != 255) continue;
        ++opaque;
        ASSERT_EQ(qwl::FromQColor(QColor::fromRgb(p)), c.drawn) << x << "," << y;
      }
    }
    // With no opaque pixel the loop would compare nothing and still pass.
    EXPECT_GT(opaque, 0);
  }
}

TEST_F(SolutionMarkers, AScaledDisplayGetsTheLargerMarkers) {
  struct Case {
    double scale;
    int side;
  };
  // The larger set begins at a scale of exactly 1.5; 1.49 still gets the small one.
  for (const Case& c : {Case{1.0, tessanlib::status::kSolutionMarkerSide},
                        Case{1.49, tessanlib::status::kSolutionMarkerSide},
                        Case{1.5, tessanlib::status::kSolutionMarkerSideLarge},
                        Case{2.0, tessanlib::status::kSolutionMarkerSideLarge}}) {
    SCOPED_TRACE(c.scale);
    env.screen().SetScale(c.scale);
    const CSolutionTypeImageList list;
    EXPECT_EQ(list.GetImageSize(), (qwl::SIZE{c.side, c.side}));
    // Type 4 uses frame 3, now looked up in the strip of the matching size.
    EXPECT_EQ(Shape(Marker(list, T(4))), TemplateShape(3, c.side == tessanlib::status::kSolutionMarkerSideLarge));
  }
}

TEST_F(SolutionMarkers, DrawCentresTheMarkerAndSkipsTypesWithoutOne) {
  // As a COLORREF this is pure red, hence qRgb(255, 0, 0) in the checks below.
  SetColour(T(4), 0x0000FF);
  const CSolutionTypeImageList list;
  const int side = list.GetImageSize().cx;
  QImage canvas(40, 40, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  {
    // The block ends the painter before the canvas is read.
    QPainter p(&canvas);
    list.Draw(p, {20, 20}, T(4));
    list.Draw(p, {5, 5}, T(7));
  }
  // The fixed marker's cross runs through the centre; its frame's corners stay transparent.
  EXPECT_EQ(canvas.pixel(20, 20), qRgb(255, 0, 0));
  EXPECT_EQ(canvas.pixel(20 - side / 2 + 1, 20), qRgb(255, 0, 0)) << "left edge of the square";
  EXPECT_EQ(canvas.pixel(20 - side / 2, 20 - side / 2), qRgb(255, 255, 255));
  // A marker for type 7 would have been centred on (5, 5), inside this corner, which must still be
  // white.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) ASSERT_EQ(canvas.pixel(x, y), qRgb(255, 255, 255)) << "type 7 drew";
  }
}

}  // namespace
