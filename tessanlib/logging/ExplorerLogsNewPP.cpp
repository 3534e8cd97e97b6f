/*
 * Lists a receiver's logs with their settings and current files, and lets the user edit, start and
 * stop them. The first activation reads everything from the receiver, builds the columns and then
 * starts a background task that keeps polling the files. That task hands its results over through
 * m_files and a posted message, and m_active tells it whether the page is showing; both are
 * guarded by the page's lock. Edited settings stay in m_logs and m_minter, beside copies as last
 * read, until OnOK writes them, while start and stop act on the receiver at once. Columns must be
 * rebuilt before cells are filled, and cells filled before widths are fitted.
 */
#include "tessanlib/logging/ExplorerLogsNewPP.h"

#include <qwl/draw.h>
#include <qwl/messages.h>
#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <pellard/translator.h>

#include <QFont>

#include "pellard/opening.h"
#include "pellard/registry.h"
#include "pellard/wait.h"
#include "qwl/screen.h"
#include "quilmet/ListCtrlEx.h"
#include "quilmet/OwnerDrawRows.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/ExplorerLogPS.h"
#include "tessanlib/logging/ExplorerMinterAdvDlg.h"
#include "tessanlib/logging/ExplorerStartLoggingDlg.h"
#include "tessanlib/logging/LogFileRefresh.h"
#include "tessanlib/logging/LogSessionIo.h"
#include "tessanlib/logging/LogStart.h"
#include "tessanlib/logging/LogsResources.h"
#include "tessanlib/status/LoggingDialogs.h"

namespace {

using namespace tessanlib::logs;
using corvel::CZqvReceiverMate;
using corvel::zqv::EDev;
using tessanlib::logging::TableCommandText;
using tessanlib::logging::TableDisplayText;

constexpr unsigned kExplorerLogsNewPPMateFactor = 5;
constexpr wchar_t kExplorerLogsNewPPSource[] = L"ExplorerLogsNewPP";
// These numbers go to Report and tell the error message which step failed: activation, OK or the
// start of a log.
constexpr int kActivateLine = 1;
constexpr int kOkLine = 2;
constexpr int kExplorerLogsNewPPStartLine = 3;

const quilmet::CContextHelpRegistar kExplorerLogsNewPPHelp(typeid(CExplorerLogsNewPP));

// Called while the base class is being initialised, so the resources are loaded before the
// template id is used.
qwl::UINT ExplorerLogsNewPPTemplate() {
  EnsureLogsResources();
  return IDD_EXPLORER_LOGS;
}

pellard::ustring ExplorerLogsNewPPXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

pellard::ustring ExplorerLogsNewPPPeriod(double seconds) {
  return pellard::ustring::fcvt(seconds, 6, true);
}

// The column table: caption, alignment, and when the column shows.
struct COLUMN_ROW {
  // The table's order is the order on screen. Two rows share COL_MINTER_PERIOD under different
  // captions; their conditions differ in caps.extended, so at most one of them is shown and stored
  // in m_columns.
  CExplorerLogsNewPP::EColumn column;
  const wchar_t* caption;
  int format;
  bool (*shown)(const CExplorerLogsNewPP::VIEW& view, const LogCapabilities& caps);
};

using VIEW = CExplorerLogsNewPP::VIEW;
constexpr int kCentre = qwl::LVCFMT_CENTER;

// clang-format off
constexpr COLUMN_ROW kColumnRows[] = {
    {CExplorerLogsNewPP::COL_LOG, L"Log", qwl::LVCFMT_LEFT, [](const VIEW&, const LogCapabilities&) { return true; }},
    {CExplorerLogsNewPP::COL_FILE_NAME, L"File Name", qwl::LVCFMT_LEFT,
     [](const VIEW& v, const LogCapabilities&) { return v.current; }},
    {CExplorerLogsNewPP::COL_FILE_SIZE, L"File Size, B", qwl::LVCFMT_RIGHT,
     [](const VIEW& v, const LogCapabilities&) { return v.current; }},
    {CExplorerLogsNewPP::COL_CURRENT_PERIOD, L"Current\rLogging Period, s", kCentre,
     [](const VIEW& v, const LogCapabilities&) { return v.current; }},
    {CExplorerLogsNewPP::COL_ELEVATION_MASK, L"Elevation\rMask, \u00b0", kCentre,
     [](const VIEW& v, const LogCapabilities&) { return v.current || v.minter; }},
    {CExplorerLogsNewPP::COL_PREFIX, L"Prefix", kCentre, [](const VIEW& v, const LogCapabilities&) { return v.minter; }},
    {CExplorerLogsNewPP::COL_MINTER_PERIOD, L"MINTER\rLogging Period, s", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.minter && c.extended; }},
    {CExplorerLogsNewPP::COL_MINTER_PERIOD, L"MINTER && AFRM\rLogging Period, s", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.minter && !c.extended; }},
    {CExplorerLogsNewPP::COL_ROTATION_PERIOD, L"AFRM Rotation\rPeriod, s", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.minter && !c.extended; }},
    {CExplorerLogsNewPP::COL_USE_FOR_MINTER, L"Use for\rMINTER && AFRM", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.minter && !c.extended; }},
    {CExplorerLogsNewPP::COL_MESSAGE_SET, L"Message\r\nSet", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.minter && c.hasMessageSet; }},
    {CExplorerLogsNewPP::COL_RINEX, L"RINEX\rVersion", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.rinex && c.hasRinex; }},
    {CExplorerLogsNewPP::COL_DRIVE, L"Drive", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.destination && c.hasDestination; }},
    {CExplorerLogsNewPP::COL_PATH, L"Path", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.destination && c.hasDestination; }},
    {CExplorerLogsNewPP::COL_QUOTA_SIZE, L"Quota,\r\nSize", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.quotas && c.hasQuotas; }},
    {CExplorerLogsNewPP::COL_QUOTA_FILES, L"Quota,\r\nFiles", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.quotas && c.hasQuotas; }},
    {CExplorerLogsNewPP::COL_QUOTA_TIME, L"Quota,\r\nTime, hrs", kCentre,
     [](const VIEW& v, const LogCapabilities& c) { return v.quotas && c.hasQuotas; }},
};
// clang-format on

