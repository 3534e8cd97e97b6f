// CSkyPlot: the polar diagram of the sky on the status sheet's "Sky Plot" page. The horizon is
// the outer circle, the zenith the centre, north up, azimuth clockwise; grey rings mark the
// elevations, a red ring the receiver's tracking elevation mask.
//
// It shows the satellites of the last status at the receiver's own look angles; with orbits the
// look angles come from the almanacs at the status time (the receiver's where there is no
// almanac) and each satellite gets its track for the past (paler) and the future; in planning
// mode every satellite with an almanac is shown at the status time plus an offset of up to twelve
// hours, and nothing can be shown without a valid status time. A tap on a satellite opens its
// tooltip; overlapping satellites first offer a menu.
//
// The background is drawn once per size and mask into a cached bitmap (CCanvas); satellites,
// tracks and icons are drawn over a copy of it at every paint. After more than 10 s without a
// status (checked every 5 s) the plot empties and the mask ring goes to the horizon.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QFont>
#include <QPixmap>

#include "corvel/IStatusListener.h"
#include "pellard/systime.h"
#include "pellard/ustring.h"
#include "qwl/draw.h"
#include "qwl/static.h"
#include "tavrin/listeners/almanacstorage.h"
#include "tessanlib/status/SatelliteImageLib.h"
#include "tessanlib/status/SatelliteToolTip.h"

class QPainter;

class CSkyPlot : public qwl::Static {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  using SatelliteInfo = corvel::IStatusListener::SatelliteInfo;
  using EConstellation = corvel::zqv::Constellation::EConstellation;
  using Filter = std::map<EConstellation, bool>;

  static constexpr std::uintptr_t kAgeTimer = 100;
  static constexpr qwl::UINT kAgeTimerMs = 5000;
  static constexpr std::uint32_t kSilenceMs = 10000;
  static constexpr qwl::DWORD kToolTipLifetimeMs = 5000;
  // Menu ids of a satellite: by USI, or by slot for a GLONASS satellite that has one.
  static constexpr qwl::UINT kUsiCommand = 1000;
  static constexpr qwl::UINT kSlotCommand = 2000;

  // The background: horizon, elevation rings with their labels, axes, mask ring and north.
  class CCanvas {
   public:
    // Draws the background for the size and mask unless the cached one is for both; false when
    // it cannot be made.
    bool Prepare(qwl::SIZE size, double mask);
    // Copies the background to the painter at (0, 0).
    bool Commit(QPainter& dc) const;
    qwl::POINT Centre() const { return m_centre; }
    int Radius() const { return m_radius; }
    // The elevation rings drawn (3 or 9, the horizon counted) and the mask ring's radius (-1: none).
    int RingCount() const { return m_rings; }
    int MaskRadius() const { return m_maskRadius; }
    const QFont& BoldFont();
    const QFont& NormalFont();
    // Times the background was drawn.
    int Renders() const { return m_renders; }

   private:
    void DrawBackground(QPainter& dc);

    std::optional<QFont> m_bold;
    std::optional<QFont> m_normal;
    qwl::SIZE m_size{0, 0};
    qwl::POINT m_centre{0, 0};
    int m_radius = 0;
    double m_mask = 0;
    QPixmap m_bitmap;
    int m_rings = 0;
    int m_maskRadius = -1;
    int m_renders = 0;
  };

  // Where a satellite's icon was drawn.
  struct Icon {
    std::uint8_t usi;
    qwl::POINT centre;
  };

  explicit CSkyPlot(const corvel::CAlmanacStorage* almanacs);
  ~CSkyPlot() override;

  void SetStatus(const STATUS& status, double mask);
  void SetConstellationFilter(const Filter& filter);
  const Filter& GetConstellationFilter() const { return m_filter; }
  void SetShowOrbits(bool show);
  bool IsShowOrbits() const { return m_showOrbits; }
  void SetPlanningMode(bool on);
  bool IsPlanningMode() const { return m_planning; }
  void SetTimeOffset(int minutes);
  int GetTimeOffset() const { return m_timeOffset; }
  void HideToolTip();

  // The drawn satellites whose icon covers the point (client coordinates), in ascending USI.
  std::vector<SatelliteInfo> HitTest(qwl::CPoint pt) const;
  // Draws what a paint of a client of that size shows; false when nothing could be drawn.
  bool Render(QPainter& dc, qwl::SIZE size);
  // Where a satellite at azimuth and elevation (degrees) lies.
  static void Project(double azimuthDeg, double elevationDeg, qwl::POINT centre, int radius, double& x, double& y);

  const CCanvas& Canvas() const { return m_canvas; }
  const std::map<std::uint8_t, SatelliteInfo>& DrawnSatellites() const { return m_drawn; }
  const std::vector<Icon>& Icons() const { return m_icons; }
  // The planning captions of the last paint (empty outside planning mode).
  const std::vector<pellard::ustring>& Captions() const { return m_captions; }
  // Look-angle computations from the almanacs so far.
  std::size_t Computations() const { return m_computations; }
  const CSatelliteToolTip& ToolTip() const { return m_toolTip; }

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void PreSubclassWindow() override;

 private:
  bool LookAngles(EConstellation c, std::uint8_t number, const pellard::CSystemTime& t, double& az, double& el);
  void DrawSatellites(QPainter& dc, qwl::POINT centre, int radius);
  void DrawTrack(QPainter& dc, const SatelliteInfo& sat, EConstellation c, qwl::POINT centre, int radius, double x,
                 double y, const pellard::CSystemTime& t0, bool forward);
  void ShowToolTipFor(const SatelliteInfo& sat);

  void OnPaint();
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void OnLButtonDown(qwl::UINT flags, qwl::CPoint pt);
  void OnSatelliteCommand(qwl::UINT id);

  const corvel::CAlmanacStorage* m_almanacs;
  std::uintptr_t m_timer = 0;
  std::uint32_t m_lastStatusTick = 0;
  CSatelliteImageLib m_images;
  CSatelliteToolTip m_toolTip;
  QFont m_labelFont;
  // The satellites' labels as shaped at their first paint.
  qwl::CachedText m_labels;
  CCanvas m_canvas;
  std::map<std::uint8_t, SatelliteInfo> m_satellites;
  std::map<std::uint8_t, SatelliteInfo> m_drawn;
  std::vector<Icon> m_icons;
  std::vector<pellard::ustring> m_captions;
  int m_timeOffset = 0;
  std::optional<pellard::CSystemTime> m_time;
  corvel::IStatusListener::POSITION m_position;
  double m_mask = 0;
  bool m_showOrbits = false;
  bool m_planning = false;
  Filter m_filter;
  std::size_t m_computations = 0;
};
