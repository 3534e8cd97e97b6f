#include "tessanlib/logging/ExplorerLogDestinationPP.h"

#include <qwl/ddx.h>

#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/LogSessionIo.h"
#include "tessanlib/logging/LogStart.h"
#include "tessanlib/logging/LogsResources.h"

namespace {

using namespace tessanlib::logs;

qwl::UINT ExplorerLogDestinationPPTemplate() {
  EnsureLogsResources();
  return IDD_LOG_DESTINATION;
}

}  // namespace

CExplorerLogDestinationPP::CExplorerLogDestinationPP(LogSessionSettings& log)
    : CResizablePropertyPage(ExplorerLogDestinationPPTemplate()), m_log(log) {
  for (const qwl::UINT id : {IDC_LOG_DRIVE_LABEL, IDC_LOG_FOLDER_LABEL}) AddControl(int(id), 0, 0, 0.4, 0);
  for (const qwl::UINT id : {IDC_LOG_DRIVE, IDC_LOG_FOLDER}) AddControl(int(id), 0.4, 0, 0.9, 0);
}

void CExplorerLogDestinationPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_LOG_DRIVE, m_drives);
  qwl::DDX_Text(pDX, IDC_LOG_FOLDER, m_folder);
  qwl::DDV_MaxChars(pDX, m_folder, kMaxFolder);
}

qwl::BOOL CExplorerLogDestinationPP::OnSetActive() {
  if (!m_initialised) {
    UpdateData(qwl::FALSE);  // binds the list
    for (const corvel::zqv::VALUE_ENTRY& row : corvel::zqv::DriveBlockTable.Rows()) {
      const int item = m_drives.AddString(tessanlib::logging::TableDisplayText(corvel::zqv::DriveBlockTable, row.value));
      m_drives.SetItemData(item, std::uintptr_t(row.value));
      if (row.value == m_log.drive) m_drives.SetCurSel(item);
    }
    m_folder = m_log.path;
    UpdateData(qwl::FALSE);
    m_initialised = true;
  }
  return CResizablePropertyPage::OnSetActive();
}

qwl::BOOL CExplorerLogDestinationPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  if (!tessanlib::logging::IsValidLogFileName(m_folder, true)) {
    MessageBox(g_TessanLibApp.XLoadString(IDS_LOG_PATH_SYMBOLS), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    if (qwl::Window* edit = GetDlgItem(IDC_LOG_FOLDER)) edit->SetFocus();
    return qwl::FALSE;
  }
  return CResizablePropertyPage::OnKillActive();
}

void CExplorerLogDestinationPP::OnOK() {
  if (!m_initialised || !UpdateData(qwl::TRUE)) return;
  const int item = m_drives.GetCurSel();
  m_log.drive = item >= 0 ? int(m_drives.GetItemData(item)) : 0;
  m_log.path = m_folder;
  CResizablePropertyPage::OnOK();
}
