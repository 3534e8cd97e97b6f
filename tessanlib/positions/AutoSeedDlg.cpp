/*
 * Reads the receiver's averaging settings into a dialog, lets the user change them and sends them
 * back on OK. DoModal turns old firmware away before a window exists; OnInitDialog then reads the
 * values and UpdateEnabling keeps the dependent controls in step with the check boxes. OnOK copies
 * the controls into the members and writes those. m_hasStabilisation, settled while reading,
 * decides whether the last two settings can be edited and are written. A receiver error while
 * reading or writing is reported and ends the dialog with IDCANCEL.
 */
#include "tessanlib/positions/AutoSeedDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <typeinfo>

#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/positions/PositionsResources.h"

namespace {
using namespace tessanlib::positions;
using corvel::CZqvReceiverMate;
const quilmet::CContextHelpRegistar kAutoSeedDlgHelp(typeid(CAutoSeedDlg));
constexpr wchar_t kAutoSeedDlgSource[] = L"AutoSeedDlg";
// Fixed numbers handed to ReportError with the source name; they tell apart the version check, the
// writing, the reading and the errors that arrive through OnReceiverError.
constexpr int kLineVersion = 107;
constexpr int kAutoSeedDlgLineWrite = 171;
constexpr int kAutoSeedDlgLineRead = 207;
constexpr int kLineReceiverError = 221;
constexpr int kAutoSeedDlgFactor = 5;
constexpr corvel::zqv::CReceiverVersion kFirstFirmware{3, 2, 0, 0};
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CAutoSeedDlg, CTessanDialog)
m.Control(qwl::BN_CLICKED, IDC_AS_ENABLE, &CAutoSeedDlg::UpdateEnabling);
m.Control(qwl::BN_CLICKED, IDC_AS_CHECK, &CAutoSeedDlg::UpdateEnabling);
m.Control(qwl::BN_CLICKED, IDC_AS_STB, &CAutoSeedDlg::UpdateEnabling);
m.Control(qwl::BN_CLICKED, IDC_AS_POINTS, &CAutoSeedDlg::OnViewPoints);
QWL_END_MESSAGE_MAP()

CAutoSeedDlg::CAutoSeedDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsurePositionsResources(), std::move(receiver)), IDD_AUTO_SEED, IDD_AUTO_SEED_WIDE, parent, 0) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  for (const qwl::UINT id : {IDC_AS_ENABLE, IDC_AS_CHECK, IDC_AS_STB, IDC_AS_POINTS}) AddControl(int(id), 0, 0, 1, 0);
  const bool wide = pellard::IsWideScreen();
  // On a wide screen label and field share the factors half and half; otherwise both take the full
  // 1.
  for (const qwl::UINT id : {IDC_AS_SPAN_LABEL, IDC_AS_LIMIT_LABEL, IDC_AS_RMS_LABEL})
    AddControl(int(id), 0, 0, wide ? 0.5 : 1, 0);
  for (const qwl::UINT id : {IDC_AS_SPAN, IDC_AS_LIMIT, IDC_AS_RMS}) AddControl(int(id), wide ? 0.5 : 0, 0, wide ? 0.5 : 1, 0);
}

qwl::INT_PTR CAutoSeedDlg::DoModal() {
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedDlgFactor);
    if (corvel::zqv::CReceiverVersion::Parse(mate.GetFirmwareVersionText()) < kFirstFirmware) {
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_FIRMWARE_UNSUPPORTED), pellard::MB_ICONERROR);
      return qwl::IDCANCEL;
    }
  } catch (const pellard::CStdException& e) {
    // The dialog has no window of its own yet, so the report belongs to the parent, or to no
    // window when there is none.
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kAutoSeedDlgSource, kLineVersion);
    return qwl::IDCANCEL;
  }
  return CTessanDialog::DoModal();
}

// Serves both directions: UpdateData(FALSE) fills the controls, UpdateData(TRUE) reads them back.
// Each range check follows the exchange of its own field, so it tests the value just taken over.
// The checks do not look at the check boxes: the fields of a setting that is switched off must be
// in range too.
void CAutoSeedDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, IDC_AS_ENABLE, m_enable);
  qwl::DDX_Text(pDX, IDC_AS_SPAN, m_span);
  qwl::DDV_MinMaxInt(pDX, m_span, 0, kMaxSpan);
  qwl::DDX_Check(pDX, IDC_AS_CHECK, m_checkDistance);
  qwl::DDX_Text(pDX, IDC_AS_LIMIT, m_limit);
  qwl::DDV_MinMaxDouble(pDX, m_limit, 0.1, 10000);
  qwl::DDX_Check(pDX, IDC_AS_STB, m_fixedOnly);
  qwl::DDX_Text(pDX, IDC_AS_RMS, m_rms);
  qwl::DDV_MinMaxDouble(pDX, m_rms, 0.001, 1.0);
}

