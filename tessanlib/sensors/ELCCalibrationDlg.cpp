/*
 * Shows when the receiver last ran its three calibration procedures, marks those it asks for, and
 * starts them. A button handler calls Run, which hands three static routines and the dialog
 * pointer to the progress window; the routines find their calibration through m_running and keep
 * its starting time in m_starts. When the window closes, Run reads that kind's date and the marks
 * again. One table ties a kind to its texts, controls and date getter, and its order must match
 * m_labels and the need flags.
 */
#include "tessanlib/sensors/ELCCalibrationDlg.h"

#include <algorithm>

#include "pellard/exception.h"
#include "pellard/systime.h"
#include "qwl/ddx.h"
#include "qwl/draw.h"
#include "qwl/msgbox.h"
#include "qwl/resources.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

using namespace tessanlib::sensors;
using corvel::CZqvReceiverMate;
namespace Mode = corvel::zqv::ELCCalibrationMode;

const quilmet::CContextHelpRegistar kELCCalibrationDlgHelp(typeid(CELCCalibrationDlg));

constexpr wchar_t kELCCalibrationDlgSource[] = L"ELCCalibrationDlg";
constexpr int kLineCancel = 1;

// One procedure: its text in the progress window, the date it shows and where, its mark.
struct KIND_ROW {
  Mode::EELCCalibrationMode kind;
  qwl::UINT text;
  qwl::UINT date;
  qwl::UINT label;
  pellard::SYSTEMTIME (CZqvReceiverMate::*read)();
};
// In the order of the need list: level, compass, alignment.
constexpr KIND_ROW kELCCalibrationDlgKinds[] = {
    {Mode::LEVEL, IDS_LEVEL_CALIBRATING, IDC_LEVEL_DATE, IDC_LEVEL_LABEL, &CZqvReceiverMate::GetLevelCalibrationDate},
    {Mode::COMPASS, IDS_COMPASS_CALIBRATING, IDC_COMPASS_DATE, IDC_COMPASS_LABEL,
     &CZqvReceiverMate::GetCompassCalibrationDate},
    {Mode::COMPASS_ALIGNMENT, IDS_COMPASS_ALIGNING, IDC_ALIGNMENT_DATE, IDC_ALIGNMENT_LABEL,
     &CZqvReceiverMate::GetCompassACalibrationDate},
};

// The kind must have a row in the table, since the search result is dereferenced directly; NONE
// has none. A new kind needs its row before Run or ShowDate is called with it.
const KIND_ROW& ELCCalibrationDlgRowOf(Mode::EELCCalibrationMode kind) {
  return *std::find_if(std::begin(kELCCalibrationDlgKinds), std::end(kELCCalibrationDlgKinds), [kind](const KIND_ROW& r) { return r.kind == kind; });
}

CZqvReceiverMate ELCCalibrationDlgMateOf(const std::shared_ptr<corvel::IReceiver>& receiver) {
  return CZqvReceiverMate(receiver, 0, CZqvReceiverMate::kDefaultFactor);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CELCCalibrationDlg, CTessanDialog)
m.Control(qwl::BN_CLICKED, IDC_LEVEL_CALIBRATE, &CELCCalibrationDlg::OnLevel);
m.Control(qwl::BN_CLICKED, IDC_COMPASS_CALIBRATE, &CELCCalibrationDlg::OnCompass);
m.Control(qwl::BN_CLICKED, IDC_ALIGNMENT_ALIGN, &CELCCalibrationDlg::OnAlignment);
QWL_END_MESSAGE_MAP()

CELCCalibrationDlg::CELCCalibrationDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureElcResources(), std::move(receiver)), IDD_ELC_CALIBRATION, IDD_ELC_CALIBRATION_WIDE,
                    parent, IDI_ELC) {
  // The comma operator in the base initialiser runs EnsureElcResources first, so the forms,
  // strings and icon are registered before the base constructor starts with their ids.
  m_dwFlags |= 0x1;
  tessanlib::frequency::AddFormLayout(*this, ElcCalibrationForm());
}

// Static because the label members are initialised with it, before the constructor body runs.
qwl::SIZE CELCCalibrationDlg::SmallIcon() {
  return {pellard::GetSystemMetrics(qwl::SM_CXSMICON), pellard::GetSystemMetrics(qwl::SM_CYSMICON)};
}

void CELCCalibrationDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  // Row i's label is bound to m_labels[i]; reordering just one of the two would put a mark beside
  // the wrong date.
  for (int i = 0; i < 3; ++i) qwl::DDX_Control(pDX, int(kELCCalibrationDlgKinds[i].label), *m_labels[i]);
}

qwl::BOOL CELCCalibrationDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  // A date that cannot be read leaves "N/A" in its field and the dialog goes on; a failure in
  // ShowNeeds ends it.
  for (const KIND_ROW& row : kELCCalibrationDlgKinds) ShowDate(row.kind);
  ShowNeeds();
  return qwl::TRUE;
}