// The view flags with their registry values and menu commands.
struct VIEW_ROW {
  const wchar_t* value;
  bool VIEW::*flag;
  qwl::UINT command;
};
// The names are the registry values that keep the user's choice between runs; a renamed one would
// no longer find its stored choice and the view would fall back to shown.
constexpr VIEW_ROW kViewRows[] = {
    {L"General", &VIEW::current, ID_LOG_VIEW_CURRENT},
    {L"MinterAndAFRM", &VIEW::minter, ID_LOG_VIEW_MINTER},
    {L"RINEX", &VIEW::rinex, ID_LOG_VIEW_RINEX},
    {L"Destination", &VIEW::destination, ID_LOG_VIEW_DESTINATION},
    {L"Quotas", &VIEW::quotas, ID_LOG_VIEW_QUOTAS},
};

// Returns null for a command that is not in the table, which both callers have to test.
const VIEW_ROW* ViewRowOf(qwl::UINT command) {
  for (const VIEW_ROW& row : kViewRows) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

bool ExplorerLogsNewPPRegistryKey(pellard::ustring& key) {
  return pellard::RegGetDefaultKeyName(nullptr, nullptr, CExplorerLogsNewPP::kRegistrySection, key);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerLogsNewPP, CTessanPropertyPage)
m.Message(qwl::WM_DESTROY, &CExplorerLogsNewPP::OnDestroy);
// Posted by BackgroundTask, so the list is touched only on the UI thread.
m.Message(CExplorerLogsNewPP::WM_LOG_FILES_CHANGED, &CExplorerLogsNewPP::OnLogFilesChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_LOGS_LIST, &CExplorerLogsNewPP::OnActivated);
m.Command(ID_LOG_EDIT, &CExplorerLogsNewPP::OnEdit);
m.UpdateCommand(ID_LOG_EDIT, &CExplorerLogsNewPP::OnUpdateEdit);
m.Command(ID_LOG_START_DEFAULT, &CExplorerLogsNewPP::OnStartDefault);
m.Command(ID_LOG_START_MANUAL, &CExplorerLogsNewPP::OnStartManual);
m.Command(ID_LOG_STOP, &CExplorerLogsNewPP::OnStop);
m.UpdateCommand(ID_LOG_START_DEFAULT, &CExplorerLogsNewPP::OnUpdateStart);
m.UpdateCommand(ID_LOG_START_MANUAL, &CExplorerLogsNewPP::OnUpdateStart);
m.UpdateCommand(ID_LOG_STOP, &CExplorerLogsNewPP::OnUpdateStop);
// One handler serves the whole run of ids; the distance from the first id is the index of the
// message set.
m.CommandRange(ID_LOG_SET_FIRST, ID_LOG_SET_LAST, &CExplorerLogsNewPP::OnEditSet);
m.Command(ID_LOG_SITE, &CExplorerLogsNewPP::OnSite);
m.Command(ID_LOG_MINTER_ADVANCED, &CExplorerLogsNewPP::OnMinterAdvanced);
m.CommandRange(ID_LOG_VIEW_CURRENT, ID_LOG_VIEW_RINEX, &CExplorerLogsNewPP::OnView);
m.CommandRange(ID_LOG_VIEW_DESTINATION, ID_LOG_VIEW_QUOTAS, &CExplorerLogsNewPP::OnView);
m.UpdateCommand(ID_LOG_VIEW_CURRENT, &CExplorerLogsNewPP::OnUpdateView);
m.UpdateCommand(ID_LOG_VIEW_MINTER, &CExplorerLogsNewPP::OnUpdateView);
m.UpdateCommand(ID_LOG_VIEW_RINEX, &CExplorerLogsNewPP::OnUpdateView);
m.UpdateCommand(ID_LOG_VIEW_DESTINATION, &CExplorerLogsNewPP::OnUpdateView);
m.UpdateCommand(ID_LOG_VIEW_QUOTAS, &CExplorerLogsNewPP::OnUpdateView);
QWL_END_MESSAGE_MAP()

CExplorerLogsNewPP::CExplorerLogsNewPP(ReceiverPtr receiver, CTessanPropertyPage* rotation,
                                       std::function<int()> rotationPeriod)
    : CTessanPropertyPage(std::move(receiver), ExplorerLogsNewPPTemplate()),
      m_rotation(rotation),
      m_rotationSource(std::move(rotationPeriod)),
      m_driveImages(m_pReceiver, pellard::GetSystemMetrics(qwl::SM_CXSMICON),
                    pellard::GetSystemMetrics(qwl::SM_CYSMICON)) {
  // -1 marks a column that is not shown; SetCell, SetCellDrive and AutoSizeColumn all rely on it.
  m_columns.fill(-1);
  AddControl(IDC_LOGS_LIST, 0, 0, 1, 1);
}

void CExplorerLogsNewPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_LOGS_LIST, m_list);
}

