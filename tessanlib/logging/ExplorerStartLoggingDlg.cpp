/*
 * Lets the user choose the file name and logging period for one receiver log and hands both back
 * through references the caller passed to the constructor. Those variables must outlive the
 * dialog, and they are written only at the end of an accepted OnOK, so a cancel leaves them
 * untouched. DoDataExchange moves the choices and the typed values, OnChoice enables the edits to
 * match the radio buttons, and OnOK makes the checks the exchange can't, one of which asks the
 * receiver.
 */
#include "tessanlib/logging/ExplorerStartLoggingDlg.h"

#include <qwl/ddx.h>
#include <qwl/edit.h>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/LogStart.h"
#include "tessanlib/logging/LogsResources.h"

namespace {

using namespace tessanlib::logs;

constexpr unsigned kExplorerStartLoggingDlgMateFactor = 5;
constexpr wchar_t kExplorerStartLoggingDlgSource[] = L"ExplorerStartLoggingDlg";
constexpr int kCheckLine = 1;

const quilmet::CContextHelpRegistar kExplorerStartLoggingDlgHelp(typeid(CExplorerStartLoggingDlg));

qwl::UINT ExplorerStartLoggingDlgTemplate() {
  EnsureLogsResources();
  return IDD_START_LOGGING;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerStartLoggingDlg, CTessanDialog)
m.Control(qwl::BN_CLICKED, IDC_START_NAME_AUTO, &CExplorerStartLoggingDlg::OnChoice);
m.Control(qwl::BN_CLICKED, IDC_START_NAME_TYPED, &CExplorerStartLoggingDlg::OnChoice);
m.Control(qwl::BN_CLICKED, IDC_START_PERIOD_SET, &CExplorerStartLoggingDlg::OnChoice);
m.Control(qwl::BN_CLICKED, IDC_START_PERIOD_DEFAULT, &CExplorerStartLoggingDlg::OnChoice);
m.Control(qwl::BN_CLICKED, IDC_START_PERIOD_TYPED, &CExplorerStartLoggingDlg::OnChoice);
QWL_END_MESSAGE_MAP()

CExplorerStartLoggingDlg::CExplorerStartLoggingDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::EDev port,
                                                   pellard::ustring setPath, pellard::ustring& name, double& period)
    : CTessanDialog(std::move(receiver), ExplorerStartLoggingDlgTemplate(), parent, 0),
      m_port(port),
      m_setPath(std::move(setPath)),
      m_nameOut(name),
      m_periodOut(period) {
  for (const qwl::UINT id : {IDC_START_LOG_GROUP, IDC_START_LOG, IDC_START_NAME_GROUP, IDC_START_NAME_AUTO,
                             IDC_START_NAME, IDC_START_PERIOD_GROUP, IDC_START_PERIOD_SET, IDC_START_PERIOD_DEFAULT,
                             IDC_START_PERIOD}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
}

void CExplorerStartLoggingDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_START_LOG, m_log);
  qwl::DDX_Radio(pDX, IDC_START_NAME_AUTO, m_nameChoice);
  // The radio index is exchanged first because it decides whether the edit counts. Text left in a
  // disabled edit is therefore never read or checked, and can't block OK.
  if (m_nameChoice == 1) {
    qwl::DDX_Text(pDX, IDC_START_NAME, m_name);
    qwl::DDV_MaxChars(pDX, m_name, kMaxNameLength);
  }
  qwl::DDX_Radio(pDX, IDC_START_PERIOD_SET, m_periodChoice);
  if (m_periodChoice == 2) {
    DDX_Text(pDX, IDC_START_PERIOD, m_period);
    qwl::DDV_MinMaxDouble(pDX, m_period, kMinPeriod, kMaxPeriod);
  }
}

qwl::BOOL CExplorerStartLoggingDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_log = corvel::zqv::DevToName(m_port);
  UpdateData(qwl::FALSE);
  // Needs the radio states that the exchange above has just set.
  OnChoice();
  return qwl::TRUE;
}

void CExplorerStartLoggingDlg::OnChoice() {
  GetDlgItem(IDC_START_NAME)->EnableWindow(IsDlgButtonChecked(IDC_START_NAME_TYPED) ? qwl::TRUE : qwl::FALSE);
  GetDlgItem(IDC_START_PERIOD)->EnableWindow(IsDlgButtonChecked(IDC_START_PERIOD_TYPED) ? qwl::TRUE : qwl::FALSE);
}

void CExplorerStartLoggingDlg::Refuse(qwl::UINT text, int edit) {
  MessageBox(g_TessanLibApp.XLoadString(text), {}, pellard::MB_OK | pellard::MB_ICONERROR);
  if (qwl::Window* control = GetDlgItem(edit)) {
    control->SetFocus();
    // Selects the whole text, so that typing replaces the refused value.
    control->SendMessage(qwl::EM_SETSEL, 0, -1);
  }
}

void CExplorerStartLoggingDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (m_nameChoice == 1) {
    if (m_name.empty()) return Refuse(IDS_LOGS_NAME_SHORT, IDC_START_NAME);
    if (!tessanlib::logging::IsValidLogFileName(m_name, false)) return Refuse(IDS_LOGS_NAME_SYMBOLS, IDC_START_NAME);
  }
  if (m_periodChoice == 2) {
    try {
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kExplorerStartLoggingDlgMateFactor);
      // Only a typed period is compared with the receiver's rates. If the receiver can't answer,
      // the dialog closes as cancelled instead of accepting an unchecked period.
      if (!tessanlib::logging::IsLoggingPeriodAllowed(mate, m_setPath, m_period)) {
        return Refuse(IDS_LOGS_PERIOD_RATE, IDC_START_PERIOD);
      }
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerStartLoggingDlgSource, kCheckLine);
      EndDialog(qwl::IDCANCEL);
      return;
    }
  }
  // A name typed before an earlier, refused OK may still be here, since the exchange skips the
  // edit once the automatic name is chosen.
  if (m_nameChoice == 0) m_name.clear();
  m_nameOut = m_name;
  // The markers 0 and -1 can't clash with a typed period, which the exchange holds at 0.01 or
  // more.
  m_periodOut = m_periodChoice == 0 ? 0.0 : m_periodChoice == 1 ? -1.0 : m_period;
  CTessanDialog::OnOK();
}
