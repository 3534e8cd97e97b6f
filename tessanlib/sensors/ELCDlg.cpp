/*
 * Edits the receiver's level and compass sensor settings and opens the calibration. DoModal first
 * probes the mode, so a receiver that fails to answer gets a message and no window; OnInitDialog
 * then reads mode and range, and OnOK validates and writes them. OnCalibration goes by the mode in
 * the receiver, not by the check box. Failures while reading or writing go through Fail, which
 * ends the dialog.
 */
#include "tessanlib/sensors/ELCDlg.h"

#include "pellard/exception.h"
#include "qwl/ddx.h"
#include "qwl/msgbox.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/ELCCalibrationDlg.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

using namespace tessanlib::sensors;
using corvel::CZqvReceiverMate;

const quilmet::CContextHelpRegistar kELCDlgHelp(typeid(CELCDlg));

constexpr wchar_t kELCDlgSource[] = L"ELCDlg";
// Numbers passed to ReportError that tell the failing step apart: probe, read, write or
// calibration.
constexpr int kLineProbe = 64, kELCDlgLineRead = 97, kELCDlgLineWrite = 123, kLineCalibration = 160;
constexpr int kMinRange = 1, kMaxRange = 90;

CZqvReceiverMate ELCDlgMateOf(const std::shared_ptr<corvel::IReceiver>& receiver) {
  return CZqvReceiverMate(receiver, 0, CZqvReceiverMate::kDefaultFactor);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CELCDlg, CTessanDialog)
m.Control(qwl::BN_CLICKED, IDC_ELC_ENABLE, &CELCDlg::UpdateControls);
m.Control(qwl::BN_CLICKED, IDC_ELC_CALIBRATION, &CELCDlg::OnCalibration);
QWL_END_MESSAGE_MAP()

CELCDlg::CELCDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureElcResources(), std::move(receiver)), IDD_ELC, parent, IDI_ELC) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  tessanlib::frequency::AddFormLayout(*this, ElcForm());
}

void CELCDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_ELC_ENABLE), m_enable);
  qwl::DDX_Control(pDX, int(IDC_ELC_RANGE), m_rangeEdit);
  qwl::DDX_Text(pDX, int(IDC_ELC_RANGE), m_range);
  qwl::DDV_MinMaxInt(pDX, m_range, kMinRange, kMaxRange);
  qwl::DDX_Control(pDX, int(IDC_ELC_CALIBRATION), m_calibration);
}

qwl::INT_PTR CELCDlg::DoModal() {
  try {
    qwl::CWaitCursor wait;
    ELCDlgMateOf(m_pReceiver).PrintInsElcMode();
  } catch (const pellard::CCommException&) {
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_ELC_NOT_SUPPORTED), pellard::MB_ICONERROR);
    return qwl::IDCANCEL;
  } catch (const pellard::CStdException& e) {
    // The dialog has no window yet, hence the null owner.
    e.ReportError(nullptr, pellard::MB_ICONERROR, kELCDlgSource, kLineProbe);
    return qwl::IDCANCEL;
  }
  return CTessanDialog::DoModal();
}

void CELCDlg::Fail(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kELCDlgSource, line);
  EndDialog(qwl::IDCANCEL);
}

qwl::BOOL CELCDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  bool on = false;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate = ELCDlgMateOf(m_pReceiver);
    on = mate.PrintInsElcMode();
    m_range = mate.PrintInsElcLevelRange();
  } catch (const pellard::CStdException& e) {
    // A time-out as much as an error reply: the dialog cannot show what it would change.
    Fail(e, kELCDlgLineRead);
    return qwl::TRUE;
  }
  m_enable.SetCheck(on ? qwl::BST_CHECKED : qwl::BST_UNCHECKED);
  // UpdateControls reads the check box, so the box must be set first; otherwise a sensor that is
  // on could open with its range field disabled.
  UpdateControls();
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CELCDlg::UpdateControls() {
  const bool on = m_enable.GetCheck() == qwl::BST_CHECKED;
  m_rangeEdit.EnableWindow(on);
  m_calibration.EnableWindow(on);
}

void CELCDlg::OnOK() {
  // A range outside 1 to 90, such as 91, stops here with nothing sent and the dialog still open.
  // This holds with the box clear too, as the range is written in either case.
  if (!UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate = ELCDlgMateOf(m_pReceiver);
    // These are two separate commands: if the range fails, the mode has already been changed.
    mate.SetInsElcMode(m_enable.GetCheck() == qwl::BST_CHECKED);
    mate.SetInsElcLevelRange(m_range);
  } catch (const pellard::CStdException& e) {
    Fail(e, kELCDlgLineWrite);
    return;
  }
  CTessanDialog::OnOK();
}

void CELCDlg::OnCalibration() {
  bool switchedOn = false;
  bool failed = false;
  try {
    {
      // The inner block ends the wait cursor before the calibration window opens.
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate = ELCDlgMateOf(m_pReceiver);
      if (!mate.PrintInsElcMode()) {
        // The sensor must run while it is calibrated; the check box is not the receiver's state.
        mate.SetInsElcMode(true);
        // Reached only after the command succeeded, so a sensor that was already on is not
        // switched off below.
        switchedOn = true;
      }
    }
    CELCCalibrationDlg calibration(m_pReceiver, this);
    calibration.DoModal();
  } catch (const pellard::CStdException& e) {
    failed = true;
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kELCDlgSource, kLineCalibration);
  }
  if (switchedOn) {
    // Off again on every path, a failed calibration included.
    try {
      qwl::CWaitCursor wait;
      ELCDlgMateOf(m_pReceiver).SetInsElcMode(false);
    } catch (const pellard::CStdException& e) {
      // An error shown above is not followed by a second message, but a failure here alone also
      // ends the dialog.
      if (!failed) e.ReportError(m_hWnd, pellard::MB_ICONERROR, kELCDlgSource, kLineCalibration);
      failed = true;
    }
  }
  if (failed) EndDialog(qwl::IDCANCEL);
}