qwl::BOOL CExplorerLogsNewPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  if (m_driveImages.IsCreated() && m_driveImages.GetImageCount() > 0)
    m_list.SetImageList(&m_driveImages, qwl::LVSIL_SMALL);
  // A receiver that does not answer must not keep the page from opening. If only the second
  // question fails, the answer about the board is still kept.
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, kExplorerLogsNewPPMateFactor);
    m_caps.extended = mate.HasExtBoard();
    mate.GetMessageSets(m_menuSets, CZqvReceiverMate::SETS_DEFAULT);
  } catch (const pellard::CStdException&) {
    // The page then offers the full menu and no default message set.
  }
  SetContextMenu(g_TessanLibApp.GetModuleState(),
                 quilmet::MAKEINTRESOURCE(m_caps.extended ? IDR_LOGS_MENU_EXTENDED : IDR_LOGS_MENU));
  // The header draws its captions in the normal font, in as many lines as they have; its own font,
  // two and a half times as high, gives it the height of two lines and their margins.
  if (m_header.AttachToView(quilmet::ReportViewOf(m_list), &m_list)) {
    QFont tall = pellard::GetGUIFonts().GetNormalFont();
    // A QFont carries either a pixel or a point size and reports -1 for the pixel size when it was
    // set in points, so the size that is in use must be scaled. 12 pixels become 30; 9 points give
    // 22.5, cut to 22.
    if (tall.pixelSize() > 0) {
      tall.setPixelSize(int(tall.pixelSize() * 2.5));
    } else {
      tall.setPointSize(int(tall.pointSizeF() * 2.5));
    }
    m_header.SetFont(tall, qwl::TRUE);
  }
  m_initialised = false;
  // The background task reads m_active from its own thread, so the page's writes to it take the
  // lock.
  pellard::CLocker lock(this);
  m_active = false;
  return qwl::TRUE;
}

