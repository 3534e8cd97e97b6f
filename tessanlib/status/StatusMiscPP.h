// CStatusMiscPP: the "Misc" page of the status sheet: single values of the receiver's state as a
// parameter/value list: tracking time, oscillator and clock offsets, ionospheric scintillation,
// the auto seed state, spoofing detection and the DC supply of the external and heading
// antennas. The optional rows follow what the receiver says it has when the page is first shown.
// Values from records are written at most every 500 ms (spoofing on every record) and emptied
// after more than 10 s without news; the antenna supply is polled once a second while the page is
// the active tab, on the page's worker so that a slow receiver never holds up the screen.
//
// Thread safety: UI thread, except the poll on the page's worker, which reads the polled rows and
// the active flag under the page's lock and posts its values (WM_APP+2) to the page.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "corvel/IStatusListener.h"
#include "quilmet/ListCtrlEx.h"
#include "quilmet/ListCtrlEx2.h"
#include "tessanlib/TessanPropertyPage.h"

class CStatusMiscPP : public CTessanPropertyPage {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  static constexpr std::uintptr_t kRefreshTimer = 100;
  static constexpr qwl::UINT WM_ANTENNA_STATUS = qwl::WM_APP + 2;
  static constexpr std::uint32_t kRefreshMs = 500;
  static constexpr std::uint32_t kStaleMs = 10000;
  static constexpr qwl::COLORREF kDarkRed = qwl::RGB(128, 0, 0);
  static constexpr qwl::COLORREF kDarkGreen = qwl::RGB(0, 128, 0);

  enum ERow {
    TRACKING_TIME,
    OSCILLATOR_OFFSET,
    CLOCK_OFFSET,
    CLOCK_DERIVATIVE,
    SCINTILLATION,
    AFFECTED_SATELLITES,
    AUTO_SEED,
    SPOOFING,
    EXTERNAL_ANTENNA,
    HD_ANTENNA,
    ROW_COUNT
  };

  explicit CStatusMiscPP(ReceiverPtr receiver);

  void OnStatus(const STATUS& status);
  void OnShortTermBase(std::uint8_t status);
  void ShowValues(const STATUS& status, std::optional<std::uint8_t> autoSeed);

  // The list index of a row, -1 when the page has none.
  int RowIndex(ERow row) const { return m_rows[row]; }
  quilmet::CListCtrlExStd& List() { return m_list; }
  // The value cell of a row (none without the row).
  std::optional<quilmet::CListCtrlEx2::SUBITEM> ValueCell(ERow row) const;
  // Whether the antenna poll of a tick is still running on the worker.
  bool IsPolling() const { return m_task.IsRunning(); }

  static pellard::ustring TrackingTimeText(std::uint32_t seconds);
  // The auto seed state's text, translated.
  static pellard::ustring AutoSeedText(std::uint8_t status);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::DWORD BackgroundTask() override;

 private:
  void BuildRows();
  // The value column as wide as its widest value, the names in what is left.
  void SizeColumns();
  int AppendRow(ERow row, qwl::UINT label);
  void Write(ERow row, const pellard::ustring& text, std::optional<qwl::COLORREF> colour, bool timed);
  bool Due(ERow row, std::uint32_t now) const;
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  qwl::LRESULT OnAntennaStatus(qwl::WPARAM wParam, qwl::LPARAM lParam);

  bool m_rowsBuilt = false;  // both flags under the page's lock
  bool m_active = false;
  std::uintptr_t m_timer = 0;
  std::array<int, ROW_COUNT> m_rows;
  // The antenna rows the poll asks for (under the page's lock): a failed poll stops asking.
  std::array<bool, 2> m_polled{};
  std::uint8_t m_lastAutoSeed = 255;
  std::map<int, std::uint32_t> m_written;  // row index -> tick of its last write
  quilmet::CListCtrlExStd m_list;
};
