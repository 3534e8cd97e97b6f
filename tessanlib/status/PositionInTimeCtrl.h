// CPositionInTimeCtrl: one coordinate of the receiver's position against the time of its arrival,
// over a window of 1 minute to 5 hours, newest at the right. The vertical scale follows the values
// inside the window (labelled +-half their span), the trace is coloured by solution type, and the
// newest coordinate is written at the bottom left. It repaints from its own one-second timer only,
// never when a point arrives.
//
// The store keeps at most the newest 100,000 points (cut back once it holds more than 101,000), and
// drops points five hours old only once more than 1,000 of them gathered. Where the window holds
// more points than the control has pixel columns, each column is drawn as one vertical run.
//
// A span of zero (one point, a still receiver) draws the trace on the middle row with "0.0 m"
// labels, and a lone point is drawn as a small mark. An error while drawing is reported once,
// outside the paint, and painting goes on.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QFont>
#include <QImage>

#include "pellard/exception.h"
#include "qwl/draw.h"
#include "qwl/static.h"

class CPositionInTimeCtrl : public qwl::Static {
 public:
  static constexpr std::uintptr_t kTimerId = 100;
  static constexpr unsigned kTimerMs = 1000;
  static constexpr unsigned kMinWindow = 60;
  static constexpr unsigned kMaxWindow = 18000;
  static constexpr std::size_t kReserved = 101000;
  static constexpr std::size_t kKept = 100000;
  static constexpr std::size_t kOldKept = 999;
  static constexpr std::int64_t kOldAgeMs = 18'000'000;
  static constexpr qwl::UINT WM_REPORT_DRAW_ERROR = qwl::WM_APP + 3;

  struct Point {
    std::int64_t timeMs;  // the handheld's UTC time when it was added
    float value;
    int solutionType;
  };
  static_assert(sizeof(Point) == 16);

  // What the last paint drew.
  struct Drawn {
    bool lines = false;  // joined by lines (fewer points than columns), else column runs
    std::size_t points = 0;
    pellard::ustring upper, lower;  // the scale labels
    struct Run {
      int x, top, bottom;
      qwl::COLORREF colour;
    };
    std::vector<Run> runs;                 // column runs, or single points in line mode
    std::vector<qwl::COLORREF> segments;  // the colour of each line segment, newest first
    bool mark = false;                    // a lone point drawn as a mark
  };

  explicit CPositionInTimeCtrl(qwl::UINT titleId);

  // Appends a point (a value that is not finite is refused: false) and keeps the text.
  bool AddPoint(double value, std::int64_t utcMs, int solutionType, const pellard::ustring& text);
  // Clamped to kMinWindow .. kMaxWindow; returns the value kept.
  unsigned SetWindowLength(unsigned seconds);
  unsigned GetWindowLength() const { return m_windowLength; }
  void Clear();

  const std::vector<Point>& Points() const { return m_points; }
  const pellard::ustring& Text() const { return m_text; }
  qwl::UINT TitleId() const { return m_titleId; }
  const Drawn& LastDrawn() const { return m_drawn; }
  // The background labels now prepared: left, centre.
  const pellard::ustring& WindowLabel() const { return m_windowLabel; }
  const pellard::ustring& HalfWindowLabel() const { return m_halfLabel; }

  // "%02d:%02d:%02d" from an hour, "%02d:%02d" from a minute, ":%02d" below.
  static pellard::ustring FormatSeconds(unsigned seconds);

  // The whole picture for a client area of size at UTC now; false when nothing could be drawn.
  bool Render(QPainter& dc, qwl::SIZE size, std::int64_t nowMs);

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  qwl::LRESULT OnReportDrawError(qwl::WPARAM, qwl::LPARAM);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool PrepareBackground(qwl::SIZE size);
  void DrawContent(QPainter& dc, qwl::SIZE size, std::int64_t nowMs);

  qwl::UINT m_titleId;
  std::uintptr_t m_timer = 0;
  unsigned m_windowLength = kMinWindow;
  std::uint32_t m_lastPaint = 0;
  std::vector<Point> m_points;
  pellard::ustring m_text;
  // The background layer.
  QImage m_background;
  qwl::SIZE m_backgroundSize{0, 0};
  unsigned m_backgroundWindow = 0;
  std::optional<QFont> m_titleFont, m_labelFont;
  pellard::ustring m_windowLabel, m_halfLabel;
  Drawn m_drawn;
  // A drawing error waiting to be reported, and whether one was reported.
  pellard::CStdException::CExInfo m_drawError;
  bool m_reported = false;
};