qwl::BOOL CExplorerLogsNewPP::OnSetActive() {
  try {
    // The reads run once. If one of them throws, m_initialised stays false, so OnOK and OnDestroy
    // write nothing and a further activation would start the reads afresh.
    if (!m_initialised) {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, kExplorerLogsNewPPMateFactor);
      pellard::ustring key;
      m_viewStored = ExplorerLogsNewPPRegistryKey(key);
      for (const VIEW_ROW& row : kViewRows) {
        // A view is shown unless the registry holds 0 for it, so a first run, or one without a
        // key, shows every view.
        std::uint32_t value = 1;
        if (m_viewStored) pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, row.value, value, 1);
        m_view.*row.flag = value != 0;
      }
      tessanlib::logging::ReadLogSessions(mate, m_caps, m_logs);
      // The copy is what OnOK compares the edited records with; it must be taken before the user
      // can change anything.
      m_logsRead = m_logs;
      m_list.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_SUBITEMIMAGES | qwl::LVS_EX_FULLROWSELECT);
      // Brings the drive parameters into the receiver's cache, where the drive icons' rules look;
      // the reply itself is not read. A receiver without them only shows no icons.
      try {
        mate.Execute(m_caps.extended ? L"print,dev/blk/a:on" : L"print,dev/blk:on", corvel::ISession::CACHE_NEVER, 0,
                     corvel::ISession::FLAG_CHECKSUM);
      } catch (const pellard::CCommException&) {
      }
      // Only the rotation page changes the period while the sheet is open: read once, so coming
      // back to the page never waits on the receiver.
      if (!m_caps.extended) m_receiverRotationPeriod = mate.GetLogRotPeriod();
      // Needs m_view, m_caps and m_logs, which decide the columns and rows, so it comes after all
      // three are read.
      RebuildColumns();
      RefreshSettings();
      tessanlib::logging::ReadMinterSettings(mate, m_minter);
      m_minterRead = m_minter;
      // Set only once every read has succeeded, since it allows OnOK to write to the receiver.
      m_initialised = true;
      // Comes last because the task copies the list of ports from m_logs once, at its start, and
      // would miss any log added later.
      StartBackgroundTask();
    }
    // The rotation page's value wins, as the user may have changed it without saving yet. Without
    // a source, or when it gives 0, the period read from the receiver is used: 0 and 3600 give
    // 3600.
    m_rotationPeriod = m_rotationSource ? m_rotationSource() : 0;
    if (m_rotationPeriod == 0) m_rotationPeriod = m_receiverRotationPeriod;
  } catch (const pellard::CStdException& e) {
    Report(e, kActivateLine);
  }
  // Outside the first-time block, because the period may have changed on the other page since the
  // last visit.
  RefreshRotationPeriods();
  AutoSizeColumns();
  {
    // The inner scope frees the lock before the base class runs, so the task is not held up by it.
    pellard::CLocker lock(this);
    m_active = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CExplorerLogsNewPP::OnKillActive() {
  {
    pellard::CLocker lock(this);
    // Pauses the polling without ending the task: it keeps waking but sends nothing until the page
    // is active again.
    m_active = false;
  }
  return CTessanPropertyPage::OnKillActive();
}

void CExplorerLogsNewPP::Report(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerLogsNewPPSource, line);
  // The page cannot go on after a failed exchange with the receiver, so the window is closed as if
  // cancelled.
  EndWindow(qwl::IDCANCEL);
}

void CExplorerLogsNewPP::OnOK() {
  // A page that was never opened, or failed to load, has no settings to write.
  if (m_initialised) {
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, kExplorerLogsNewPPMateFactor);
      tessanlib::logging::WriteLogSessionChanges(mate, m_caps, m_logsRead, m_logs);
      // Each copy is brought up to date straight after its own write, so if the second write
      // fails, the log settings already sent no longer count as changed.
      m_logsRead = m_logs;
      tessanlib::logging::WriteMinterChanges(mate, m_minterRead, m_minter);
      m_minterRead = m_minter;
    } catch (const pellard::CStdException& e) {
      Report(e, kOkLine);
    }
  }
  CTessanPropertyPage::OnOK();
}

void CExplorerLogsNewPP::OnDestroy() {
  CTessanPropertyPage::OnDestroy();
  pellard::ustring key;
  // Without a completed activation m_view was not read in full, and saving it could overwrite the
  // user's stored choice. The views are saved however the sheet was closed, Cancel included.
  if (!m_initialised || !ExplorerLogsNewPPRegistryKey(key)) return;
  for (const VIEW_ROW& row : kViewRows) {
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, row.value, std::uint32_t(m_view.*row.flag ? 1 : 0));
  }
}

// Leaves every cell but the log's name empty. Callers must follow with RefreshSettings and
// RefreshRotationPeriods; the file columns fill again with the next WM_LOG_FILES_CHANGED.
void CExplorerLogsNewPP::RebuildColumns() {
  m_list.DeleteAllItems();
  while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
  m_columns.fill(-1);
  // Counts only the columns shown, so list positions have no gaps. With the current view off, the
  // minter view on and no extended board, COL_LOG gets 0, COL_ELEVATION_MASK 1, COL_PREFIX 2 and
  // COL_MINTER_PERIOD 3, while COL_FILE_NAME stays -1.
  int next = 0;
  for (const COLUMN_ROW& row : kColumnRows) {
    if (!row.shown(m_view, m_caps)) continue;
    m_list.InsertColumn(next, ExplorerLogsNewPPXlate(row.caption), row.format, 100);
    // The owner-draw flag hands the caption to m_header, which draws it in several lines.
    const int format = row.format | quilmet::HDF_OWNERDRAW;
    if (!m_header.SetItemFormat(next, format)) m_header.InsertItemFormat(next, format);
    m_columns[row.column] = next++;
  }
  for (const auto& [port, log] : m_logs) {
    const int item = m_list.InsertItem(m_list.GetItemCount(), corvel::zqv::DevToName(port));
    // Later methods find a row's log by this port and not by the row number.
    m_list.SetItemData(item, std::uintptr_t(port));
  }
}

