// CStatusPositionPP: the "Position" page of the status sheet: the latest position (geodetic or
// Cartesian by the global setting), the solution with its qualifiers, PDOP and RMS, the base
// distance, the receiver's date and time, and per constellation the satellites used and not used.
// Each group is written at most every 500 ms and emptied after more than 2000 ms without news (a
// one-second window timer); a tap on a constellation's counts opens a small tooltip.
//
// Thread safety: UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "corvel/IStatusListener.h"
#include "pellard/stopwatch.h"
#include "pellard/ustring.h"
#include "quilmet/CustomToolTip.h"
#include "quilmet/StaticEx.h"
#include "tessanlib/TessanPropertyPage.h"

class CStatusPositionPP : public CTessanPropertyPage {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  using ESolutionType = corvel::IStatusListener::ESolutionType;
  static constexpr std::uintptr_t kRefreshTimer = 100;
  static constexpr int kRefreshMs = 500;
  static constexpr int kStaleMs = 2000;

  // The constellation's name with its two counts.
  class CConstellationInfoToolTip : public quilmet::CCustomToolTip {
   public:
    void Show(qwl::Window* parent, int constellation, int used, int notUsed);
    int Constellation() const { return m_constellation; }
    int Used() const { return m_used; }
    int NotUsed() const { return m_notUsed; }

   protected:
    bool DrawContent(QPainter& dc, qwl::SIZE& size) override;

   private:
    int m_constellation = 0;
    int m_used = 0;
    int m_notUsed = 0;
  };

  explicit CStatusPositionPP(ReceiverPtr receiver);

  void OnStatus(const STATUS& status);
  void OnBaseDistance(double metres);
  // The solution's name; empty for 0, "Unknown" for types without one.
  static pellard::ustring GetSolutionTypeText(ESolutionType type);
  // The solution's name with its qualifiers in brackets.
  static pellard::ustring GetSolutionText(ESolutionType type, std::optional<std::uint8_t> flags);
  void ClearFields(bool time, bool coordinates, bool satellites, bool baseDistance);

  const CConstellationInfoToolTip& ToolTip() const { return m_toolTip; }

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnKillActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  enum EGroup { COORDINATES, SATELLITES, TIME, BASE_DISTANCE, GROUP_COUNT };

  void OnTimer(std::uintptr_t id);
  void OnLButtonDown(qwl::UINT flags, qwl::CPoint pt);
  void SetupControls();
  void SetText(qwl::UINT id, const pellard::ustring& text);
  void SetTextIfChanged(qwl::UINT id, const pellard::ustring& text);

  std::array<pellard::CStopWatch, GROUP_COUNT> m_watches;
  CConstellationInfoToolTip m_toolTip;
  quilmet::CStaticEx m_solutionIcon;
  std::array<std::unique_ptr<quilmet::CStaticEx>, 14> m_counts;
  bool m_setUp = false;
  std::uintptr_t m_timer = 0;
};
