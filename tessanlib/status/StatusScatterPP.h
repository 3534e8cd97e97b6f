// CStatusScatterPP: the "Scatter" page of the status sheet: the scatter plot with its zoom, clear,
// fit, centre and settings buttons under it (portrait) or beside it (landscape). The sheet hands it
// every status record; at most one position with a solution per 500 ms reaches the plot. The wheel
// over the plot zooms, one step per notch. It sends no receiver commands.
//
// Thread safety: UI thread only.
#pragma once

#include <array>

#include "corvel/IStatusListener.h"
#include "pellard/stopwatch.h"
#include "quilmet/BitmapButton.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/status/ScatterPlot.h"

class CStatusScatterPP : public CTessanPropertyPage {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  static constexpr int kPlotIntervalMs = 500;
  static constexpr int kWheelDelta = 120;

  explicit CStatusScatterPP(ReceiverPtr receiver);

  void OnStatus(const STATUS& status);
  // The wheel at a screen point; true when it zoomed.
  qwl::BOOL OnMouseWheel(qwl::UINT flags, short delta, qwl::CPoint screen);

  CScatterPlot& Plot() { return m_plot; }

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnZoomIn() { m_plot.ZoomIn(); }
  void OnZoomOut() { m_plot.ZoomOut(); }
  void OnClear() { m_plot.Clear(); }
  void OnFit() { m_plot.CenterOnPoints(true); }
  void OnCenter() { m_plot.CenterOnPoints(false); }
  void OnSettings();

  pellard::CStopWatch m_watch;
  CScatterPlot m_plot;
  std::array<quilmet::CBitmapButton, 6> m_buttons;
};
