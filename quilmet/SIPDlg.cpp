/*
 * Runs an on-screen keyboard as a modal dialog that edits a caller's string. The layout table
 * chosen for the screen supplies both the dialog template and the place of each key. A press
 * arrives in OnCommand, which types the key's character if it has one and otherwise tries it as an
 * editing key. The field's selection is the shared state: keys act on it, so they must not take
 * the focus away from the field.
 */
#include "quilmet/SIPDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <QWidget>

#include "quilmet/QuilmetApp.h"
#include "quilmet/SIPKeys.h"

namespace quilmet {

using namespace sip;

namespace {

const KeyboardLayout& ChosenLayout() {
  return pellard::IsWideScreen() ? WideLayout() : PortraitLayout();
}

// The controls that stay enabled in numeric-only mode besides the digits.
constexpr int kNumericKeep[] = {IDC_SIP_TEXT,  IDC_SIP_CLEAR, IDC_SIP_BACK, IDC_SIP_HOME,
                                IDC_SIP_LEFT,  IDC_SIP_RIGHT, IDC_SIP_END};

// Tests the character before the id, so digit keys need no entry in kNumericKeep. Caps and Shift
// are not listed and so are disabled with the letters.
bool KeptInNumericMode(int id, wchar_t ch) {
  if (ch >= L'0' && ch <= L'9') return true;
  for (const int k : kNumericKeep) {
    if (k == id) return true;
  }
  return false;
}

}  // namespace

CSIPDlg::CSIPDlg(qwl::Window* parent, pellard::ustring* text, bool numericOnly, bool password)
    : CResizableDialog(ChosenLayout().templateId, parent),
      m_pText(text),
      m_bNumericOnly(numericOnly),
      m_bPassword(password) {
  m_dwFlags |= 0x4;
  // The text field takes all extra width and the Clear key moves right by the same amount, so the
  // two keep their distance.
  AddControl(IDC_SIP_TEXT, 0, 0, 1, 0);
  AddControl(IDC_SIP_CLEAR, 1, 0, 0, 0);
  const KeyboardLayout& layout = ChosenLayout();
  for (const KeyPlace& key : layout.keys) {
    const qwl::layout::Fractions f = KeyFractions(key, layout.rows);
    AddControl(key.id, f.moveX, f.moveY, f.growX, f.growY);
  }
}

QWL_BEGIN_MESSAGE_MAP(CSIPDlg, CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_SIP_CAPS, &CSIPDlg::RefreshCaptions);
m.Control(qwl::BN_CLICKED, IDC_SIP_SHIFT, &CSIPDlg::RefreshCaptions);
QWL_END_MESSAGE_MAP()

void CSIPDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_SIP_TEXT, m_edit);
  qwl::DDX_Control(pDX, IDC_SIP_CAPS, m_caps);
  qwl::DDX_Control(pDX, IDC_SIP_SHIFT, m_shift);
}

// Gives 0 for a key that types nothing, which callers use to tell character keys from the others.
// It reads the Shift and Caps buttons, so they must be bound by DoDataExchange first.
wchar_t CSIPDlg::CharacterOf(int id) const {
  return KeyCharacter(id, m_shift.GetCheck() == qwl::BST_CHECKED, m_caps.GetCheck() == qwl::BST_CHECKED);
}

BOOL CSIPDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  const pellard::ustring text = m_pText ? *m_pText : pellard::ustring();
  m_edit.SetWindowText(text);
  if (m_bPassword) m_edit.ModifyStyle(0, qwl::ES_PASSWORD);
  if (m_bNumericOnly) m_edit.ModifyStyle(0, qwl::ES_NUMBER);
  // The whole text starts selected, so the first character typed replaces it unless the caret is
  // moved before.
  m_edit.SetSel(0, static_cast<int>(text.size()));
  m_edit.ScrollCaret();
  for (qwl::Window* child : GetChildren()) {
    const int id = child->GetDlgCtrlID();
    if (id == pellard::CCaptionCtrl::kCaptionId || id == IDC_SIP_TEXT) continue;
    // A tapped key leaves the focus, and so the selection, in the text field.
    if (QWidget* w = child->GetWidget()) w->setFocusPolicy(Qt::NoFocus);
    if (m_bNumericOnly && !KeptInNumericMode(id, CharacterOf(id))) child->EnableWindow(qwl::FALSE);
  }
  RefreshCaptions();
  m_edit.SetFocus();
  // False because the focus has been set here; true would let the dialog choose the focused
  // control.
  return qwl::FALSE;
}

