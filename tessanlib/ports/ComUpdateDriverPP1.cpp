#include "tessanlib/ports/ComUpdateDriverPP1.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>

#include "quilmet/FileDialog.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/TPLStrings.h"

namespace {

using namespace tessanlib::driver;
using tessanlib::TplString;

constexpr wchar_t kComUpdateDriverPP1Source[] = L"ComUpdateDriverPP1";
constexpr int kComUpdateDriverPP1LoadLine = 91;

const quilmet::CContextHelpRegistar kComUpdateDriverPP1Help(typeid(CComUpdateDriverPP1));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CComUpdateDriverPP1, CTessanPropertyPage)
m.Control(qwl::EN_CHANGE, IDC_DRV_PATH, &CComUpdateDriverPP1::OnPathChanged);
m.Control(qwl::BN_CLICKED, IDC_DRV_BROWSE, &CComUpdateDriverPP1::OnBrowse);
m.Control(qwl::BN_CLICKED, IDC_DRV_USE_DEFAULT, &CComUpdateDriverPP1::OnUseDefault);
QWL_END_MESSAGE_MAP()

CComUpdateDriverPP1::CComUpdateDriverPP1(ReceiverPtr receiver, tessanlib::CTPLFile* file)
    : CTessanPropertyPage(std::move(receiver), DriverTemplate(IDD_COM_UPDATE_DRIVER_PP1)), m_file(file) {
  for (const int id : {IDC_DRV_PATH_LABEL, IDC_DRV_FILE_VERSION}) AddControl(id, 0, 0, 1, 0);
  AddControl(IDC_DRV_PATH, 0, 0, 1, 0);
  AddControl(IDC_DRV_BROWSE, 1, 0, 0, 0);
  AddControl(IDC_DRV_USE_DEFAULT, 0, 1, 1, 0);
}

pellard::ustring CComUpdateDriverPP1::DefaultPath() {
  return CTessanLibApp::GetDataPath(L"Modems", L"tpl");
}

void CComUpdateDriverPP1::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_DRV_PATH, m_path);
  qwl::DDX_Text(pDX, IDC_DRV_FILE_VERSION, m_version);
  qwl::DDX_Check(pDX, IDC_DRV_USE_DEFAULT, m_useDefault);
}

qwl::BOOL CComUpdateDriverPP1::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_path = DefaultPath();
  m_useDefault = qwl::TRUE;
  UpdateData(qwl::FALSE);
  m_ready = true;
  RefreshVersion();
  ApplyUseDefault();
  return qwl::TRUE;
}

qwl::BOOL CComUpdateDriverPP1::OnSetActive() {
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_NEXT);
  return CTessanPropertyPage::OnSetActive();
}

void CComUpdateDriverPP1::RefreshVersion() {
  try {
    m_version = m_file->Load(m_path) ? m_file->ReadFileVersion() : TplString(tessanlib::IDS_DRIVER_FILE_NOT_FOUND);
  } catch (const pellard::ComError& e) {
    m_version = e.GetMessage();
  } catch (const pellard::CStdException& e) {
    m_version = e.GetCodeText();
  }
  SetDlgItemText(IDC_DRV_FILE_VERSION, m_version);
}

void CComUpdateDriverPP1::OnPathChanged() {
  if (!m_ready) return;
  m_path = GetDlgItemText(IDC_DRV_PATH);
  RefreshVersion();
}

void CComUpdateDriverPP1::OnBrowse() {
  const pellard::ustring ext = TplString(tessanlib::IDS_DRIVER_FILE_EXT);
  const pellard::ustring filter = TplString(tessanlib::IDS_DRIVER_FILE_FILTER);
  quilmet::CFileDialogEx dialog(qwl::TRUE, ext.c_str(), m_path.c_str(), qwl::OFN_HIDEREADONLY | qwl::OFN_FILEMUSTEXIST,
                                filter.c_str(), this);
  if (dialog.DoModal() != qwl::IDOK) return;
  m_ready = false;
  m_path = dialog.GetPathName();
  SetDlgItemText(IDC_DRV_PATH, m_path);
  m_ready = true;
  RefreshVersion();
}

void CComUpdateDriverPP1::OnUseDefault() {
  m_useDefault = IsDlgButtonChecked(IDC_DRV_USE_DEFAULT) ? qwl::TRUE : qwl::FALSE;
  ApplyUseDefault();
}

void CComUpdateDriverPP1::ApplyUseDefault() {
  const qwl::BOOL editable = m_useDefault ? qwl::FALSE : qwl::TRUE;
  for (const int id : {IDC_DRV_PATH_LABEL, IDC_DRV_PATH, IDC_DRV_BROWSE}) {
    if (qwl::Window* c = GetDlgItem(id)) c->EnableWindow(editable);
  }
  if (m_useDefault && m_path != DefaultPath()) {
    // The field's change notice loads the default file and shows its version.
    SetDlgItemText(IDC_DRV_PATH, DefaultPath());
  }
}

qwl::LRESULT CComUpdateDriverPP1::OnWizardNext() {
  m_path = GetDlgItemText(IDC_DRV_PATH);
  try {
    if (!m_file->Load(m_path)) {
      MessageBox(TplString(tessanlib::IDS_DRIVER_ENTER_VALID_FILE), {}, pellard::MB_ICONERROR);
      return -1;
    }
  } catch (const pellard::ComError& e) {
    MessageBox(e.GetMessage(), {}, pellard::MB_ICONERROR);
    EndWindow(qwl::IDCANCEL);
    return -1;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kComUpdateDriverPP1Source, kComUpdateDriverPP1LoadLine);
    EndWindow(qwl::IDCANCEL);
    return -1;
  }
  return CTessanPropertyPage::OnWizardNext();
}
