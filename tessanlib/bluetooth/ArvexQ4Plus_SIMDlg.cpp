#include "tessanlib/bluetooth/ArvexQ4Plus_SIMDlg.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/HardwareProbe.h"
#include "tessanlib/bluetooth/SimResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;

constexpr wchar_t kArvexQ4PlusSIMDlgSource[] = L"ArvexQ4Plus_SIMDlg";
constexpr int kArvexQ4PlusSIMDlgLineRead = 82;
constexpr int kArvexQ4PlusSIMDlgLineWrite = 103;

pellard::ustring Presence(bool card) {
  return g_TessanLibApp.XLoadString(card ? IDS_YES : IDS_NO);
}

}  // namespace

CArvexQ4Plus_SIMDlg::CArvexQ4Plus_SIMDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureSimResources(), std::move(receiver)), IDD_SLOTS_SIM, parent, IDI_SIM) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  for (const qwl::UINT id : {IDC_ACTIVE_GROUP, IDC_PRESENCE_GROUP, IDC_SIM1, IDC_SIM2, IDC_SLOT1, IDC_SLOT2}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
}

void CArvexQ4Plus_SIMDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Radio(pDX, int(IDC_SIM1), m_activeSim);
  qwl::DDX_Text(pDX, int(IDC_SLOT1), m_slot1);
  qwl::DDX_Text(pDX, int(IDC_SLOT2), m_slot2);
}

qwl::INT_PTR CArvexQ4Plus_SIMDlg::DoModal() {
  if (!SupportedByReceiver(m_pReceiver, [](CZqvReceiverMate& mate) { mate.PrintPppSim(); })) return qwl::IDCANCEL;
  return CTessanDialog::DoModal();
}

qwl::BOOL CArvexQ4Plus_SIMDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    m_activeSim = mate.PrintPppSim() - 1;
    if (m_activeSim < 0 || m_activeSim > 1) m_activeSim = -1;
    m_slot1 = Presence(mate.PrintPppSim1());
    m_slot2 = Presence(mate.PrintPppSim2());
    UpdateData(qwl::FALSE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kArvexQ4PlusSIMDlgSource, kArvexQ4PlusSIMDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

void CArvexQ4Plus_SIMDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  // No card named by the receiver and none chosen: there is nothing to write.
  if (m_activeSim >= 0) {
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      mate.SetPppSim(m_activeSim + 1);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kArvexQ4PlusSIMDlgSource, kArvexQ4PlusSIMDlgLineWrite);
      return;
    }
  }
  EndDialog(qwl::IDOK);
}