// Relabels the character keys for the current Shift and Caps state. Space is skipped, as its
// character would leave the key blank.
void CSIPDlg::RefreshCaptions() {
  for (qwl::Window* child : GetChildren()) {
    const int id = child->GetDlgCtrlID();
    if (id == IDC_SIP_SPACE) continue;
    const wchar_t ch = CharacterOf(id);
    if (!ch) continue;
    // A lone ampersand would only underline what follows it.
    child->SetWindowText(ch == L'&' ? pellard::ustring(L"&&") : pellard::ustring(1, ch));
  }
}

bool CSIPDlg::EditingKey(int id) {
  int start = 0, end = 0;
  m_edit.GetSel(start, end);
  const int length = m_edit.GetWindowTextLength();
  int caret = -1;
  switch (id) {
    case IDC_SIP_CLEAR:
      m_edit.SetWindowText(L"");
      return true;
    case IDC_SIP_BACK:
      if (start == end && start > 0) {
        // With no selection, Back selects the character before the caret and then deletes it: a
        // caret at 3 selects 2 to 3.
        m_edit.SetSel(start - 1, start);
        m_edit.ScrollCaret();
        m_edit.ReplaceSel(L"", qwl::FALSE);
      } else if (start != end) {
        m_edit.ReplaceSel(L"", qwl::FALSE);
      }
      return true;
    case IDC_SIP_HOME:
      caret = 0;
      break;
    case IDC_SIP_LEFT:
      if (end == 0) return true;
      // Left and Right count from the end of the selection and collapse it: with 2 to 5 selected,
      // Left puts the caret at 4 and Right at 6, or at 5 if the text ends there.
      caret = end - 1;
      break;
    case IDC_SIP_RIGHT:
      caret = end < length ? end + 1 : end;
      break;
    case IDC_SIP_END:
      caret = length;
      break;
    default:
      return false;
  }
  m_edit.SetSel(caret, caret);
  m_edit.ScrollCaret();
  return true;
}

BOOL CSIPDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = qwl::LOWORD(wParam);
  // Keys report clicks; other notifications of the controls are not key presses.
  if (qwl::HIWORD(wParam) == qwl::BN_CLICKED) {
    if (const wchar_t ch = CharacterOf(id)) {
      const wchar_t typed[] = {ch, 0};
      m_edit.ReplaceSel(typed, qwl::FALSE);
      m_edit.SetFocus();
      // Shift lasts for one character, while Caps stays down until pressed again.
      if (m_shift.GetCheck() == qwl::BST_CHECKED) {
        m_shift.SetCheck(qwl::BST_UNCHECKED);
        RefreshCaptions();
      }
    } else if (EditingKey(id)) {
      m_edit.SetFocus();
    }
  }
  return CResizableDialog::OnCommand(wParam, lParam);
}

// Copies the field to the caller's string for either result, so a caller learns only from the
// return value how the dialog was closed.
void CSIPDlg::Close(int result) {
  if (m_pText) *m_pText = m_edit.GetWindowText();
  EndDialog(result);
}

void CSIPDlg::OnOK() {
  Close(qwl::IDOK);
}

void CSIPDlg::OnCancel() {
  Close(qwl::IDCANCEL);
}

// The dialog keeps a pointer to text, which stays valid because DoModal returns before the
// reference goes out of use.
qwl::INT_PTR RunSIPDlg(qwl::Window* parent, pellard::ustring& text, bool numericOnly, bool password) {
  QWL_MANAGE_STATE(QuilmetModule());
  CSIPDlg dlg(parent, &text, numericOnly, password);
  return dlg.DoModal();
}

}  // namespace quilmet
