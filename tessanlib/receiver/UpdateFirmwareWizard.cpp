#include "tessanlib/receiver/UpdateFirmwareWizard.h"

#include <qwl/msgbox.h>

#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

constexpr wchar_t kUpdateFirmwareWizardSource[] = L"UpdateFirmwareWizard";
constexpr qwl::UINT kCaptionIcon = 3105;
constexpr unsigned kPortClosed = 8;
constexpr unsigned kPortFailed = 9;

const quilmet::CContextHelpRegistar kUpdateFirmwareWizardHelp(typeid(CUpdateFirmwareWizard));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUpdateFirmwareWizard, quilmet::CResizablePropertySheet)
m.Message(qwl::WM_DESTROY, &CUpdateFirmwareWizard::OnDestroy);
m.Message(qwl::WM_SYSCOMMAND, &CUpdateFirmwareWizard::OnSysCommandMsg);
m.Message(WM_RECEIVER_CLOSED, &CUpdateFirmwareWizard::OnPortClosedMsg);
m.Message(WM_RECEIVER_ERROR, &CUpdateFirmwareWizard::OnPortErrorMsg);
QWL_END_MESSAGE_MAP()

CUpdateFirmwareWizard::CUpdateFirmwareWizard(std::shared_ptr<corvel::IPort> port,
                                             std::shared_ptr<corvel::IReceiver> receiver,
                                             corvel::zqv::EDev receiverPort, qwl::Window* parent)
    : quilmet::CResizablePropertySheet(L"", parent, 0, kCaptionIcon),
      m_data(std::move(port), std::move(receiver), receiverPort),
      m_pageSelectDevice(&m_data),
      m_pageInformation(&m_data),
      m_pageSelectSettings(&m_data),
      m_pageSelectFiles(&m_data),
      m_pageInstallation(&m_data) {
  SetWizardMode();
  AddPage(&m_pageSelectDevice);
  AddPage(&m_pageInformation);
  AddPage(&m_pageSelectSettings);
  AddPage(&m_pageSelectFiles);
  AddPage(&m_pageInstallation);
}

qwl::BOOL CUpdateFirmwareWizard::OnInitDialog() {
  quilmet::CResizablePropertySheet::OnInitDialog();
  try {
    m_pClosedNotice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_RECEIVER_CLOSED, 0);
    m_pErrorNotice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_RECEIVER_ERROR, 0);
    m_data.pPort->Subscribe(m_pClosedNotice, kPortClosed);
    m_data.pPort->Subscribe(m_pErrorNotice, kPortFailed);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareWizardSource, __LINE__);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

bool CUpdateFirmwareWizard::MayClose() {
  if (!m_pageInstallation.IsLoaderRunning()) return true;
  tessanlib::firmware::EnsureUpdateFirmwareResources();
  return qwl::ShowMessageBox(this, g_TessanLibApp.XLoadString(tessanlib::firmware::IDS_FW_CANCEL_QUESTION),
                             CTessanLibDoc::GetShortApplicationName(true),
                             pellard::MB_YESNO | pellard::MB_ICONQUESTION | pellard::MB_DEFBUTTON2) == qwl::IDYES;
}

qwl::BOOL CUpdateFirmwareWizard::OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  const qwl::UINT id = qwl::LOWORD(wParam);
  const bool button = id == qwl::ID_WIZBACK || id == qwl::ID_WIZNEXT || id == qwl::ID_WIZFINISH || id == qwl::IDCANCEL;
  // Next pumps messages while it finds the device: a second press must not run beside it.
  if (button && m_pageSelectDevice.IsBusy()) return qwl::TRUE;
  if (id == qwl::IDCANCEL) {
    if (MayClose()) EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  return quilmet::CResizablePropertySheet::OnCommand(wParam, lParam);
}

qwl::LRESULT CUpdateFirmwareWizard::OnSysCommandMsg(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  if ((wParam & 0xFFF0) == qwl::SC_CLOSE && (m_pageSelectDevice.IsBusy() || !MayClose())) return 0;
  return DefWindowProc(qwl::WM_SYSCOMMAND, wParam, lParam);
}

qwl::LRESULT CUpdateFirmwareWizard::OnPortClosedMsg(qwl::WPARAM, qwl::LPARAM) {
  return 0;
}

qwl::LRESULT CUpdateFirmwareWizard::OnPortErrorMsg(qwl::WPARAM, qwl::LPARAM) {
  // A load in progress ends on the lost port by itself; its page then tells the user and ends.
  if (m_pageInstallation.IsLoaderRunning()) {
    m_pageInstallation.OnConnectionLost();
  } else {
    EndDialog(3);
  }
  return 0;
}

void CUpdateFirmwareWizard::OnDestroy() {
  m_data.ReleaseConnections(false);
  try {
    if (m_pClosedNotice) m_data.pPort->Unsubscribe(m_pClosedNotice, 0);
    if (m_pErrorNotice) m_data.pPort->Unsubscribe(m_pErrorNotice, 0);
  } catch (const pellard::CStdException&) {
  }
  quilmet::CResizablePropertySheet::OnDestroy();
}
