// CStatusPositionInTimePP: the "Position In Time" page of the status sheet: three graphs of how the
// position moves, the north, east and up offsets in metres from the first position the page got
// (geodetic setting) or the X, Y and Z differences from it (Cartesian setting), over a common time
// window of 1 minute to 5 hours set by "+", "-" and the track bar. "x" clears the graphs; the
// reference stays. At most one record per 500 ms is plotted, only with a solution.
//
// Thread safety: UI thread only.
#pragma once

#include <array>
#include <optional>

#include "corvel/IStatusListener.h"
#include "pellard/stopwatch.h"
#include "quilmet/BitmapButton.h"
#include "qwl/slider.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/status/PositionInTimeCtrl.h"

class CStatusPositionInTimePP : public CTessanPropertyPage {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  static constexpr int kPlotIntervalMs = 500;
  static constexpr unsigned kStep = 60;

  explicit CStatusPositionInTimePP(ReceiverPtr receiver);

  void OnStatus(const STATUS& status);

  CPositionInTimeCtrl& Graph(int i) { return *m_graphs[static_cast<std::size_t>(i)]; }
  qwl::SliderCtrl& Window() { return m_window; }

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct Xyz {
    double x, y, z;
  };
  void OnZoomIn();
  void OnZoomOut();
  void OnClear();
  void OnScroll(qwl::UINT code, qwl::UINT pos, qwl::Window* ctrl);
  void ApplyWindow(unsigned seconds);
  void Add(const std::array<double, 3>& values, int solutionType, const std::array<pellard::ustring, 3>& texts);

  std::array<std::unique_ptr<CPositionInTimeCtrl>, 3> m_graphs;
  qwl::SliderCtrl m_window;
  std::array<quilmet::CBitmapButton, 3> m_buttons;
  std::optional<corvel::IStatusListener::GEO_SOLUTION> m_refGeo;
  std::optional<Xyz> m_refXyz;
  pellard::CStopWatch m_watch;
};
