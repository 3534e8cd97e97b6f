#include "tessanlib/logging/SiteConfigurationDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include "quilmet/ResizableWnd.h"
#include "rcvlib/zqv/errorreply.h"
#include "tessanlib/DialogHelpers.h"
#include "tessanlib/logging/LogsResources.h"

namespace {

using namespace tessanlib::logs;
using corvel::CZqvReceiverMate;

constexpr wchar_t kSiteConfigurationDlgSource[] = L"SiteConfigurationDlg";
constexpr unsigned kSiteConfigurationDlgMateFactor = 5;

const quilmet::CContextHelpRegistar kSiteConfigurationDlgHelp(typeid(CSiteConfigurationDlg));

qwl::UINT SiteConfigurationDlgTemplate() {
  EnsureLogsResources();
  return IDD_SITE;
}

bool SiteConfigurationDlgIsWrongFirstParameter(const pellard::CStdException& e) {
  const auto* reply = dynamic_cast<const pellard::CCommException*>(&e);
  return reply && corvel::zqv::IsErrorText(reply->GetReply(), L"wrong 1st parameter");
}

}  // namespace

CSiteConfigurationDlg::CSiteConfigurationDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog(std::move(receiver), SiteConfigurationDlgTemplate(), IDD_SITE_WIDE, parent, 0) {
  m_dwFlags |= 0x4;
  for (const qwl::UINT id : {IDC_SITE_GROUP, IDC_SITE_NAME, IDC_SITE_DESCRIPTION, IDC_SITE_ANTENNA_GROUP,
                             IDC_SITE_TYPE, IDC_SITE_AUTO_SEND}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  if (pellard::IsWideScreen()) {
    AddControl(int(IDC_SITE_HEIGHT), 0, 0, 0.5, 0);
    AddControl(int(IDC_SITE_SLANT), 0, 0, 0.5, 0);
    AddControl(int(IDC_SITE_DYNAMICS_LABEL), 0.5, 0, 0, 0);
    AddControl(int(IDC_SITE_STATIC), 0.5, 0, 0.5, 0);
    AddControl(int(IDC_SITE_DYNAMIC), 0.5, 0, 0.5, 0);
  } else {
    AddControl(int(IDC_SITE_HEIGHT), 0, 0, 0.8, 0);
    AddControl(int(IDC_SITE_SLANT), 0.8, 0, 0.2, 0);
    AddControl(int(IDC_SITE_STATIC), 0, 0, 1, 0);
    AddControl(int(IDC_SITE_DYNAMIC), 0, 0, 1, 0);
  }
}

void CSiteConfigurationDlg::WriteSiteParameters(CZqvReceiverMate& mate,
                                                const CTessanGlobalSettings::SiteParameters& site) {
  const pellard::ustring height =
      pellard::ustring::format(L"%f", double(site.AntennaHeight)) + (site.Slant ? L"s" : L"");
  mate.SendEvent(L"_SIT", site.SiteName);
  mate.SendEvent(L"_DSC", site.Description);
  mate.SendEvent(L"_ANH", height);
  mate.SendEvent(L"_DYM", site.Dynamics ? L"DYNAMIC" : L"STATIC");
  mate.SendEvent(L"_ANT", site.AntennaType);
}

qwl::INT_PTR CSiteConfigurationDlg::DoModal() {
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kSiteConfigurationDlgMateFactor);
    m_antennaIds = mate.GetAntennaIds();
  } catch (const pellard::CStdException& e) {
    if (!SiteConfigurationDlgIsWrongFirstParameter(e)) {
      e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kSiteConfigurationDlgSource, kLineRead);
      return qwl::IDCANCEL;
    }
    m_antennaIds.clear();
  }
  return CTessanDialog::DoModal();
}

void CSiteConfigurationDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_SITE_NAME), m_editName);
  qwl::DDX_Control(pDX, int(IDC_SITE_DESCRIPTION), m_editDescription);
  qwl::DDX_Control(pDX, int(IDC_SITE_HEIGHT), m_editHeight);
  qwl::DDX_Control(pDX, int(IDC_SITE_TYPE), m_comboType);
  qwl::DDX_Text(pDX, int(IDC_SITE_NAME), m_siteName);
  qwl::DDV_MaxChars(pDX, m_siteName, kMaxSiteName);
  qwl::DDX_Text(pDX, int(IDC_SITE_DESCRIPTION), m_description);
  qwl::DDV_MaxChars(pDX, m_description, kMaxDescription);
  qwl::DDX_Text(pDX, int(IDC_SITE_HEIGHT), m_height);
  qwl::DDX_Check(pDX, int(IDC_SITE_SLANT), m_slant);
  qwl::DDX_Check(pDX, int(IDC_SITE_AUTO_SEND), m_autoSend);
  qwl::DDX_Radio(pDX, int(IDC_SITE_STATIC), m_dynamics);
}

qwl::BOOL CSiteConfigurationDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  const CTessanGlobalSettings::SiteParameters site = CTessanGlobalSettings::Ref().GetSiteParameters();
  m_autoSend = site.AutoSend ? 1 : 0;
  m_siteName = site.SiteName;
  m_description = site.Description;
  m_height = site.AntennaHeight;
  m_slant = site.Slant ? 1 : 0;
  m_dynamics = site.Dynamics ? 1 : 0;
  UpdateData(qwl::FALSE);  // binds the controls
  m_comboType.SetFont(GetGUIFonts().GetMonoFont(), qwl::TRUE);
  for (const pellard::ustring& id : m_antennaIds) m_comboType.AddString(id);
  int selected = -1;
  for (int i = 0; i < m_comboType.GetCount() && selected < 0; ++i) {
    pellard::ustring id;
    m_comboType.GetLBText(i, id);
    if (pellard::CompareNoCase(id, site.AntennaType) == 0) selected = i;
  }
  if (selected >= 0) {
    m_comboType.SetCurSel(selected);
  } else {
    m_comboType.SetWindowText(site.AntennaType);
  }
  if (!pellard::IsWideScreen()) {
    qwl::CRect rect;
    m_comboType.GetWindowRect(&rect);
    m_comboType.SetDroppedWidth(rect.Width() + pellard::GetSystemMetrics(qwl::SM_CXHSCROLL));
  }
  return qwl::TRUE;
}

void CSiteConfigurationDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  // The texts go as typed: the events escape their quotes.
  CTessanGlobalSettings::SiteParameters site;
  site.AutoSend = m_autoSend != 0;
  site.SiteName = m_siteName;
  site.Description = m_description;
  site.AntennaType = m_comboType.GetWindowText();
  site.AntennaHeight = m_height;
  site.Slant = m_slant != 0;
  site.Dynamics = m_dynamics != 0;
  CTessanGlobalSettings::Ref().SetSiteParameters(site);
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kSiteConfigurationDlgMateFactor);
    WriteSiteParameters(mate, site);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSiteConfigurationDlgSource, kLineWrite);
    return;
  }
  CTessanDialog::OnOK();
}