void CExplorerLogsNewPP::SetCell(int row, EColumn column, const pellard::ustring& text) {
  // Skipping hidden columns here lets callers fill every cell without asking which views are on.
  if (m_columns[column] >= 0) m_list.SetItemText(row, m_columns[column], text);
}

void CExplorerLogsNewPP::SetCellDrive(int row, EColumn column, wchar_t letter) {
  if (m_columns[column] < 0) return;
  qwl::LVITEM item;
  // Only the image is set, so the text SetCell put in the same cell stays.
  item.mask = qwl::LVIF_IMAGE;
  item.iItem = row;
  item.iSubItem = m_columns[column];
  item.iImage = m_driveImages.GetImageCount() > 0 ? m_driveImages.GetDriveImage(letter) : -1;
  m_list.SetItem(item);
}

pellard::ustring CExplorerLogsNewPP::FormatQuota(std::uint32_t quota) const {
  return quota == 0 ? g_TessanLibApp.XLoadString(IDS_LOGS_NONE) : pellard::ustring::format(L"%u", quota);
}

// Fills the columns that depend on the log's record alone. The rotation period also depends on the
// other page and is left to RefreshRotationPeriods, so a caller that changed a record needs both.
void CExplorerLogsNewPP::ShowLogSettings(int row, const LogSessionSettings& log) {
  SetCell(row, COL_ELEVATION_MASK, pellard::ustring::format(L"%d", log.elevationMask));
  SetCell(row, COL_PREFIX, log.prefix);
  SetCell(row, COL_MINTER_PERIOD, ExplorerLogsNewPPPeriod(log.period));
  SetCell(row, COL_USE_FOR_MINTER, ExplorerLogsNewPPXlate(log.useForMinter ? L"Yes" : L"No"));
  SetCell(row, COL_MESSAGE_SET, log.messageSet);
  SetCell(row, COL_RINEX, TableDisplayText(corvel::zqv::RinexVersionTable, log.rinex));
  SetCell(row, COL_DRIVE, TableDisplayText(corvel::zqv::DriveBlockTable, log.drive));
  const pellard::ustring drive = TableCommandText(corvel::zqv::DriveBlockTable, log.drive);
  // Only a command text of exactly one character is taken as a drive letter; an empty or longer
  // one gives L'\0', the value used here for no drive.
  SetCellDrive(row, COL_DRIVE, drive.size() == 1 ? drive[0] : L'\0');
  SetCell(row, COL_PATH, log.path);
  SetCell(row, COL_QUOTA_SIZE, FormatQuota(log.quotaSize));
  SetCell(row, COL_QUOTA_FILES, FormatQuota(log.quotaFiles));
  SetCell(row, COL_QUOTA_TIME, FormatQuota(log.quotaTime));
}

void CExplorerLogsNewPP::RefreshSettings() {
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const auto log = m_logs.find(EDev(m_list.GetItemData(row)));
    ShowLogSettings(row, log != m_logs.end() ? log->second : LogSessionSettings{});
  }
}

void CExplorerLogsNewPP::RefreshRotationPeriods() {
  if (m_columns[COL_ROTATION_PERIOD] < 0) return;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const auto log = m_logs.find(EDev(m_list.GetItemData(row)));
    if (log == m_logs.end()) {
      SetCell(row, COL_ROTATION_PERIOD, {});
      continue;
    }
    // A receiver without a multiplier rotates at the plain period. With one, a period of 3600 and
    // a multiplier of 4 show 14400.
    const int multiplier = m_caps.hasRotationMultiplier ? log->second.rotationMultiplier : 1;
    SetCell(row, COL_ROTATION_PERIOD, pellard::ustring::format(L"%d", m_rotationPeriod * multiplier));
  }
}

