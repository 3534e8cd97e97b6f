#include "tessanlib/bluetooth/NodeW8_SIMDlg.h"

#include "qwl/ddx.h"
#include "qwl/edit.h"
#include "qwl/msgbox.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/HardwareProbe.h"
#include "tessanlib/bluetooth/SimResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;

constexpr wchar_t kNodeW8SIMDlgSource[] = L"NodeW8_SIMDlg";
constexpr int kNodeW8SIMDlgLineRead = 71;
constexpr int kNodeW8SIMDlgLineWrite = 107;

}  // namespace

CNodeW8_SIMDlg::CNodeW8_SIMDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureSimResources(), std::move(receiver)), IDD_PIN_SIM, parent, IDI_SIM) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  AddControl(int(IDC_PIN_LABEL), 0, 0, 1, 0);
  AddControl(int(IDC_PIN), 0, 0, 1, 0);
}

void CNodeW8_SIMDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, int(IDC_PIN), m_pin);
  qwl::DDX_Control(pDX, int(IDC_PIN), m_edPin);
}

qwl::INT_PTR CNodeW8_SIMDlg::DoModal() {
  if (!SupportedByReceiver(m_pReceiver, [](CZqvReceiverMate& mate) { mate.PrintModemPin(); })) return qwl::IDCANCEL;
  return CTessanDialog::DoModal();
}

qwl::BOOL CNodeW8_SIMDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    m_pin = mate.PrintModemPin();
    UpdateData(qwl::FALSE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNodeW8SIMDlgSource, kNodeW8SIMDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

void CNodeW8_SIMDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (m_pin.size() != kPinLength) {
    const pellard::ustring text = pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_LENGTH_MUST_BE).c_str(),
                                                           g_TessanLibApp.XLoadString(IDS_PIN).c_str(),
                                                           unsigned(kPinLength));
    qwl::AfxMessageBox(text, pellard::MB_ICONERROR);
    m_edPin.SetSel(0, -1);
    m_edPin.SetFocus();
    return;
  }
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    mate.SetModemPin(m_pin);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNodeW8SIMDlgSource, kNodeW8SIMDlgLineWrite);
    return;
  }
  EndDialog(qwl::IDOK);
}