qwl::BOOL CAutoSeedDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedDlgFactor);
    m_enable = mate.PrintRefAvgMode() ? 1 : 0;
    m_checkDistance = mate.GetRefAvgCheck() ? 1 : 0;
    m_limit = mate.GetRefAvgLimit();
    m_span = mate.GetRefAvgSpan();
    // Kept for OnOK, which offers the reset only for a change from off to on.
    m_modeAtOpening = m_enable != 0;
    // Both reads must succeed for the two settings to count as present. The inner handler keeps a
    // refusal from reaching the outer one, which would close the dialog.
    try {
      m_fixedOnly = mate.GetRefAvgStbMode() ? 1 : 0;
      m_rms = mate.GetRefAvgStbRms();
      m_hasStabilisation = true;
    } catch (const pellard::CStdException&) {
      // m_rms has not been read then and keeps its initial 0.003, which lies within the range
      // DoDataExchange checks, so OK remains possible.
      m_hasStabilisation = false;
    }
    // The controls must be filled first, because UpdateEnabling looks at the check boxes and not
    // at the members.
    UpdateData(qwl::FALSE);
    UpdateEnabling();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedDlgSource, kAutoSeedDlgLineRead);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

// Asks the controls directly instead of calling UpdateData, so a click on a box does not set off
// the range checks on a half-typed number. With enable and fixed-only ticked but the distance
// check not, e and r are true and d is false: the RMS field is usable and the limit field is not.
void CAutoSeedDlg::UpdateEnabling() {
  const bool e = IsDlgButtonChecked(int(IDC_AS_ENABLE)) != 0;
  const bool d = IsDlgButtonChecked(int(IDC_AS_CHECK)) != 0;
  const bool r = m_hasStabilisation && IsDlgButtonChecked(int(IDC_AS_STB)) != 0;
  const std::pair<qwl::UINT, bool> rules[] = {
      {IDC_AS_SPAN_LABEL, e},  {IDC_AS_SPAN, e},  {IDC_AS_CHECK, e},
      {IDC_AS_LIMIT_LABEL, e && d}, {IDC_AS_LIMIT, e && d}, {IDC_AS_STB, e && m_hasStabilisation},
      {IDC_AS_RMS_LABEL, e && r},   {IDC_AS_RMS, e && r},
  };
  for (const auto& [id, on] : rules) EnableDlgItem(id, on);
}

void CAutoSeedDlg::OnViewPoints() {
  run_AutoSeed_PointListDlg(m_pReceiver, this);
}

void CAutoSeedDlg::OnOK() {
  // A refused value leaves the dialog open with nothing sent.
  if (!UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedDlgFactor);
    // The values go out one by one. An exception part way skips the rest and cancels the dialog,
    // and what was sent before it is not taken back.
    mate.SetRefAvgMode(m_enable != 0);
    mate.SetRefAvgCheck(m_checkDistance != 0);
    mate.SetRefAvgLimit(m_limit);
    mate.SetRefAvgSpan(m_span);
    if (m_hasStabilisation) {
      mate.SetRefAvgStbMode(m_fixedOnly != 0);
      mate.SetRefAvgStbRms(m_rms);
    }
    // Asked after all the writes, so No still keeps the new settings and ends with IDOK. Yes
    // returns at once, or the IDOK at the end would replace kReconnect.
    if (m_enable != 0 && !m_modeAtOpening) {
      if (qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_SOFT_RESET), pellard::MB_YESNO | pellard::MB_ICONQUESTION) ==
          qwl::IDYES) {
        mate.ResetReceiver();
        EndDialog(kReconnect);
        return;
      }
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedDlgSource, kAutoSeedDlgLineWrite);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  EndDialog(qwl::IDOK);
}

// The error is shown before the base class gets it and does its own handling.
void CAutoSeedDlg::OnReceiverError(const pellard::CStdException& e) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedDlgSource, kLineReceiverError);
  CTessanDialog::OnReceiverError(e);
}
