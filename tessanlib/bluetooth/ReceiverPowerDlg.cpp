#include "tessanlib/bluetooth/ReceiverPowerDlg.h"

#include <algorithm>

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "quilmet/ResizableWnd.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/ArvexQ4PlusPowerDlg.h"
#include "tessanlib/bluetooth/HardwareProbe.h"
#include "tessanlib/bluetooth/PowerResources.h"
#include "tessanlib/bluetooth/WQ7PowerDlg.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;
using corvel::zqv::CSlotStateWrapper;
namespace Slot = corvel::zqv::SlotState;

constexpr wchar_t kReceiverPowerDlgSource[] = L"ReceiverPowerDlg";
constexpr int kReceiverPowerDlgLineRead = 143;
constexpr int kReceiverPowerDlgLineWrite = 181;
const quilmet::CContextHelpRegistar kReceiverPowerDlgHelp(typeid(CReceiverPowerDlg));

pellard::ustring SlotStateName(int value) {
  return CSlotStateWrapper(static_cast<Slot::ESlotState>(value)).GetDisplayName();
}

}  // namespace

CReceiverPowerDlg::CReceiverPowerDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsurePowerResources(), std::move(receiver)), IDD_RECEIVER_POWER, parent, IDI_POWER) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  for (const qwl::UINT id : {IDC_SLOTS_GROUP, IDC_MISC_GROUP, IDC_POWERUP_SCRIPT}) AddControl(int(id), 0, 0, 1, 0);
  for (std::size_t i = 0; i < kMaxSwitches; ++i) {
    AddControl(int(IDC_SLOT_LABELS[i]), 0, 0, 1, 0);
    AddControl(int(IDC_SLOT_LISTS[i]), 0, 0, 1, 0);
  }
}

std::vector<int> CReceiverPowerDlg::SwitchesInTextOrder(const std::set<int>& numbers) {
  std::vector<int> ordered(numbers.begin(), numbers.end());
  std::sort(ordered.begin(), ordered.end(),
            [](int a, int b) { return std::to_wstring(a) < std::to_wstring(b); });
  return ordered;
}

qwl::INT_PTR CReceiverPowerDlg::DoModal() {
  try {
    CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
    bool radioAndCell = false;
    try {
      mate.GetUhfPower();
      radioAndCell = !mate.IsArvexQ3();
    } catch (const pellard::CStdException&) {
      // No radio the dialog can switch: another dialog fits.
    }
    if (radioAndCell) {
      CArvexQ4PlusPowerDlg dlg(m_pReceiver, m_pParentWnd);
      return dlg.DoModal();
    }
    if (mate.HasIcommLocal()) {
      CWQ7PowerDlg dlg(m_pReceiver, m_pParentWnd);
      return dlg.DoModal();
    }
    m_switches = SwitchesInTextOrder(mate.GetPowerSwitches());
  } catch (const pellard::CStdException&) {
    ReportNotSupported(pellard::MB_ICONERROR);
    return qwl::IDCANCEL;
  }
  return CTessanDialog::DoModal();
}

void CReceiverPowerDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  for (std::size_t i = 0; i < kMaxSwitches; ++i) qwl::DDX_Control(pDX, int(IDC_SLOT_LISTS[i]), m_cbSwitch[i]);
  qwl::DDX_Check(pDX, int(IDC_POWERUP_SCRIPT), m_powerUpScript);
}

qwl::BOOL CReceiverPowerDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    if (m_switches.size() > kMaxSwitches) m_switches.resize(kMaxSwitches);
    for (std::size_t i = 0; i < m_switches.size(); ++i) {
      ShowDlgItem(int(IDC_SLOT_LABELS[i]), true);
      ShowDlgItem(int(IDC_SLOT_LISTS[i]), true);
      SetDlgItemText(int(IDC_SLOT_LABELS[i]), std::to_wstring(m_switches[i]));
      FillEnumCombo(m_cbSwitch[i], corvel::zqv::ReceiverEnumTraits<Slot::ESlotState>::Table(), &SlotStateName,
                    mate.GetPowerSwitch(m_switches[i]));
    }
    m_hasExtBoard = mate.HasExtBoard();
    if (m_hasExtBoard) {
      m_powerUpScript = mate.GetPowerUpMode() ? 1 : 0;
      UpdateData(qwl::FALSE);
    } else {
      EnableDlgItem(int(IDC_POWERUP_SCRIPT), false);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kReceiverPowerDlgSource, kReceiverPowerDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

void CReceiverPowerDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    for (std::size_t i = 0; i < m_switches.size(); ++i) {
      mate.SetPowerSwitch(m_switches[i], static_cast<Slot::ESlotState>(GetComboValue(m_cbSwitch[i])));
    }
    if (m_hasExtBoard) mate.SetPowerUpMode(m_powerUpScript != 0);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kReceiverPowerDlgSource, kReceiverPowerDlgLineWrite);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  CTessanDialog::OnOK();
}
