// CExplorerLogsNewPP: the explorer sheet's "Logs" page: one row per receiver log ("File A" ...)
// with the file it writes now, the file's size and its current period (kept up to date about once
// a second by the page's worker while the page shows), and, in columns the user switches on and
// off from the "View" menu, each log's settings. From its menu the user edits a log's settings
// in the logging session sheet (or by activating its row), starts logging on a log
// (a file the receiver names, or a typed name and period), stops it, edits the front-panel
// logging, a default message set and the site parameters. The settings are read at the first showing; OK writes back only those
// that changed. The view is remembered between runs.
//
// Thread safety: UI thread, except BackgroundTask (the worker), which shares `active` and the
// published files with the UI thread under the page's lock.
#pragma once

#include <qwl/listctrl.h>

#include <array>
#include <functional>
#include <vector>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/explorer/DriveImageList.h"
#include "tessanlib/logging/HeaderCtrlEx.h"
#include "tessanlib/logging/LogCapabilities.h"
#include "tessanlib/logging/LogFileInfo.h"
#include "tessanlib/logging/LogSessionSettings.h"
#include "tessanlib/logging/MinterSettings.h"

class CExplorerLogsNewPP : public CTessanPropertyPage {
 public:
  static constexpr const wchar_t* kRegistrySection = L"private\\CExplorerLogsNewPP";
  static constexpr qwl::UINT WM_LOG_FILES_CHANGED = qwl::WM_APP + 2;
  static constexpr std::uint32_t kRefreshPeriodMs = 1000;

  // The columns, in their order on the page; the two front-panel period columns exclude each other.
  enum EColumn : int {
    COL_LOG, COL_FILE_NAME, COL_FILE_SIZE, COL_CURRENT_PERIOD, COL_ELEVATION_MASK, COL_PREFIX, COL_MINTER_PERIOD,
    COL_ROTATION_PERIOD, COL_USE_FOR_MINTER, COL_MESSAGE_SET, COL_RINEX, COL_DRIVE, COL_PATH, COL_QUOTA_SIZE,
    COL_QUOTA_FILES, COL_QUOTA_TIME, COL_COUNT
  };
  struct VIEW {
    bool current = true, minter = true, rinex = true, destination = true, quotas = true;
  };

  // rotation: the sheet's file rotation page (not owned, may be null); rotationPeriod: its period in
  // seconds (0 or empty: the receiver's own).
  CExplorerLogsNewPP(ReceiverPtr receiver, CTessanPropertyPage* rotation, std::function<int()> rotationPeriod = {});

  CTessanPropertyPage* RotationPage() const { return m_rotation; }

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  qwl::DWORD BackgroundTask() override;
  void OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) override;

  // What the page holds.
  const LogSessionMap& Logs() const { return m_logs; }
  LogSessionMap& Logs() { return m_logs; }
  const LogCapabilities& Caps() const { return m_caps; }
  const VIEW& View() const { return m_view; }
  const MinterSettings& Minter() const { return m_minter; }
  int Column(EColumn column) const { return m_columns[column]; }
  qwl::ListCtrl& List() { return m_list; }
  const CHeaderCtrlEx& Header() const { return m_header; }
  // The log of the first row that is focused and selected; 0 when none.
  corvel::zqv::EDev GetSelectedLog() const;

  // Menu handlers.
  void OnEdit();
  void OnUpdateEdit(qwl::CCmdUI* cmd);
  void OnStartDefault();
  void OnStartManual();
  void OnStop();
  void OnUpdateStart(qwl::CCmdUI* cmd);
  void OnUpdateStop(qwl::CCmdUI* cmd);
  void OnMinterAdvanced();
  void OnEditSet(qwl::UINT id);
  void OnSite();
  void OnView(qwl::UINT id);
  void OnUpdateView(qwl::CCmdUI* cmd);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnDestroy();
  qwl::LRESULT OnLogFilesChanged(qwl::WPARAM, qwl::LPARAM);
  void OnActivated(qwl::NMHDR* header, qwl::LRESULT* result);

  void RebuildColumns();
  void RefreshSettings();
  void RefreshRotationPeriods();
  void ShowLogSettings(int row, const LogSessionSettings& log);
  void AutoSizeColumn(int column);
  void AutoSizeColumns();
  void SetCell(int row, EColumn column, const pellard::ustring& text);
  // The drive icon of a cell: the drive list's image of letter (the character 0: none known).
  void SetCellDrive(int row, EColumn column, wchar_t letter);
  void Report(const pellard::CStdException& e, int line);
  // Whether the selected log's storage is ready and its file name; nullopt when there is no
  // selected log or the receiver does not answer.
  std::optional<pellard::ustring> SelectedLogFile();
  void StartFileLogging(corvel::zqv::EDev port, const pellard::ustring& name, double period);
  pellard::ustring FormatQuota(std::uint32_t quota) const;

  // The answer of SelectedLogFile for the menu being updated: its enabling handlers share one
  // reading (and a silent receiver's one time-out); dropped once that turn of messages is over.
  std::optional<std::optional<pellard::ustring>> m_menuFile;
  CTessanPropertyPage* m_rotation;
  std::function<int()> m_rotationSource;
  bool m_initialised = false;
  bool m_active = false;  // under the page's lock
  std::array<int, COL_COUNT> m_columns{};
  LogCapabilities m_caps;
  int m_rotationPeriod = 0;
  int m_receiverRotationPeriod = 0;  // "log/rot/sc/period" as the first showing read it
  std::vector<pellard::ustring> m_menuSets;
  VIEW m_view;
  bool m_viewStored = false;  // the view's key could be resolved
  LogSessionMap m_logs;
  LogSessionMap m_logsRead;  // as read from the receiver
  MinterSettings m_minter;
  MinterSettings m_minterRead;  // as read from the receiver
  LogFileMap m_files;        // under the page's lock
  CHeaderCtrlEx m_header;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
  CDriveImageList m_driveImages;  // "File Name" and "Drive" cells, from the receiver's cached drives
};