void CExplorerLogsNewPP::AutoSizeColumn(int column) {
  // Takes the -1 of a hidden column, so callers can pass an entry of m_columns untested.
  if (column < 0) return;
  // The header's hint is its widest caption line.
  m_list.SetColumnWidth(column, qwl::LVSCW_AUTOSIZE_USEHEADER);
}

void CExplorerLogsNewPP::AutoSizeColumns() {
  for (int column = 0; column < m_list.GetColumnCount(); ++column) AutoSizeColumn(column);
}

corvel::zqv::EDev CExplorerLogsNewPP::GetSelectedLog() const {
  // The row must be both focused and selected; if there is none, the result is EDev(0), which the
  // callers treat as no log.
  const int row = m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
  return row < 0 ? EDev(0) : EDev(m_list.GetItemData(row));
}

void CExplorerLogsNewPP::OnActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  // Activating a row does not pass through OnUpdateEdit, so OnEdit checks the selection itself.
  OnEdit();
}

void CExplorerLogsNewPP::OnUpdateEdit(qwl::CCmdUI* cmd) {
  cmd->Enable(m_logs.count(GetSelectedLog()) ? qwl::TRUE : qwl::FALSE);
}

void CExplorerLogsNewPP::OnEdit() {
  const EDev port = GetSelectedLog();
  const auto log = m_logs.find(port);
  if (log == m_logs.end()) return;
  // The sheet works on the record inside m_logs, not on a copy. Nothing is sent here: m_logsRead
  // keeps the old values, and the change goes out with OnOK.
  CExplorerLogPS sheet(this, port, log->second, m_caps, m_rotationPeriod, m_menuSets);
  if (sheet.DoModal() != qwl::IDOK) return;
  const int row = m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
  ShowLogSettings(row, log->second);
  // The sheet can change the multiplier, which ShowLogSettings does not display.
  RefreshRotationPeriods();
  AutoSizeColumns();
}

// --- the refresh ------------------------------------------------------------------------------

qwl::DWORD CExplorerLogsNewPP::BackgroundTask() {
  // A private copy, so the passes can run without holding the lock while they wait for the
  // receiver.
  std::set<EDev> ports;
  {
    pellard::CLocker lock(this);
    for (const auto& entry : m_logs) ports.insert(entry.first);
  }
  CLogFileRefresh refresh(m_pReceiver, &m_evStop);
  // A stopped pass asks no further log: its cancelled command is the last one sent.
  const auto active = [this] {
    // The stop event is tested first and without the lock, so a closing page ends the pass
    // promptly. Pass is given this same test and can ask it between logs.
    if (m_evStop.IsSet()) return false;
    pellard::CLocker lock(this);
    return m_active;
  };
  for (;;) {
    if (active()) {
      // A pass without a result leaves the former m_files in place and posts nothing, so the list
      // keeps what it shows.
      if (auto files = refresh.Pass(ports, active)) {
        pellard::CLocker lock(this);
        m_files = std::move(*files);
        // Posting does not wait for the UI thread, so doing it under the lock cannot block against
        // OnLogFilesChanged, which takes the same lock.
        PostMessage(WM_LOG_FILES_CHANGED);
      }
    }
    // Serves as both the pause between passes and the way out: any result but a timeout, such as
    // the stop event being set, ends the task at once.
    if (pellard::WaitFor(m_evStop, kRefreshPeriodMs) != pellard::WAIT_TIMEOUT) return 0;
  }
}

qwl::LRESULT CExplorerLogsNewPP::OnLogFilesChanged(qwl::WPARAM, qwl::LPARAM) {
  LogFileMap files;
  {
    pellard::CLocker lock(this);
    // Copied so that the lock is not held while the list is filled, which would stall the task.
    files = m_files;
  }
  bool arrived = false;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const auto file = files.find(EDev(m_list.GetItemData(row)));
    // A log with no entry in the latest result has its file cells cleared, so no old file name
    // lingers.
    if (file == files.end()) {
      SetCell(row, COL_FILE_NAME, {});
      SetCellDrive(row, COL_FILE_NAME, L'\0');
      SetCell(row, COL_FILE_SIZE, {});
      SetCell(row, COL_CURRENT_PERIOD, {});
      continue;
    }
    const LogFileInfo& info = file->second;
    // Must come before SetCell, as it looks for a name appearing in a cell that is still empty.
    // Columns are fitted only then; fitting them on every refresh would undo widths the user has
    // set.
    if (m_columns[COL_FILE_NAME] >= 0 && m_list.GetItemText(row, m_columns[COL_FILE_NAME]).empty() &&
        !info.name.empty()) {
      arrived = true;
    }
    SetCell(row, COL_FILE_NAME, info.name);
    SetCellDrive(row, COL_FILE_NAME, CLogFileRefresh::DriveLetterOfPath(info.name));
    // A negative size marks an error and is shown as text.
    SetCell(row, COL_FILE_SIZE,
            info.size < 0 ? g_TessanLibApp.XLoadString(IDS_LOGS_ERROR) : pellard::ustring::format(L"%lld", info.size));
    // The sign carries the case: below 0 there is no period, 0 means it varies, and anything above
    // is a period in seconds.
    SetCell(row, COL_CURRENT_PERIOD, info.currentPeriod < 0    ? g_TessanLibApp.XLoadString(IDS_LOGS_NONE)
                                     : info.currentPeriod == 0 ? g_TessanLibApp.XLoadString(IDS_LOGS_VARIABLE)
                                                               : ExplorerLogsNewPPPeriod(info.currentPeriod));
  }
  if (arrived) {
    for (const EColumn column : {COL_FILE_NAME, COL_FILE_SIZE, COL_CURRENT_PERIOD}) AutoSizeColumn(m_columns[column]);
  }
  return 0;
}

