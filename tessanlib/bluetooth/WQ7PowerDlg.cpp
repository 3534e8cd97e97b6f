/*
 * Reads a receiver's battery charge mode and four power switches into a dialog and writes them
 * back on OK. One table drives the constructor, the data exchange, the read and the write, and its
 * row number is also the index into m_switch. OnInitDialog disables each control whose setting
 * raises a communication error, and OnOK uses that enabled state to decide what to write. The
 * disabled state is therefore data passed between the two methods, not just appearance.
 */
#include "tessanlib/bluetooth/WQ7PowerDlg.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "quilmet/ResizableWnd.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/PowerResources.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;
using corvel::zqv::CBatteryChargeModeLinuxWrapper;
namespace Charge = corvel::zqv::BatteryChargeModeLinux;

constexpr wchar_t kWQ7PowerDlgSource[] = L"WQ7PowerDlg";
// Positions handed to ReportError, one for reading and one for writing, so that the two reports
// can be told apart.
constexpr int kWQ7PowerDlgLineRead = 77;
constexpr int kWQ7PowerDlgLineWrite = 131;
const quilmet::CContextHelpRegistar kWQ7PowerDlgHelp(typeid(CWQ7PowerDlg));

pellard::ustring ChargeModeName(int value) {
  return CBatteryChargeModeLinuxWrapper(static_cast<Charge::EBatteryChargeModeLinux>(value)).GetDisplayName();
}

// The power board's switches in the order they are read and written: the check box and the
// receiver's accessors; all but the radio's are hidden until the receiver has been asked.
struct BOARD_SWITCH {
  qwl::UINT id;
  // Pointers to member functions, called on a mate object as (mate.*get)(), which lets one loop
  // serve all the switches.
  bool (CZqvReceiverMate::*get)();
  void (CZqvReceiverMate::*set)(bool);
  bool hiddenInTemplate;
};
// A new switch needs a row here and a higher kSwitchCount; the static_assert in the constructor
// stops the build when the two differ.
const BOARD_SWITCH kWQ7PowerDlgSwitches[] = {
    {IDC_PB_RADIO, &CZqvReceiverMate::GetPbR2Mode, &CZqvReceiverMate::SetPbR2Mode, false},
    {IDC_PB_CELL, &CZqvReceiverMate::GetPbCellMode, &CZqvReceiverMate::SetPbCellMode, true},
    {IDC_PB_WIFI, &CZqvReceiverMate::GetPbWifiMode, &CZqvReceiverMate::SetPbWifiMode, true},
    {IDC_PB_BT, &CZqvReceiverMate::GetPbBtMode, &CZqvReceiverMate::SetPbBtMode, true},
};

}  // namespace

// The comma expression registers the resources while the base's arguments are being evaluated, so
// the template for IDD_BOARD_POWER exists before the base constructor runs.
CWQ7PowerDlg::CWQ7PowerDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsurePowerResources(), std::move(receiver)), IDD_BOARD_POWER, parent, IDI_POWER) {
  static_assert(std::size(kWQ7PowerDlgSwitches) == kSwitchCount);
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  AddControl(int(IDC_CHARGE_LABEL), 0, 0, 1, 0);
  AddControl(int(IDC_CHARGE_MODE), 0, 0, 1, 0);
  for (const BOARD_SWITCH& s : kWQ7PowerDlgSwitches) AddControl(int(s.id), 0, 0, 1, 0);
}

void CWQ7PowerDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_CHARGE_MODE), m_cbCharge);
  for (int i = 0; i < kSwitchCount; ++i) qwl::DDX_Check(pDX, int(kWQ7PowerDlgSwitches[i].id), m_switch[i]);
}

qwl::BOOL CWQ7PowerDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    // The outer try covers creating the mate and ends the dialog on failure. The inner ones catch
    // CCommException per setting, so that one unknown setting does not stop the others from being
    // read.
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    try {
      FillEnumCombo(m_cbCharge, corvel::zqv::ReceiverEnumTraits<Charge::EBatteryChargeModeLinux>::Table(),
                    &ChargeModeName, mate.GetChargeBat());
      if (mate.IsArvexQ5()) {
        // One battery: no B and no AB.
        for (const int value : {Charge::AB, Charge::B}) {
          // Entries are matched by item data, as their texts are display names. The loop runs
          // backwards because a deletion moves the later entries down: after removing entry 2, the
          // old entry 3 becomes 2, and a forward loop would step over it.
          for (int i = m_cbCharge.GetCount() - 1; i >= 0; --i) {
            if (static_cast<int>(m_cbCharge.GetItemData(i)) == value) m_cbCharge.DeleteString(i);
          }
        }
      }
    } catch (const pellard::CCommException&) {
      EnableDlgItem(int(IDC_CHARGE_LABEL), false);
      EnableDlgItem(int(IDC_CHARGE_MODE), false);
    }
    for (int i = 0; i < kSwitchCount; ++i) {
      // The box is shown before the getter is called, so a switch the receiver does not know ends
      // up visible but disabled.
      if (kWQ7PowerDlgSwitches[i].hiddenInTemplate) ShowDlgItem(int(kWQ7PowerDlgSwitches[i].id), true);
      try {
        m_switch[i] = (mate.*kWQ7PowerDlgSwitches[i].get)() ? 1 : 0;
      } catch (const pellard::CCommException&) {
        EnableDlgItem(int(kWQ7PowerDlgSwitches[i].id), false);
      }
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kWQ7PowerDlgSource, kWQ7PowerDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
  // The loop above filled m_switch alone; this call carries the states into the check boxes.
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CWQ7PowerDlg::OnOK() {
  // Brings the boxes' states into m_switch; if the exchange fails, the dialog stays open and
  // nothing is written.
  if (!UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    // Still enabled means the mode was read in OnInitDialog. With no entry selected, AUTO is
    // written, since there is no item value to take.
    if (m_cbCharge.IsWindowEnabled()) {
      mate.SetChargeBat(m_cbCharge.GetCurSel() < 0 ? Charge::AUTO
                                                    : static_cast<Charge::EBatteryChargeModeLinux>(
                                                          GetComboValue(m_cbCharge)));
    }
    for (int i = 0; i < kSwitchCount; ++i) {
      // Every box is shown by now; one the receiver did not know is disabled.
      qwl::Window* box = GetDlgItem(int(kWQ7PowerDlgSwitches[i].id));
      if (box && box->IsWindowEnabled()) (mate.*kWQ7PowerDlgSwitches[i].set)(m_switch[i] != 0);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kWQ7PowerDlgSource, kWQ7PowerDlgLineWrite);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  CTessanDialog::OnOK();
}
