/*
 * Edits three optional limits, each a check box with an edit, through one table that ties the
 * controls to a field of the log's record. The values are copied into m_values on first
 * activation, checked on leaving the page, and written back to the record only in OnOK.
 */
#include "tessanlib/logging/ExplorerLogQuotasPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include "tessanlib/logging/LogsResources.h"

namespace {

using namespace tessanlib::logs;

// The three quotas: box, edit and the record's field.
struct QUOTA_ROW {
  qwl::UINT box, edit;
  std::uint32_t LogSessionSettings::*field;
};
// The row order must match m_values and the maxima in DoDataExchange, which are reached by the
// same index.
constexpr QUOTA_ROW kQuotaRows[] = {{IDC_LOG_QUOTA_SIZE_ON, IDC_LOG_QUOTA_SIZE, &LogSessionSettings::quotaSize},
                                    {IDC_LOG_QUOTA_FILES_ON, IDC_LOG_QUOTA_FILES, &LogSessionSettings::quotaFiles},
                                    {IDC_LOG_QUOTA_TIME_ON, IDC_LOG_QUOTA_TIME, &LogSessionSettings::quotaTime}};

// Runs while the base class is being initialised, so the resources are there before the template
// id is used.
qwl::UINT ExplorerLogQuotasPPTemplate() {
  EnsureLogsResources();
  return IDD_LOG_QUOTAS;
}

}  // namespace

// The id range runs from the first box to the last edit, so it can take in controls that are not
// boxes; OnBox ignores those.
QWL_BEGIN_MESSAGE_MAP(CExplorerLogQuotasPP, quilmet::CResizablePropertyPage)
m.ControlRange(qwl::BN_CLICKED, IDC_LOG_QUOTA_SIZE_ON, IDC_LOG_QUOTA_TIME, &CExplorerLogQuotasPP::OnBox);
QWL_END_MESSAGE_MAP()

CExplorerLogQuotasPP::CExplorerLogQuotasPP(LogSessionSettings& log, const LogCapabilities& caps)
    : CResizablePropertyPage(ExplorerLogQuotasPPTemplate()), m_log(log), m_caps(caps) {
  const bool wide = pellard::IsWideScreen();
  for (const QUOTA_ROW& row : kQuotaRows) {
    AddControl(int(row.box), 0, 0, wide ? 0.4 : 1, 0);
    AddControl(int(row.edit), wide ? 0.4 : 0, 0, wide ? 0.9 : 1, 0);
  }
}

void CExplorerLogQuotasPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  const unsigned maxima[3] = {kMaxSize, unsigned(m_caps.maxQuotaFiles), kMaxTime};
  for (std::size_t i = 0; i < 3; ++i) {
    qwl::DDX_Text(pDX, int(kQuotaRows[i].edit), m_values[i]);
    const bool on = IsDlgButtonChecked(int(kQuotaRows[i].box)) != 0;
    // The allowed range follows the box: a size quota that is on must be 1 to 65535, one that is
    // off must be 0. So a checked box never stores 0, which would mean no limit.
    qwl::DDV_MinMaxUInt(pDX, m_values[i], on ? 1 : 0, on ? maxima[i] : 0);
  }
}

qwl::BOOL CExplorerLogQuotasPP::OnSetActive() {
  // Only the first activation loads from the record; loading again would discard what the user has
  // typed since.
  if (!m_initialised) {
    for (std::size_t i = 0; i < 3; ++i) {
      m_values[i] = m_log.*kQuotaRows[i].field;
      CheckDlgButton(int(kQuotaRows[i].box), m_values[i] != 0 ? qwl::BST_CHECKED : qwl::BST_UNCHECKED);
      GetDlgItem(kQuotaRows[i].edit)->EnableWindow(m_values[i] != 0 ? qwl::TRUE : qwl::FALSE);
    }
    UpdateData(qwl::FALSE);
    m_initialised = true;
  }
  return CResizablePropertyPage::OnSetActive();
}

void CExplorerLogQuotasPP::OnBox(qwl::UINT id) {
  for (const QUOTA_ROW& row : kQuotaRows) {
    if (row.box != id) continue;
    const bool on = IsDlgButtonChecked(int(id)) != 0;
    // Setting 1 or 0 keeps the edit inside the range that DoDataExchange demands for the box's new
    // state.
    SetDlgItemText(int(row.edit), on ? L"1" : L"0");
    GetDlgItem(row.edit)->EnableWindow(on ? qwl::TRUE : qwl::FALSE);
  }
}

qwl::BOOL CExplorerLogQuotasPP::OnKillActive() {
  // Input out of range keeps the user on this page.
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  return CResizablePropertyPage::OnKillActive();
}

void CExplorerLogQuotasPP::OnOK() {
  // A page that was never shown has no loaded values; without this test its zeros would wipe the
  // record's quotas.
  if (!m_initialised || !UpdateData(qwl::TRUE)) return;
  for (std::size_t i = 0; i < 3; ++i) m_log.*kQuotaRows[i].field = m_values[i];
  CResizablePropertyPage::OnOK();
}
