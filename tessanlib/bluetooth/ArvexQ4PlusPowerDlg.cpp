#include "tessanlib/bluetooth/ArvexQ4PlusPowerDlg.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "quilmet/ResizableWnd.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/PowerResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;

constexpr wchar_t kArvexQ4PlusPowerDlgSource[] = L"ArvexQ4PlusPowerDlg";
constexpr int kArvexQ4PlusPowerDlgLineRead = 62;
constexpr int kArvexQ4PlusPowerDlgLineWrite = 104;
const quilmet::CContextHelpRegistar kArvexQ4PlusPowerDlgHelp(typeid(CArvexQ4PlusPowerDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CArvexQ4PlusPowerDlg, CTessanDialog)
m.Control(qwl::BN_CLICKED, IDC_RADIO_ON, &CArvexQ4PlusPowerDlg::OnRadioOn);
m.Control(qwl::BN_CLICKED, IDC_CELL_ON, &CArvexQ4PlusPowerDlg::OnCellOn);
QWL_END_MESSAGE_MAP()

CArvexQ4PlusPowerDlg::CArvexQ4PlusPowerDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsurePowerResources(), std::move(receiver)), IDD_RADIO_CELL_POWER, parent, IDI_POWER) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  for (const qwl::UINT id : {IDC_RADIO_GROUP, IDC_RADIO_ON, IDC_RADIO_OFF, IDC_CELL_GROUP, IDC_CELL_ON, IDC_CELL_OFF})
    AddControl(int(id), 0, 0, 1, 0);
}

void CArvexQ4PlusPowerDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Radio(pDX, int(IDC_RADIO_ON), m_radio);
  qwl::DDX_Radio(pDX, int(IDC_CELL_ON), m_cell);
}

qwl::BOOL CArvexQ4PlusPowerDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    m_radio = mate.GetUhfPower() ? kChoiceOn : kChoiceOff;
    m_cell = mate.GetCellPower() ? kChoiceOn : kChoiceOff;
    UpdateData(qwl::FALSE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kArvexQ4PlusPowerDlgSource, kArvexQ4PlusPowerDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

void CArvexQ4PlusPowerDlg::OnRadioOn() {
  UpdateData(qwl::TRUE);
  m_cell = kChoiceOff;
  UpdateData(qwl::FALSE);
}

void CArvexQ4PlusPowerDlg::OnCellOn() {
  UpdateData(qwl::TRUE);
  m_radio = kChoiceOff;
  UpdateData(qwl::FALSE);
}

void CArvexQ4PlusPowerDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    // The radio and the cellular modem share a supply: the one going off is switched first, so
    // the receiver is never asked to power both.
    const bool radio = m_radio == kChoiceOn;
    const bool cell = m_cell == kChoiceOn;
    if (radio) {
      mate.SetCellPower(cell);
      mate.SetUhfPower(radio);
    } else {
      mate.SetUhfPower(radio);
      mate.SetCellPower(cell);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kArvexQ4PlusPowerDlgSource, kArvexQ4PlusPowerDlgLineWrite);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  CTessanDialog::OnOK();
}
