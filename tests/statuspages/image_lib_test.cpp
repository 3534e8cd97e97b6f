// The satellite icons, checked by their pixels, and the constellation colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "status_pages_rig.h"
#include "tessanlib/status/SatelliteImageLib.h"

namespace {

using C = corvel::zqv::Constellation::EConstellation;

class ImageLib : public tessanlib::testing::ShippedDataTest {
 protected:

  // Brings each icon into one pixel format, so that the colour counts and the transparency checks
  // read the same kind of data.
  QImage Icon(int index) { return lib.GetImageList().GetPixmap(index).toImage().convertToFormat(QImage::Format_ARGB32); }
  // Opaque pixels of the icon in a colour, as COLORREF.
  int Count(const QImage& image, std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // Half-transparent edge pixels are mixed colours and are left out. COLORREF keeps red in
        // the lowest byte, so 0x241CED below is red 0xED, green 0x1C and blue 0x24.
        n += qAlpha(p) == 255 && qwl::FromQColor(QColor::fromRgb(p)) == colour;
      }
    }
    return n;
  }

  CSatelliteImageLib lib;
};

TEST_F(ImageLib, FortyIconsInKeyOrderAndNoneBeyondTheTenConstellations) {
  EXPECT_EQ(lib.GetImageList().GetImageCount(), 40);
  for (int c = 0; c <= 9; ++c) {
    for (const bool used : {false, true}) {
      for (const bool flash : {false, true}) {
        // Status 0 is used (winged), status 1 is not.
        EXPECT_EQ(lib.GetImageIndx(C(c), used ? 0 : 1, flash), c * 4 + int(used) * 2 + int(flash));
      }
    }
  }
  // Values just outside the range on both sides must give -1 and not an index into a neighbour's
  // block.
  EXPECT_EQ(lib.GetImageIndx(C(10), 0, false), -1);
  EXPECT_EQ(lib.GetImageIndx(C(-1), 0, false), -1);
}

TEST_F(ImageLib, AnUnknownStatusDrawsTheWinglessFrame) {
  const int unknown = lib.GetImageIndx(C::GPS, 200, false);
  EXPECT_EQ(unknown, lib.GetImageIndx(C::GPS, 1, false));
  const std::uint32_t wing = CSatelliteImageLib::GetIconColor(C::GPS, 96 / 255.0);
  EXPECT_EQ(Count(Icon(unknown), wing), 0);
  // Shows that the shade does occur in a winged icon; without this the count of 0 above would also
  // pass for a colour that no icon contains.
  EXPECT_GT(Count(Icon(lib.GetImageIndx(C::GPS, 0, false)), wing), 0)
      << "the wings' dark shade is missing";
}

// A count drawn right beside an icon (the position page) stays clear of its wings: the frame's
// outer columns are transparent in every icon.
TEST_F(ImageLib, EveryIconLeavesItsOuterColumnsClear) {
  for (int i = 0; i < lib.GetImageList().GetImageCount(); ++i) {
    const QImage icon = Icon(i);
    // Checks the first and the last column over the full height, for every icon in the list.
    for (const int x : {0, icon.width() - 1}) {
      for (int y = 0; y < icon.height(); ++y) EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << "icon " << i << " at " << x << "," << y;
    }
  }
}

TEST_F(ImageLib, IconsTakeTheirConstellationColourAndKeepOffTheMaskColour) {
  const QImage gps = Icon(lib.GetImageIndx(C::GPS, 0, false));
  EXPECT_GT(Count(gps, 0x00D700), 0) << "the brightest green becomes the full GPS colour";
  EXPECT_GT(Count(gps, CSatelliteImageLib::GetIconColor(C::GPS, 96 / 255.0)), 0);
  const QImage beidou = Icon(lib.GetImageIndx(C::BEIDOU, 0, false));
  EXPECT_GT(Count(beidou, 0xF000F0), 0);
  // The full BeiDou colour lies close to these two magentas, and a pixel in the mask colour would
  // be lost when the icon is drawn.
  EXPECT_EQ(Count(beidou, 0xFE00FE), 0);
  EXPECT_EQ(Count(beidou, 0xFF00FF), 0);
  const QImage flash = Icon(lib.GetImageIndx(C::GPS, 0, true));
  EXPECT_GT(Count(flash, 0x241CED), 0) << "the red lightning mark";
  // The same icon without the flash has none of this red, so the colour found above belongs to the
  // mark.
  EXPECT_EQ(Count(gps, 0x241CED), 0);
}

TEST_F(ImageLib, ColoursScaleWithTheClampedLevel) {
  struct Case {
    C constellation;
    double level;
    std::uint32_t bk, icon;
  };
  // The level scales each colour channel and the fraction is dropped: 0.5 * 0xD7 = 107.5 gives
  // 0x6B. Levels of -1 and 2 count as 0 and 1. NONE and an unknown constellation have a white
  // background but a grey icon, so the two functions need separate expectations.
  const Case kCases[] = {
      {C::GPS, 0.5, 0x006B00, 0x006B00},   {C::GPS, -1.0, 0x000000, 0x000000}, {C::GPS, 2.0, 0x00D700, 0x00D700},
      {C::OTHER, 1.0, 0xFFFFFF, 0xFFFFFF}, {C::IRNSS, 1.0, 0x808080, 0x808080}, {C::NONE, 1.0, 0xFFFFFF, 0x808080},
      {C::SAIF, 1.0, 0x800080, 0x800080},  {C(42), 1.0, 0xFFFFFF, 0x808080},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CSatelliteImageLib::GetBkColor(c.constellation, c.level), c.bk) << int(c.constellation) << " " << c.level;
    EXPECT_EQ(CSatelliteImageLib::GetIconColor(c.constellation, c.level), c.icon) << int(c.constellation);
  }
}

TEST_F(ImageLib, DrawsEveryIconForPeopleToLookAt) {
  const int side = CSatelliteImageLib::GetImageSize().cx;
  // Four icons across with gaps of 2 pixels, and eleven rows: ten constellations and one more that
  // has to stay white.
  QImage sheet(side * 4 + 10, (side + 2) * 11, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  {
    // The inner block ends the painter before the image is read and scaled below.
    QPainter p(&sheet);
    for (int c = 0; c <= 10; ++c) {
      // Bit 1 of k chooses used and bit 0 the flash, so a row shows its four icons in index order.
      for (int k = 0; k < 4; ++k) lib.Draw(p, {k * (side + 2), c * (side + 2)}, C(c), k & 2 ? 0 : 1, k & 1);
    }
  }
  EXPECT_EQ(sheet.pixel(0, 10 * (side + 2) + 1), QColor(Qt::white).rgb()) << "constellation 10 draws nothing";
  const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  // The enlarged sheet is written only when the variable names a folder; an ordinary run leaves no
  // file behind.
  if (!folder.isEmpty()) sheet.scaled(sheet.size() * 4).save(folder + "/satellite_icons.png");
}

}  // namespace
