/*
 * Runs a modeless terminal window with a status line above an output area that grows at its end.
 * CreateOver has to succeed before text is set or appended, since the controls are attached while
 * the window is created. Closing destroys the window but not the object, so CreateOver can be
 * called again.
 */
#include "tessanlib/modems/SimpleTerminalDlg.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <qwl/ddx.h>

#include "tessanlib/modems/ModemResources.h"

using namespace tessanlib::modems;

CSimpleTerminalDlg::CSimpleTerminalDlg(qwl::Window* parent)
    : quilmet::CResizableDialog(ModemTemplate(IDD_SIMPLE_TERMINAL), parent) {
  m_dwFlags |= 1;
  AddControl(static_cast<int>(IDC_TERMINAL_STATUS), 0, 0, 1, 0);
  AddControl(static_cast<int>(IDC_TERMINAL_OUTPUT), 0, 0, 1, 1);
}

CSimpleTerminalDlg::~CSimpleTerminalDlg() {
  if (IsWindow()) DestroyWindow();
}

qwl::BOOL CSimpleTerminalDlg::CreateOver(qwl::Window* parent) {
  const qwl::DialogTemplate* tmpl = m_dlgTemplate.GetTemplate();
  // Without a template or a window the result is FALSE and nothing is shown; the caller should
  // then leave the text methods alone.
  if (!tmpl || !CreateIndirect(*tmpl, parent)) return qwl::FALSE;
  ShowWindow(qwl::SW_SHOW);
  return qwl::TRUE;
}

void CSimpleTerminalDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_TERMINAL_STATUS), m_stStatus);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_TERMINAL_OUTPUT), m_editOutput);
}

void CSimpleTerminalDlg::SetStatusText(std::wstring_view text) {
  m_stStatus.SetWindowText(text);
}

void CSimpleTerminalDlg::AppendText(std::wstring_view text) {
  // Straight at the document's end: measuring the text first (GetWindowTextLength, SetSel) copies
  // the whole output on every append, which a long-running function makes quadratic.
  QPlainTextEdit* edit = m_editOutput.textEdit();
  // Without an edit widget the text is dropped.
  if (!edit) return;
  QString chunk = QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
  chunk.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // the widget keeps bare line feeds
  QTextCursor cursor(edit->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(chunk);
  // Handing the cursor back moves the widget's own caret to the end; ensureCursorVisible scrolls
  // to that caret.
  edit->setTextCursor(cursor);
  edit->ensureCursorVisible();
}

// The window is modeless, so it is destroyed directly; there is no modal loop to end.
void CSimpleTerminalDlg::OnCancel() {
  DestroyWindow();
}
