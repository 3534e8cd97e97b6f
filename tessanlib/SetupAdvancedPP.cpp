/*
 * Shows and stores the log server's detail and folder and the DTP timeout and block size on one
 * setup page. OnInitDialog copies the settings into members and then to the controls; Store goes
 * the other way through the same DoDataExchange. Until Store runs, edits live in the page alone.
 */
#include "tessanlib/SetupAdvancedPP.h"

#include <pellard/log.h>

#include "quilmet/BrowseForFolder.h"
#include "tessanlib/SetupResources.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"

namespace {
using namespace tessanlib;

const quilmet::CContextHelpRegistar kSetupAdvancedPPHelp(typeid(CSetupAdvancedPP));

// The log server's detail as the page's index and back: only brief and full have an index of
// their own; anything else shows (and is stored) as off.
int IndexOfDetail(int detail) {
  return detail == pellard::CLogFileServer::kDetailErrors || detail == pellard::CLogFileServer::kDetailAll ? detail : 0;
}
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSetupAdvancedPP, CSetupPage)
m.Control(qwl::BN_CLICKED, IDC_BROWSE_LOG_FOLDER, &CSetupAdvancedPP::OnBrowseFolder);
QWL_END_MESSAGE_MAP()

CSetupAdvancedPP::CSetupAdvancedPP() : CSetupPage(IDD_SETUP_ADVANCED, IDD_SETUP_ADVANCED_WIDE) {
  m_psp.dwFlags |= 0x1;
}

qwl::BOOL CSetupAdvancedPP::OnInitDialog() {
  CSetupPage::OnInitDialog();
  const pellard::CLogFileServer& log = pellard::CLogFileServer::Ref();
  m_nDetail = IndexOfDetail(log.GetDetail());
  m_strFolder = log.GetFolder();
  m_nDtpTimeout = CTessanGlobalSettings::Ref().GetDTPTimeout();
  m_nDtpBlockSize = CTessanGlobalSettings::Ref().GetDTPBlockSize();
  // Must come after the members are filled, since it copies them to the controls.
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CSetupAdvancedPP::DoDataExchange(qwl::DataExchange* pDX) {
  CSetupPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_LOG_FOLDER, m_edFolder);
  qwl::DDX_Control(pDX, IDC_DTP_TIMEOUT, m_edTimeout);
  qwl::DDX_Control(pDX, IDC_DTP_BLOCK_SIZE, m_edBlockSize);
  qwl::DDX_Radio(pDX, IDC_LOG_OFF, m_nDetail);
  qwl::DDX_Text(pDX, IDC_LOG_FOLDER, m_strFolder);
  qwl::DDX_Text(pDX, IDC_DTP_TIMEOUT, m_nDtpTimeout);
  // Each range check directly follows its field's transfer, so it tests the value just read from
  // that control.
  qwl::DDV_MinMaxUInt(pDX, m_nDtpTimeout, kMinDtpTimeout, kMaxDtpTimeout);
  qwl::DDX_Text(pDX, IDC_DTP_BLOCK_SIZE, m_nDtpBlockSize);
  qwl::DDV_MinMaxUInt(pDX, m_nDtpBlockSize, kMinDtpBlockSize, kMaxDtpBlockSize);
}

bool CSetupAdvancedPP::Store() {
  // A failed transfer or range check leaves here, before the first setter, so no setting has
  // changed.
  if (!UpdateData(qwl::TRUE)) return false;
  pellard::CLogFileServer& log = pellard::CLogFileServer::Ref();
  log.SetDetail(IndexOfDetail(m_nDetail));
  log.SetFolder(m_strFolder, true);
  CTessanGlobalSettings::Ref().SetDTPTimeout(m_nDtpTimeout);
  CTessanGlobalSettings::Ref().SetDTPBlockSize(m_nDtpBlockSize);
  return true;
}

void CSetupAdvancedPP::OnBrowseFolder() {
  // Read from the control and not from m_strFolder, so a path typed but not yet stored is what the
  // browser receives; a false result leaves the field as it was.
  pellard::ustring folder = GetDlgItemText(IDC_LOG_FOLDER);
  if (quilmet::BrowseForFolder(m_hWnd, g_TessanLibApp.XLoadString(IDS_SELECT_FOLDER), 0, folder)) {
    SetDlgItemText(IDC_LOG_FOLDER, folder);
  }
}
