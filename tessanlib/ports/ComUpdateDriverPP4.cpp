#include "tessanlib/ports/ComUpdateDriverPP4.h"

#include <qwl/caption.h>
#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <pellard/exception.h>

#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"
#include "tessanlib/ports/driver/DriverIncompleteException.h"

namespace {

using namespace tessanlib::driver;

constexpr wchar_t kComUpdateDriverPP4Source[] = L"ComUpdateDriverPP4";
constexpr int kComUpdateDriverPP4StartLine = 91;
constexpr int kComUpdateDriverPP4ColumnWidth = 200;

const quilmet::CContextHelpRegistar kComUpdateDriverPP4Help(typeid(CComUpdateDriverPP4));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CComUpdateDriverPP4, CTessanPropertyPage)
m.Message(WM_INSTALL_STEPS, &CComUpdateDriverPP4::OnSteps);
m.Message(WM_INSTALL_ERROR, &CComUpdateDriverPP4::OnError);
m.Message(WM_INSTALL_DONE, &CComUpdateDriverPP4::OnDone);
QWL_END_MESSAGE_MAP()

CComUpdateDriverPP4::CComUpdateDriverPP4(ReceiverPtr receiver, tessanlib::CTPLFile* file)
    : CTessanPropertyPage(std::move(receiver), DriverTemplate(IDD_COM_UPDATE_DRIVER_PP4)),
      m_file(file),
      m_steps(this, WM_INSTALL_STEPS) {
  AddControl(IDC_DRV_STEPS, 0, 0, 1, 1);
}

void CComUpdateDriverPP4::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DRV_STEPS, m_list);
}

qwl::BOOL CComUpdateDriverPP4::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_steps.Initialise(m_list, static_cast<int>(kComUpdateDriverPP4ColumnWidth * pellard::GetSystemScaleFactor()));
  return qwl::TRUE;
}

qwl::BOOL CComUpdateDriverPP4::OnSetActive() {
  const qwl::BOOL shown = CTessanPropertyPage::OnSetActive();
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_DISABLEDFINISH);
  m_steps.Clear(m_list);
  try {
    StartBackgroundTask();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kComUpdateDriverPP4Source, kComUpdateDriverPP4StartLine);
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
  m_steps.Report(stringId, state, image);
}

qwl::LRESULT CComUpdateDriverPP4::OnSteps(qwl::WPARAM, qwl::LPARAM) {
  m_steps.Drain(m_list);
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
