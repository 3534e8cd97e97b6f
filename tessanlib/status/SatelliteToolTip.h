// CSatelliteToolTip: the pop-up a tap on a satellite opens (satellite list, sky plot): its icon
// and name, a table of its position and tracking values, a table of its signal-to-noise values,
// a red line while it is in ionospheric scintillation and the long text of its navigation status.
// The brief form (a satellite shown at another time than now) keeps the icon, the name and the
// value table without its last column.
//
// What the last paint laid out is kept (LastDrawing) so the owner and its tests can see the
// texts and the wrapping width without reading pixels.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "corvel/IStatusListener.h"
#include "pellard/ustring.h"
#include "quilmet/CustomToolTip.h"
#include "tessanlib/status/SatelliteImageLib.h"
#include "tessanlib/status/SatelliteInfoEx.h"

class CSatelliteToolTip : public quilmet::CCustomToolTip {
 public:
  using SatelliteInfo = corvel::IStatusListener::SatelliteInfo;

  struct Drawing {
    CSatelliteInfoEx::EConstellation iconConstellation = corvel::zqv::Constellation::OTHER;
    pellard::ustring label;
    std::vector<pellard::ustring> titles;  // the value table, title above value
    std::vector<pellard::ustring> values;
    std::vector<pellard::ustring> signalTitles;  // the signal table
    std::vector<pellard::ustring> signalValues;
    std::vector<pellard::ustring> notes;  // scintillation and status texts, as drawn
    int wrapRight = 0;                     // the right edge the notes wrap at
    qwl::SIZE size{0, 0};
  };

  CSatelliteToolTip();

  // Shows the satellite over parent; the size is the pop-up's offset (both callers pass 1 x 1).
  qwl::BOOL Show(qwl::Window* parent, const qwl::SIZE& size, const SatelliteInfo& satellite, bool brief,
                 qwl::DWORD lifetimeMs);

  const CSatelliteInfoEx& Satellite() const { return m_satellite; }
  bool IsBrief() const { return m_brief; }
  const Drawing& LastDrawing() const { return m_drawing; }

  // Lays the content out at the painter's top-left corner and gives its size; always true.
  bool DrawContent(QPainter& dc, qwl::SIZE& size) override;

 private:
  CSatelliteInfoEx m_satellite;
  bool m_brief = false;
  CSatelliteImageLib m_images;
  Drawing m_drawing;
};
