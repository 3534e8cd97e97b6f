#include "tessanlib/ports/ComUpdateDriverPP4.h"

#include <qwl/caption.h>
#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <pellard/exception.h>

#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"
#include "tessanlib/ports/driver/DriverIncompleteException.h"
#include "tessanlib/ports/driver/TPLStrings.h"

namespace {

using namespace tessanlib::driver;
using tessanlib::TplString;

constexpr wchar_t kSource[] = L"ComUpdateDriverPP4";
constexpr int kStartLine = 91;
constexpr int kColumnWidth = 200;

const quilmet::CContextHelpRegistar kHelp(typeid(CComUpdateDriverPP4));

pellard::ustring StateText(int state) {
  return TplString(state == 0 ? tessanlib::IDS_DRIVER_STATE_IN_PROGRESS : tessanlib::IDS_DRIVER_STATE_COMPLETED);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CComUpdateDriverPP4, CTessanPropertyPage)
m.Message(WM_INSTALL_STEPS, &CComUpdateDriverPP4::OnSteps);
m.Message(WM_INSTALL_ERROR, &CComUpdateDriverPP4::OnError);
m.Message(WM_INSTALL_DONE, &CComUpdateDriverPP4::OnDone);
QWL_END_MESSAGE_MAP()

CComUpdateDriverPP4::CComUpdateDriverPP4(ReceiverPtr receiver, tessanlib::CTPLFile* file)
    : CTessanPropertyPage(std::move(receiver), DriverTemplate(IDD_COM_UPDATE_DRIVER_PP4)), m_file(file) {
  AddControl(IDC_DRV_STEPS, 0, 0, 1, 1);
}

void CComUpdateDriverPP4::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DRV_STEPS, m_list);
}

qwl::BOOL CComUpdateDriverPP4::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  LoadDriverImages(m_images, {IDI_DRV_STEP_RUNNING, IDI_DRV_STEP_DONE, IDI_DRV_STEP_FAILED});
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  const int width = static_cast<int>(kColumnWidth * pellard::GetSystemScaleFactor());
  m_list.InsertColumn(0, TplString(tessanlib::IDS_DRIVER_COL_OPERATION), qwl::LVCFMT_LEFT, width);
  m_list.InsertColumn(1, TplString(tessanlib::IDS_DRIVER_COL_STATUS), qwl::LVCFMT_LEFT, width);
  return qwl::TRUE;
}

qwl::BOOL CComUpdateDriverPP4::OnSetActive() {
  const qwl::BOOL shown = CTessanPropertyPage::OnSetActive();
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_DISABLEDFINISH);
  m_list.DeleteAllItems();
  {
    pellard::CLocker lock(this);
    m_queue.clear();
  }
  try {
    StartBackgroundTask();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSource, kStartLine);
    EndWindow(qwl::IDCANCEL);
  }
  return shown;
}

qwl::DWORD CComUpdateDriverPP4::BackgroundTask() {
  try {
    const tessanlib::CTPLUploadTarget target(m_pReceiver, &m_evStop);
    const bool done = tessanlib::InstallDriverTemplate(
        target, *m_file, [this](unsigned id, int state, int image) { ReportStep(id, state, image); });
    if (done) PostMessage(WM_INSTALL_DONE, 0, 0);
  } catch (const pellard::CStdException& e) {
    pellard::CLocker lock(this);
    m_exInfo.Set(e);
    // A cancel is the user's own doing: the page tells about it as it closes, not as an error.
    if (!m_evStop.IsSet()) PostMessage(WM_INSTALL_ERROR, 0, 0);
  }
  return 0;
}

void CComUpdateDriverPP4::ReportStep(unsigned stringId, int state, int image) {
  pellard::CLocker lock(this);
  m_queue.push_back({stringId, state, image});
  PostMessage(WM_INSTALL_STEPS, 0, 0);
}

qwl::LRESULT CComUpdateDriverPP4::OnSteps(qwl::WPARAM, qwl::LPARAM) {
  std::vector<INSTALL_STATUS> steps;
  {
    pellard::CLocker lock(this);
    steps.swap(m_queue);
  }
  for (const INSTALL_STATUS& s : steps) {
    int row = -1;
    for (int i = 0; i < m_list.GetItemCount() && row < 0; ++i) {
      if (m_list.GetItemData(i) == s.stringId) row = i;
    }
    if (row < 0) {
      row = m_list.InsertItem(m_list.GetItemCount(), TplString(s.stringId), s.image);
      m_list.SetItemData(row, s.stringId);
    } else {
      m_list.SetItemImage(row, 0, s.image);
    }
    m_list.SetItemText(row, 1, StateText(s.state));
  }
  return 0;
}

qwl::LRESULT CComUpdateDriverPP4::OnError(qwl::WPARAM, qwl::LPARAM) {
  pellard::ExceptionPtr error;
  {
    pellard::CLocker lock(this);
    error = m_exInfo.error;
  }
  if (error && dynamic_cast<const pellard::ComError*>(error.get())) {
    MessageBox(error->GetMessage(), {}, pellard::MB_ICONERROR);
  } else if (error) {
    error->ReportError(m_hWnd, pellard::MB_ICONERROR, {}, 0);
  }
  EndWindow(qwl::IDCANCEL);
  return 0;
}

qwl::LRESULT CComUpdateDriverPP4::OnDone(qwl::WPARAM, qwl::LPARAM) {
  quilmet::CResizablePropertySheet& sheet = GetPSheet();
  sheet.SetWizardButtons(qwl::PSWIZB_FINISH);
  sheet.GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonCancel, qwl::FALSE);
  return 0;
}

qwl::BOOL CComUpdateDriverPP4::OnQueryCancel() {
  StopBackgroundTask();
  pellard::ExceptionPtr error;
  {
    pellard::CLocker lock(this);
    error = m_exInfo.error;
  }
  // The old driver is gone and the new one only partly written: the user must know before the
  // wizard closes.
  if (error && dynamic_cast<const tessanlib::CDriverIncompleteException*>(error.get())) {
    error->ReportError(m_hWnd, pellard::MB_ICONWARNING, {}, 0);
  }
  return CTessanPropertyPage::OnQueryCancel();
}
