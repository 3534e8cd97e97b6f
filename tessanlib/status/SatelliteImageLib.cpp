/*
 * Makes the constellation icons by recolouring green template pictures and hands out the
 * constellation colours. The icons are built together on first use by Initialize, which fills the
 * image list and m_index; lookups and drawing go through it, so no caller has to prepare anything.
 * Row tints and icons share one colour table but differ for constellations without a colour of
 * their own.
 */
#include "tessanlib/status/SatelliteImageLib.h"

#include <algorithm>
#include <array>

#include <QImage>

#include "qwl/screen.h"
#include "tessanlib/status/SatelliteInfoEx.h"
#include "tessanlib/status/res/SatelliteTemplates.h"

namespace {

// COLORREF 0x00BBGGRR by constellation 0 to 9: row tint and icon colour.
constexpr std::array<std::uint32_t, 10> kBkColors{0xFFFFFF, 0x00D700, 0x14BFFF, 0xFFFF00, 0xFE00FE,
                                                  0x800080, 0x800080, 0xFF0000, 0x808080, 0xFFFFFF};
// For constellation 0, which is white in the table, and for values outside the table.
constexpr std::uint32_t kOtherIconColor = 0x808080;
constexpr std::uint32_t kSatelliteImageLibMaskColor = 0xFF00FF;

// Scales the three channels in place and cuts the fractions: 0x14BFFF at level 0.5 becomes
// 0x0A5F7F.
std::uint32_t SatelliteImageLibScaled(std::uint32_t c, double level) {
  level = std::clamp(level, 0.0, 1.0);
  if (level >= 1.0) return c;
  auto part = [&](int shift) { return static_cast<std::uint32_t>(((c >> shift) & 0xFF) * level) << shift; };
  return part(0) | part(8) | part(16);
}

}  // namespace

qwl::SIZE CSatelliteImageLib::GetImageSize() {
  const int wanted = static_cast<int>(16.0f * static_cast<float>(pellard::GetScaleFactor(false)));
  const int size = pellard::CIcon::FindBestIconSize(wanted, {16, 24, 32});
  return {size, size};
}

std::uint32_t CSatelliteImageLib::GetBkColor(EConstellation constellation, double level) {
  const bool known = constellation >= 0 && constellation < static_cast<int>(kBkColors.size());
  return SatelliteImageLibScaled(known ? kBkColors[constellation] : 0xFFFFFF, level);
}

// Unlike GetBkColor this excludes 0, so an icon of that constellation comes out grey where its row
// tint is white.
std::uint32_t CSatelliteImageLib::GetIconColor(EConstellation constellation, double level) {
  const bool known = constellation > 0 && constellation < static_cast<int>(kBkColors.size());
  return SatelliteImageLibScaled(known ? kBkColors[constellation] : kOtherIconColor, level);
}

qwl::ImageList& CSatelliteImageLib::GetImageList() {
  Initialize();
  return m_images;
}

int CSatelliteImageLib::GetImageIndx(EConstellation constellation, unsigned char navigationStatus,
                                     bool scintillation) {
  if (!Initialize()) return -1;
  // Key keeps 16 bits of the constellation, so without this check 65537 would find the icon of 1.
  if (constellation < 0 || constellation > 0xFFFF) return -1;
  const auto it = m_index.find(Key(constellation, CSatelliteInfoEx::IsSatelliteUsed(navigationStatus), scintillation));
  return it == m_index.end() ? -1 : it->second;
}

void CSatelliteImageLib::Draw(QPainter& painter, const qwl::POINT& topLeft, EConstellation constellation,
                              unsigned char navigationStatus, bool scintillation) {
  const int index = GetImageIndx(constellation, navigationStatus, scintillation);
  if (index >= 0) m_images.Draw(painter, index, topLeft, qwl::ILD_TRANSPARENT);
}

// Runs its loops once: ten constellations, used or not, with or without scintillation, make up to
// 40 icons. Their size stays that of the first call.
bool CSatelliteImageLib::Initialize() {
  if (m_images.IsCreated()) return true;
  const qwl::SIZE size = GetImageSize();
  if (!m_images.Create(size.cx, size.cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 1)) return false;
  for (int c = 0; c <= 9; ++c) {
    for (const bool used : {false, true}) {
      for (const bool scintillation : {false, true}) {
        const int index = AddBitmap(m_images, static_cast<EConstellation>(c), used, scintillation);
        // An icon that could not be made is left out of the index, so its lookup gives -1 and Draw
        // skips it.
        if (index >= 0) m_index[Key(c, used, scintillation)] = index;
      }
    }
  }
  return m_images.IsCreated();
}

int CSatelliteImageLib::AddBitmap(qwl::ImageList& list, EConstellation constellation, bool used,
                                  bool scintillation) {
  const int side = GetImageSize().cx;
  const QImage strip = tessanlib::status::SatelliteTemplate(side, scintillation);
  if (strip.isNull() || strip.width() < 2 || strip.height() < 1) return -1;
  // The strip holds two frames side by side: the used satellite on the left, the unused one on the
  // right.
  const int frameWidth = strip.width() / 2;
  QImage frame = strip.copy(used ? 0 : frameWidth, 0, frameWidth, strip.height()).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb px = frame.pixel(x, y);
      // Only pure green pixels are recoloured, with their green value as brightness; the rest of
      // the picture keeps its own colours.
      if (qRed(px) != 0 || qBlue(px) != 0 || qGreen(px) == 0) continue;
      // BeiDou at full green gives 0xFE00FE, red and blue 254, which the test below turns into 240
      // each.
      std::uint32_t c = GetIconColor(constellation, qGreen(px) / 255.0);
      const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      // Kept off the transparency key.
      if (r > 247 && b > 247 && g == 0) c = 240 | (240u << 16);
      frame.setPixel(x, y, qRgba(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255));
    }
  }
  return list.Add(frame, kSatelliteImageLibMaskColor);
}
