// CStatusSatPlotPP: the "Sky Plot" page of the status sheet: the sky plot, and in planning mode a
// slider and two hour buttons that shift the shown time by up to twelve hours either way. Its
// context menu chooses the constellations, the orbits and planning mode.
//
// The first activation reads the receiver's tracking elevation mask and whether it knows Galileo
// (on the UI thread, under the wait cursor); a failure is reported and ends the sheet, and the next
// activation tries again. Status records reach the plot at most every 500 ms, every 3000 ms while
// orbits are drawn.
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/IStatusListener.h"
#include "pellard/stopwatch.h"
#include "qwl/slider.h"
#include "quilmet/BitmapButton.h"
#include "tavrin/listeners/almanacstorage.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/status/SkyPlot.h"

class CStatusSatPlotPP : public CTessanPropertyPage {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  static constexpr int kRefreshMs = 500;
  static constexpr int kOrbitRefreshMs = 3000;
  // Minutes per slider step, and the slider's reach in steps either way.
  static constexpr int kMinutesPerStep = 15;
  static constexpr int kSteps = 48;
  static constexpr int kMaxHours = 12;
  static constexpr qwl::UINT kConstellationCommand = 5000;
  static constexpr qwl::UINT kShowOrbitsCommand = 6000;
  static constexpr qwl::UINT kPlanningModeCommand = 6001;

  CStatusSatPlotPP(ReceiverPtr receiver, const corvel::CAlmanacStorage* almanacs);

  void OnStatus(const STATUS& status);
  // Whether OnStatus would show this record now (the sheet completes only records a page takes).
  bool TakesStatus(const STATUS& status) const;
  CSkyPlot& Plot() { return m_plot; }
  qwl::SliderCtrl& Slider() { return m_slider; }
  double ElevationMask() const { return m_mask; }
  bool IsInitialised() const { return m_initialised; }

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool Initialise();
  void UpdatePlotLayout();
  void SetHours(int hours);
  void OnContextMenu(qwl::Window* wnd, qwl::CPoint pt);
  void OnScroll(qwl::UINT code, qwl::UINT pos, qwl::Window* ctrl);
  void OnHourBack();
  void OnHourForward();
  void OnConstellationCommand(qwl::UINT id);
  void OnShowOrbits();
  void OnPlanningMode();

  const corvel::CAlmanacStorage* m_almanacs;
  qwl::CRect m_plotRect;
  bool m_initialised = false;
  double m_mask = 0;
  pellard::CStopWatch m_watch;
  CSkyPlot::Filter m_filter;
  CSkyPlot m_plot;
  qwl::SliderCtrl m_slider;
  quilmet::CBitmapButton m_back;
  quilmet::CBitmapButton m_forward;
};