void CELCCalibrationDlg::ShowDate(EKind kind) {
  const KIND_ROW& row = ELCCalibrationDlgRowOf(kind);
  pellard::ustring text;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate = ELCCalibrationDlgMateOf(m_pReceiver);
    const pellard::CSystemTime date((mate.*row.read)());
    text = date.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE) + L" " +
           date.GetTimeFormatW(pellard::LOCALE_USER_DEFAULT);
  } catch (const pellard::CStdException&) {
    text = g_TessanLibApp.XLoadString(IDS_ELC_NA);
  }
  SetDlgItemText(int(row.date), text);
}

bool CELCCalibrationDlg::ShowNeeds() {
  try {
    qwl::CWaitCursor wait;
    const CZqvReceiverMate::ELC_CALIBRATION_NEED need = ELCCalibrationDlgMateOf(m_pReceiver).GetElcCalibrationNeeded();
    pellard::CIcon icon;
    // Without the icon the labels stay as they are, and the result is still true because the
    // receiver did answer.
    if (!icon.LoadFromResource(qwl::ResourceModule::Find("Mossbank"), IDI_NEEDED,
                               pellard::GetSystemMetrics(qwl::SM_CXSMICON))) {
      return true;
    }
    const bool needed[] = {need.level, need.compass, need.compassA};
    // A null image clears the mark, so a procedure that is no longer needed loses it on the next
    // read.
    for (int i = 0; i < 3; ++i) m_labels[i]->SetImage(needed[i] ? icon.GetHandle() : nullptr);
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kELCCalibrationDlgSource, 0);
    EndDialog(qwl::IDCANCEL);
    return false;
  }
}

void CELCCalibrationDlg::Run(EKind kind) {
  PROGRESS_INFO info;
  info.autoClose = true;
  info.caption = g_TessanLibApp.XLoadString(IDS_HIMU_CAPTION);
  info.text = g_TessanLibApp.XLoadString(ELCCalibrationDlgRowOf(kind).text);
  info.parameter = kind;
  info.user = this;
  info.start = &StartRoutine;
  info.progress = &ProgressRoutine;
  info.cancel = &CancelRoutine;
  // Set before the window opens, because StartRoutine stores and ProgressRoutine looks up the
  // starting time under this id. The dialog's first run gets 0, the second 1; -1 afterwards is an
  // id no run gets.
  m_running = m_nextId++;
  const int result = run_ProgressDlg(m_pReceiver, this, info);
  m_running = -1;
  if (result != qwl::IDOK) {
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_CALIBRATION_HAS_FAILED), pellard::MB_ICONERROR);
  }
  ShowDate(kind);
  ShowNeeds();
}

void CELCCalibrationDlg::StartRoutine(ReceiverPtr receiver, std::int32_t kind, void* user) {
  auto& dlg = *static_cast<CELCCalibrationDlg*>(user);
  CZqvReceiverMate mate = ELCCalibrationDlgMateOf(receiver);
  // The mode goes first, since it starts the procedure whose remaining time is read next. If that
  // read throws, no entry is stored: the right side of the assignment is evaluated before the map
  // creates one, and ProgressRoutine then answers 0 of 0.
  mate.SetInsElcCalibMode(static_cast<EKind>(kind));
  dlg.m_starts[dlg.m_running] = mate.PrintInsElcCalibRtime();
}

PROGRESS_PAIR CELCCalibrationDlg::ProgressRoutine(ReceiverPtr receiver, std::int32_t, void* user) {
  auto& dlg = *static_cast<CELCCalibrationDlg*>(user);
  const auto start = dlg.m_starts.find(dlg.m_running);
  if (start == dlg.m_starts.end()) return {0, 0};
  // A start of 0 still has one step to go: the mode's return to "none".
  const std::int64_t total = std::max<std::int64_t>(start->second, 1);
  CZqvReceiverMate mate = ELCCalibrationDlgMateOf(receiver);
  // With a start of 60, a remaining time of 45 gives 15 of 60; 70 gives -10, clamped to 0; and 0
  // gives 59 until the mode is NONE, then 60. As total is at least 1, the clamp's upper bound
  // cannot fall below 0.
  const std::int64_t remaining = mate.PrintInsElcCalibRtime();
  std::int64_t done = 0;
  if (remaining > 0) {
    // Held one short of the end (and never below 0 when the remaining time rises).
    done = std::clamp<std::int64_t>(start->second - remaining, 0, total - 1);
  } else {
    done = mate.PrintInsElcCalibMode() == Mode::NONE ? total : total - 1;
  }
  return {static_cast<std::uint64_t>(total), static_cast<std::uint64_t>(done)};
}

bool CELCCalibrationDlg::CancelRoutine(ReceiverPtr receiver, std::int32_t, void* user) {
  auto& dlg = *static_cast<CELCCalibrationDlg*>(user);
  try {
    ELCCalibrationDlgMateOf(receiver).SetInsElcCalibMode(Mode::NONE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(dlg.m_hWnd, pellard::MB_ICONERROR, kELCCalibrationDlgSource, kLineCancel);
  }
  // A failed reset is reported but does not change the answer to the progress window.
  return true;
}
