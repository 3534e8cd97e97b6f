/*
 * Builds an image list of tinted markers and draws the one that belongs to a solution type. The
 * constructor runs Build, which walks kMarkers, has MakeBitmap cut and colour one template frame
 * per type, and records each added image's position in m_index. GetImageIndex and Draw only read
 * that result, so the colours and the scale stay those found at construction.
 */
#include "tessanlib/status/SolutionTypeImageList.h"

#include "qwl/screen.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/status/res/SolutionMarkerTemplates.h"

namespace {

// The types with a marker, in list order, and the template frame of each.
struct MarkerRow {
  int type;
  int frame;
};
// Types that share a frame, such as 0, 1, 5 and 9, differ only by their colour.
constexpr MarkerRow kMarkers[] = {
    {0, 0},  {1, 0},  {2, 1},  {3, 2},  {4, 3},  {5, 0},  {9, 0},  {10, 3},
    {11, 3}, {12, 1}, {13, 3}, {14, 2}, {15, 3}, {16, 3}, {17, 3}, {18, 3},
};
constexpr qwl::COLORREF kSolutionTypeImageListMaskColor = 0xFF00FF;

}  // namespace

int CSolutionTypeImageList::GetFrame(ESolutionType type) {
  for (const MarkerRow& row : kMarkers) {
    if (row.type == static_cast<int>(type)) return row.frame;
  }
  return -1;
}

bool CSolutionTypeImageList::Build() {
  if (m_images.IsCreated()) return true;
  for (const MarkerRow& row : kMarkers) {
    const auto type = static_cast<ESolutionType>(row.type);
    QImage bitmap;
    if (!MakeBitmap(type, bitmap)) continue;
    if (!m_images.IsCreated() &&
        !m_images.Create(bitmap.width(), bitmap.height(), qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 1)) {
      return false;
    }
    const int index = m_images.Add(bitmap, kSolutionTypeImageListMaskColor);
    // The list position is not the type's number: with every earlier row added, type 9 gets index
    // 6.
    if (index >= 0) m_index[type] = index;
  }
  m_size = m_images.GetImageCount() > 0 ? m_images.GetImageSize() : qwl::SIZE{0, 0};
  return m_images.IsCreated();
}

bool CSolutionTypeImageList::MakeBitmap(ESolutionType type, QImage& bitmap) {
  bitmap = QImage();
  const QImage strip = tessanlib::status::SolutionMarkerTemplate(pellard::GetScaleFactor(false) >= 1.5);
  const int frame = GetFrame(type);
  const int width = strip.width() / tessanlib::status::kSolutionMarkerFrames;
  if (strip.isNull() || frame < 0 || width < 1) return false;
  qwl::COLORREF c = CTessanGlobalSettings::Ref().GetSolutionTypeColor(type);
  // A colour at the transparency key would vanish.
  if ((c & 0xFF) >= 248 && ((c >> 8) & 0xFF) == 0 && ((c >> 16) & 0xFF) >= 248) c = 240 | (240u << 16);
  const QColor colour = qwl::ToQColor(c);
  // With frames 16 pixels wide, type 3 uses frame 2 and so copies columns 32 to 47.
  bitmap = strip.copy(frame * width, 0, width, strip.height()).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      // Pixels in the mask colour stay as they are, since Build passes that colour to Add as the
      // mask.
      if (qwl::FromQColor(QColor::fromRgb(bitmap.pixel(x, y))) != kSolutionTypeImageListMaskColor) bitmap.setPixelColor(x, y, colour);
    }
  }
  return true;
}

int CSolutionTypeImageList::GetImageIndex(ESolutionType type) const {
  if (!m_images.IsCreated()) return -1;
  const auto it = m_index.find(type);
  return it == m_index.end() ? -1 : it->second;
}

void CSolutionTypeImageList::Draw(QPainter& painter, const qwl::POINT& centre, ESolutionType type) const {
  const int index = GetImageIndex(type);
  if (index < 0) return;
  m_images.Draw(painter, index, {centre.x - m_size.cx / 2, centre.y - m_size.cy / 2}, qwl::ILD_TRANSPARENT);
}