// --- start and stop -----------------------------------------------------------------------------

std::optional<pellard::ustring> CExplorerLogsNewPP::SelectedLogFile() {
  // m_menuFile has two levels: the outer one tells whether the receiver was asked for this menu,
  // the inner one whether it gave an answer. So three menu items cost one query, and a failed
  // query is not repeated for the next item.
  if (m_menuFile) return *m_menuFile;
  const EDev port = GetSelectedLog();
  if (port == EDev(0)) return std::nullopt;
  // The menu's questions run while the UI thread repaints; they are an opening, so once one goes
  // unanswered the rest are not sent.
  const pellard::COpening menu;
  m_menuFile = qwl::UiWait::WhilePainting([&]() -> std::optional<pellard::ustring> {
    try {
      CZqvReceiverMate mate(m_pReceiver, 0, kExplorerLogsNewPPMateFactor);
      if (!tessanlib::logging::IsLogStorageReady(mate)) return std::nullopt;
      // An empty name is an answer too: the log is writing no file. It must stay distinct from
      // nullopt, which means unknown.
      return mate.GetFilePortFileName(port, false, false);
    } catch (const pellard::CStdException&) {
      return std::nullopt;
    }
  });
  // Posted and not done at once, so the answer is still there for the menu's other items and is
  // dropped before a later menu asks again.
  qwl::MessageQueue::PostInvoke(m_hWnd, [this] { m_menuFile.reset(); });
  return *m_menuFile;
}

void CExplorerLogsNewPP::OnUpdateStart(qwl::CCmdUI* cmd) {
  const auto file = SelectedLogFile();
  // Needs a definite answer that no file is open. When the state is unknown, both this and
  // OnUpdateStop disable their items.
  cmd->Enable(file && file->empty() ? qwl::TRUE : qwl::FALSE);
}

void CExplorerLogsNewPP::OnUpdateStop(qwl::CCmdUI* cmd) {
  const auto file = SelectedLogFile();
  cmd->Enable(file && !file->empty() ? qwl::TRUE : qwl::FALSE);
}

void CExplorerLogsNewPP::OnStop() {
  const EDev port = GetSelectedLog();
  if (port == EDev(0)) return;
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, kExplorerLogsNewPPMateFactor);
    // Ends the log by stopping the messages sent to its port.
    mate.DisableMessages(port);
  } catch (const pellard::CStdException&) {
    // The next refresh shows whether the log still writes.
  }
}

void CExplorerLogsNewPP::OnStartDefault() {
  // The empty name and zero period mean that the user chose neither. An empty selection needs no
  // test here, since StartFileLogging returns on EDev(0).
  StartFileLogging(GetSelectedLog(), {}, 0.0);
}

void CExplorerLogsNewPP::OnStartManual() {
  const EDev port = GetSelectedLog();
  const auto log = m_logs.find(port);
  if (port == EDev(0) || log == m_logs.end()) return;
  pellard::ustring name;
  double period = 0.0;
  // The dialog works on the log's current message set, including an edit not yet written by OnOK,
  // and its name and period are used only after OK.
  CExplorerStartLoggingDlg dialog(m_pReceiver, this, port, L"/msg/" + log->second.messageSet, name, period);
  if (dialog.DoModal() == qwl::IDOK) StartFileLogging(port, name, period);
}

