#include "tessanlib/receiver/ToolsDlg.h"

#include <qwl/msgbox.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <pellard/winconst.h>

#include "quilmet/ResizableWnd.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/errorreply.h"
#include "tessanlib/TessanLibApp.h"

namespace {

using namespace tessanlib;

constexpr wchar_t kToolsDlgSource[] = L"ToolsDlg";
constexpr unsigned kToolsDlgMateFactor = 5;

// The templates are in the module before the base loads them.
qwl::UINT ToolsDlgTemplate(qwl::UINT id) {
  EnsureToolsDlgResources();
  return id;
}

pellard::ustring ToolsDlgText(qwl::UINT id) {
  return g_TessanLibApp.XLoadString(id);
}

const quilmet::CContextHelpRegistar kToolsDlgHelp(typeid(CToolsDlg));

}  // namespace

CToolsDlg::CToolsDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog(std::move(receiver), ToolsDlgTemplate(IDD_TOOLS), ToolsDlgTemplate(IDD_TOOLS_WIDE), parent, IDI_TOOLS) {
  const bool wide = pellard::IsWideScreen();
  for (const ToolButton& b : ToolButtons()) {
    // Wide: two columns sharing the width; narrow: one column using all of it.
    if (wide) {
      AddControl(static_cast<int>(b.id), 0.5 * b.wideColumn, 0, 0.5, 0);
    } else {
      AddControl(static_cast<int>(b.id), 0, 0, 1, 0);
    }
  }
}

QWL_BEGIN_MESSAGE_MAP(CToolsDlg, CTessanDialog)
m.ControlRange(qwl::BN_CLICKED, IDC_FACTORY_RESET, IDC_RESET_PARAMETERS, &CToolsDlg::OnButton);
m.ControlRange(qwl::BN_CLICKED, IDC_RESET_RTK, IDC_RESET_KELDA, &CToolsDlg::OnButton);
QWL_END_MESSAGE_MAP()

qwl::BOOL CToolsDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  return qwl::TRUE;
}

void CToolsDlg::OnButton(qwl::UINT id) {
  const ToolButton* button = FindToolButton(id);
  if (!button) return;
  if (button->question) {
    RunConfirmedCommand(*button);
  } else {
    RunUnconfirmedCommand(*button);
  }
}

void CToolsDlg::RunConfirmedCommand(const ToolButton& button) {
  // Each of these resets, clears or switches the receiver off: Enter on the question keeps it.
  const int answer = qwl::ShowMessageBox(this, ToolsDlgText(button.question), ToolsDlgText(IDS_PROGRAM_NAME),
                                         pellard::MB_YESNO | pellard::MB_ICONQUESTION | pellard::MB_DEFBUTTON2);
  if (answer != qwl::IDYES) return;
  UpdateWindow();
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kToolsDlgMateFactor);
    // A receiver that resets or switches off may not answer: a time-out counts as done.
    button.run(mate);
  } catch (const pellard::CStdException& e) {
    const auto* reply = dynamic_cast<const pellard::CCommException*>(&e);
    if (reply && corvel::zqv::IsErrorText(reply->GetReply(), L"wrong 1st parameter")) {
      // The receiver lacks the command: the user may choose another tool.
      qwl::AfxMessageBox(ToolsDlgText(IDS_COMMAND_NOT_SUPPORTED), pellard::MB_ICONERROR);
      return;
    }
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kToolsDlgSource, __LINE__);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  EndDialog(4);
}

void CToolsDlg::RunUnconfirmedCommand(const ToolButton& button) {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kToolsDlgMateFactor);
    button.run(mate);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kToolsDlgSource, __LINE__);
    return;
  }
  qwl::AfxMessageBox(ToolsDlgText(button.done), pellard::MB_ICONINFORMATION);
}
