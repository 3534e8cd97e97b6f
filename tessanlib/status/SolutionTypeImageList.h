// CSolutionTypeImageList: one small marker per named solution type, in the type's colour from
// the global settings, for the plots that mark each position by its solution. Types 6, 7, 8 and
// those above 18 have no marker.
//
// Thread safety: UI thread only.
#pragma once

#include <map>

#include <QImage>

#include "corvel/IStatusListener.h"
#include "qwl/draw.h"

class QPainter;

class CSolutionTypeImageList {
 public:
  using ESolutionType = corvel::IStatusListener::ESolutionType;

  CSolutionTypeImageList() { Build(); }
  CSolutionTypeImageList(const CSolutionTypeImageList&) = delete;
  CSolutionTypeImageList& operator=(const CSolutionTypeImageList&) = delete;

  // Draws the type's marker centred on centre; nothing for a type without one.
  void Draw(QPainter& painter, const qwl::POINT& centre, ESolutionType type) const;
  // -1 when the list could not be made or the type has no marker.
  int GetImageIndex(ESolutionType type) const;
  qwl::SIZE GetImageSize() const { return m_size; }
  const qwl::ImageList& GetImageList() const { return m_images; }

  // The marker frame a type is drawn with (0 to 3); -1 for a type without a marker.
  static int GetFrame(ESolutionType type);

 private:
  bool Build();
  static bool MakeBitmap(ESolutionType type, QImage& bitmap);

  qwl::ImageList m_images;
  std::map<ESolutionType, int> m_index;
  qwl::SIZE m_size{0, 0};
};