void CExplorerLogsNewPP::StartFileLogging(EDev port, const pellard::ustring& name, double period) {
  if (port == EDev(0)) return;
  const auto log = m_logs.find(port);
  if (log == m_logs.end()) return;
  // The questions are passed as callbacks, so the start routine can ask them at the point where
  // they arise and stays free of the page's windows.
  tessanlib::logging::LogStartQuestions ask;
  ask.applyValues = [this](const pellard::ustring& question) {
    return MessageBox(question, {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION) == qwl::IDYES;
  };
  // Three answers are possible here, so the button's id is returned as it is and not reduced to
  // yes or no.
  ask.replaceFile = [this](const pellard::ustring& file) {
    return MessageBox(pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_LOGS_FILE_EXISTS), file.c_str()), {},
                      pellard::MB_YESNOCANCEL | pellard::MB_ICONQUESTION);
  };
  ask.sendSite = [](CZqvReceiverMate& mate) {
    const CTessanGlobalSettings::SiteParameters site = CTessanGlobalSettings::Ref().GetSiteParameters();
    const LoggingDialogs& dialogs = LoggingDialogsInUse();
    // The site goes out only if the user's settings ask for it and the dialogs in use supply a
    // writer; the pointer may be null.
    if (site.AutoSend && dialogs.writeSiteParameters) dialogs.writeSiteParameters(mate, site);
  };
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kExplorerLogsNewPPMateFactor);
    // The full qualification is needed: inside this class the plain name would find the member
    // function and not the free one.
    tessanlib::logging::StartFileLogging(mate, port, log->second, name, period, ask);
  } catch (const pellard::CStdException& e) {
    Report(e, kExplorerLogsNewPPStartLine);
  }
}

// --- the other commands -------------------------------------------------------------------------

void CExplorerLogsNewPP::OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) {
  if (!menu) return;
  // The placeholder item serves to find the submenu. It is removed with the rest before the
  // receiver's own sets are added, so on a menu that still has it the list is built anew.
  if (qwl::MenuModel* sets = menu->FindPopupMenuFromID(ID_LOG_SETS_DUMMY)) {
    while (sets->GetMenuItemCount() > 0) sets->RemoveMenu(0, qwl::MF_BYPOSITION);
    for (std::size_t i = 0; i < m_menuSets.size(); ++i) {
      // The id carries the index, which OnEditSet takes back out: the third set gets
      // ID_LOG_SET_FIRST + 2.
      sets->AppendMenu(qwl::MF_STRING, ID_LOG_SET_FIRST + qwl::UINT(i), m_menuSets[i]);
    }
  }
  // Views the receiver cannot fill are taken off the menu. Their flags in m_view may still be on,
  // which does no harm as the column conditions test the capabilities too.
  const struct {
    bool has;
    qwl::UINT command;
  } optional[] = {{m_caps.hasRinex, ID_LOG_VIEW_RINEX},
                  {m_caps.hasDestination, ID_LOG_VIEW_DESTINATION},
                  {m_caps.hasQuotas, ID_LOG_VIEW_QUOTAS}};
  for (const auto& o : optional) {
    if (!o.has) menu->RemoveMenu(o.command, qwl::MF_BYCOMMAND);
  }
}

void CExplorerLogsNewPP::OnEditSet(qwl::UINT id) {
  const std::size_t index = id - ID_LOG_SET_FIRST;
  // The whole id range is routed here even when there are fewer sets, so the index must be
  // checked. The subtraction is unsigned, so an id below the first would also fail this test.
  if (index >= m_menuSets.size()) return;
  run_LoggingMessagesDlg(m_pReceiver, this, m_menuSets[index].c_str(), m_menuSets);
}

void CExplorerLogsNewPP::OnMinterAdvanced() {
  // The dialog gets m_minter itself, so there is no result to copy back; OnOK later hands it to
  // WriteMinterChanges together with the values as read.
  CExplorerMinterAdvDlg dialog(this, &m_minter);
  dialog.DoModal();
}

void CExplorerLogsNewPP::OnSite() {
  run_SiteConfigurationDlg(m_pReceiver, this);
}

void CExplorerLogsNewPP::OnView(qwl::UINT id) {
  const VIEW_ROW* row = ViewRowOf(id);
  if (!row) return;
  m_view.*row->flag = !(m_view.*row->flag);
  // The order matters: rebuilding empties the list and renumbers the columns, the two refreshes
  // fill them, and only then can the widths fit the contents.
  RebuildColumns();
  RefreshSettings();
  RefreshRotationPeriods();
  AutoSizeColumns();
}

void CExplorerLogsNewPP::OnUpdateView(qwl::CCmdUI* cmd) {
  const VIEW_ROW* row = ViewRowOf(cmd->m_nID);
  // A command outside the table is shown unchecked.
  cmd->SetCheck(row && m_view.*row->flag ? 1 : 0);
}
