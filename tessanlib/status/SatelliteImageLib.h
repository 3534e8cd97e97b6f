// The satellite icons of the status pages, one per constellation in its colour, with wings for a
// satellite used in the solution and with a lightning mark for one in ionospheric scintillation;
// and the constellation colours of the whole status sheet.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "qwl/draw.h"
#include "rcvlib/zqv/convert.h"

class QPainter;

class CSatelliteImageLib {
 public:
  using EConstellation = corvel::zqv::Constellation::EConstellation;

  CSatelliteImageLib() = default;
  CSatelliteImageLib(const CSatelliteImageLib&) = delete;
  CSatelliteImageLib& operator=(const CSatelliteImageLib&) = delete;

  // The square icon size for the display: 16, 24 or 32.
  static qwl::SIZE GetImageSize();
  // The constellation's colour scaled by level (clamped to 0..1), as COLORREF.
  static std::uint32_t GetBkColor(EConstellation constellation, double level);
  static std::uint32_t GetIconColor(EConstellation constellation, double level);

  qwl::ImageList& GetImageList();
  // -1 for a constellation outside 0 to 9 or when the icons could not be made.
  int GetImageIndx(EConstellation constellation, unsigned char navigationStatus, bool scintillation);
  void Draw(QPainter& painter, const qwl::POINT& topLeft, EConstellation constellation,
            unsigned char navigationStatus, bool scintillation);

 private:
  bool Initialize();
  static int AddBitmap(qwl::ImageList& list, EConstellation constellation, bool used, bool scintillation);
  static std::uint32_t Key(int constellation, bool used, bool scintillation) {
    return (static_cast<std::uint32_t>(constellation) & 0xFFFF) | (std::uint32_t(used) << 16) |
           (std::uint32_t(scintillation) << 24);
  }

  qwl::ImageList m_images;
  std::map<std::uint32_t, int> m_index;
};
