/*
 * Edits copies of the caller's host and port and can try the endpoint out on a worker thread
 * before the user accepts it. OnValidate takes the texts from the controls and starts Validate on
 * the worker, which resolves the name, connects and posts its finding as WM_VALIDATED; OnValidated
 * then runs on the UI thread and shows it. The worker gets copies of its input and the window
 * handle, so it reads no member. OK, Cancel and the destructor stop a running test.
 */
#include "tessanlib/network/IPv4Dlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/exception.h>
#include <pellard/message.h>
#include <pellard/winconst.h>

#include <mutex>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
const quilmet::CContextHelpRegistar kIPv4DlgHelp(typeid(CIPv4Dlg));
constexpr std::uint32_t kIPv4DlgCancelled = 1223;

// Guards the function returned by Lookup(), which SetHostLookup replaces and the worker reads; the
// reference is to be used with this lock held.
std::mutex g_lookupLock;
pellard::HostLookup& Lookup() {
  static pellard::HostLookup lookup;
  return lookup;
}

// Resolves and connects; what was found. Runs on the worker.
CIPv4Dlg::EValidation Validate(const pellard::ustring& host, std::uint16_t port, pellard::CEvent& stop) {
  pellard::HostLookup lookup;
  {
    // Copied under the lock and called without it, so SetHostLookup does not wait for a resolution
    // that may last 10 seconds.
    std::lock_guard<std::mutex> lock(g_lookupLock);
    lookup = Lookup();
  }
  pellard::SOCKET_ADDRESS_EX address;
  // Two try blocks tell which step failed: this one yields VALID_NOT_RESOLVED, the next
  // VALID_NOT_REACHED. Cancelling either yields VALID_CANCELLED.
  try {
    address = pellard::ResolveHostIPv4(host, CIPv4Dlg::kStepTimeoutMs, &stop, lookup);
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode() == kIPv4DlgCancelled ? CIPv4Dlg::VALID_CANCELLED : CIPv4Dlg::VALID_NOT_RESOLVED;
  } catch (const pellard::CStdException&) {
    return CIPv4Dlg::VALID_NOT_RESOLVED;
  }
  try {
    pellard::TestTcpConnect(address, port, CIPv4Dlg::kStepTimeoutMs, &stop);
    return CIPv4Dlg::VALID_REACHED;
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode() == kIPv4DlgCancelled ? CIPv4Dlg::VALID_CANCELLED : CIPv4Dlg::VALID_NOT_REACHED;
  } catch (const pellard::CStdException&) {
    return CIPv4Dlg::VALID_NOT_REACHED;
  }
}
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CIPv4Dlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_VALIDATE, &CIPv4Dlg::OnValidate);
m.Message(WM_VALIDATED, &CIPv4Dlg::OnValidated);
QWL_END_MESSAGE_MAP()

CIPv4Dlg::CIPv4Dlg(qwl::Window* parent, const pellard::ustring& caption, pellard::ustring& host, std::uint16_t& port)
    : quilmet::CResizableDialog((EnsureNetworkResources(), IDD_IPV4_DLG), parent),
      m_caption(caption),
      m_host(host),
      m_port(port) {
  for (const qwl::UINT id : {IDC_HOST_LABEL, IDC_HOST, IDC_PORT_LABEL, IDC_PORT, IDC_VALIDATE, IDC_VALIDATE_TIP})
    AddControl(int(id), 0, 0, 1, 0);
}

CIPv4Dlg::~CIPv4Dlg() {
  StopValidation();
}

void CIPv4Dlg::SetHostLookup(pellard::HostLookup lookup) {
  std::lock_guard<std::mutex> lock(g_lookupLock);
  Lookup() = std::move(lookup);
}

void CIPv4Dlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_HOST, m_edHost);
  qwl::DDX_Control(pDX, IDC_PORT, m_edPort);
  qwl::DDX_Text(pDX, IDC_HOST, m_hostText);
  qwl::DDX_Text(pDX, IDC_PORT, m_portValue);
  // Keeps the later casts to 16 bits lossless: 65536 would turn into port 0.
  qwl::DDV_MinMaxUInt(pDX, m_portValue, 0, 65535);
}

qwl::BOOL CIPv4Dlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  SetWindowText(m_caption);
  m_hostText = m_host;
  m_portValue = m_port;
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CIPv4Dlg::OnOK() {
  // A refused input leaves the dialog open, a running test undisturbed and the caller's values
  // unchanged.
  if (!UpdateData(qwl::TRUE)) return;
  StopValidation();
  m_host = m_hostText;
  m_port = static_cast<std::uint16_t>(m_portValue);
  quilmet::CResizableDialog::OnOK();
}

void CIPv4Dlg::OnCancel() {
  StopValidation();
  quilmet::CResizableDialog::OnCancel();
}

void CIPv4Dlg::OnValidate() {
  if (m_validation.IsRunning()) {  // the button is Cancel now
    StopValidation();
    ShowValidating(false);
    return;
  }
  if (!UpdateData(qwl::TRUE)) return;
  const pellard::ustring host = m_hostText;
  const auto port = static_cast<std::uint16_t>(m_portValue);
  const qwl::HWND self = m_hWnd;
  ShowValidating(true);
  m_validation.Start([host, port, self](pellard::CEvent& stop) -> std::uint32_t {
    const EValidation result = Validate(host, port, stop);
    // A cancelled test posts nothing, since the UI code that stops it resets or closes the dialog
    // itself.
    if (result != VALID_CANCELLED) pellard::PostMessage(self, WM_VALIDATED, result, 0);
    return 0;
  });
}

qwl::LRESULT CIPv4Dlg::OnValidated(qwl::WPARAM result, qwl::LPARAM) {
  StopValidation();  // the worker has posted its last word
  // Restored before the box opens, so the dialog behind it is idle again.
  ShowValidating(false);
  switch (static_cast<EValidation>(result)) {
    case VALID_REACHED:
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_SERVICE_EXISTS), pellard::MB_ICONINFORMATION);
      break;
    case VALID_NOT_RESOLVED:
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NOT_RESOLVED), pellard::MB_ICONERROR);
      break;
    case VALID_NOT_REACHED:
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NOT_REACHED), pellard::MB_ICONERROR);
      break;
    case VALID_CANCELLED:
      break;
  }
  return 0;
}

void CIPv4Dlg::ShowValidating(bool running) {
  SetDlgItemText(IDC_VALIDATE, g_TessanLibApp.XLoadString(running ? IDS_CANCEL : IDS_VALIDATE));
  SetDlgItemText(IDC_VALIDATE_TIP, running ? g_TessanLibApp.XLoadString(IDS_VALIDATING) : pellard::ustring());
  ShowDlgItem(IDC_VALIDATE_TIP, running);
  for (const qwl::UINT id : {IDC_HOST, IDC_PORT}) EnableDlgItem(int(id), !running);
}

// Also called with no test running, as by the destructor after OnOK, so Stop has to accept an idle
// task.
void CIPv4Dlg::StopValidation() {
  m_validation.Stop();
}
