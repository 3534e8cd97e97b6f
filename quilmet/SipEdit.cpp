/*
 * A tap on a field runs the modal keyboard on a copy of its text and writes the result back after
 * OK; the combo box gives its edit part the same behaviour. The history combo box uses its list as
 * the single record of recency: index 0 is the newest text, and an entry's index is also the
 * number in its stored value name. Loading on creation or attachment fills the list, and
 * destruction writes it back.
 */
#include "quilmet/SipEdit.h"

#include <pellard/registry.h>

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <string>

#include "quilmet/SIPDlg.h"
#include "qwl/screen.h"

namespace quilmet {

// --- keyboard edit -------------------------------------------------------------------------------------

QWL_BEGIN_MESSAGE_MAP(CSipEdit, CMFCBase<qwl::Edit>)
m.OnMouse(qwl::WM_LBUTTONDOWN, &CSipEdit::OnLButtonDown);
QWL_END_MESSAGE_MAP()

void CSipEdit::OnLButtonDown(UINT, qwl::CPoint) {
  Default();
  // The program's own keyboard is for screens without one; with the setting off the tap only
  // places the caret and the keys typed reach the field.
  if (pellard::g_bUseCustomVirtualKeyboard) RunKeyboard();
}

qwl::INT_PTR CSipEdit::RunKeyboard() {
  const qwl::DWORD style = GetStyle();
  if (style & qwl::ES_READONLY) return 0;
  pellard::ustring text = GetWindowText();
  // Clears the flag on an exception too. The flag is a reference into this object, which must
  // therefore outlive the keyboard's modal loop.
  struct Open {
    bool& flag;
    explicit Open(bool& f) : flag(f) { flag = true; }
    ~Open() { flag = false; }
  };
  qwl::INT_PTR result = 0;
  {
    // The inner scope ends before the write-back, so the flag is already false when the text and
    // focus are set.
    Open open(m_bKeyboardOpen);
    result = RunSIPDlg(this, text, (style & qwl::ES_NUMBER) != 0, (style & qwl::ES_PASSWORD) != 0);
  }
  // Messages are still dispatched while the keyboard is up, so the field's window may be gone by
  // now.
  if (result == qwl::IDOK && IsWindow()) {
    SetWindowText(text);
    SetSel(0, static_cast<int>(text.size()));
    ScrollCaret();
    SetFocus();
  }
  return result;
}

// --- keyboard combo box ----------------------------------------------------------------------------------

void CSipComboBox::PreSubclassWindow() {
  CMFCBase<qwl::ComboBox>::PreSubclassWindow();
  QComboBox* box = combo();
  // A QComboBox has a line edit only when it is editable. The IsWindow test keeps a second call
  // from attaching twice.
  if (box && box->lineEdit() && !m_edit.IsWindow()) {
    m_edit.Attach(box->lineEdit(), 0, qwl::WS_CHILD | qwl::WS_VISIBLE | qwl::ES_AUTOHSCROLL);
  }
}

// --- history combo box ------------------------------------------------------------------------------------

namespace {

constexpr std::wstring_view kCountName = L"ItemCount";
constexpr std::wstring_view kValuePrefix = L"Value#";

pellard::ustring ValueName(int index) {
  return pellard::ustring(kValuePrefix) + pellard::ustring(std::to_wstring(index));
}

// The index a "Value#<n>" name stands for; -1 for any other name.
long long ValueIndex(const pellard::ustring& name) {
  // The bare prefix has no number, so it counts as another name.
  if (name.size() <= kValuePrefix.size()) return -1;
  if (pellard::CompareNoCase(std::wstring_view(name).substr(0, kValuePrefix.size()), kValuePrefix) != 0) return -1;
  long long n = 0;
  for (std::size_t k = kValuePrefix.size(); k < name.size(); ++k) {
    const wchar_t c = name[k];
    // The limit is tested before the multiplication, so n stays at or below 10,000,000,009, which
    // fits long long but not int. Leading zeros are accepted: "Value#007" gives 7.
    if (c < L'0' || c > L'9' || n > 1'000'000'000) return -1;
    n = n * 10 + (c - L'0');
  }
  return n;
}

}  // namespace

CStorageCB::CStorageCB(std::wstring_view valueSetName, int maxItems)
    : m_strValueSetName(valueSetName), m_nMaxItems(maxItems) {}

QWL_BEGIN_MESSAGE_MAP(CStorageCB, CSipComboBox)
m.Message(qwl::WM_CREATE, &CStorageCB::OnCreate);
m.Message(qwl::WM_DESTROY, &CStorageCB::OnDestroy);
QWL_END_MESSAGE_MAP()

void CStorageCB::AddStringUnique(const wchar_t* text) {
  // Copied before the list changes, so the edits below cannot alter it.
  const pellard::ustring t = text ? pellard::ustring(text) : GetWindowText();
  if (t.empty()) return;
  const int found = FindStringExact(-1, t);
  // Removing first lets the new spelling win: adding "abc" to a list with "ABC" leaves "abc" at
  // the top.
  if (found != qwl::CB_ERR) DeleteString(found);
  InsertString(0, t);
  SetCurSel(0);
  // With a maximum of 10 and 10 older entries, the new one makes 11 and index 10 goes. The break
  // ends the loop if a deletion fails.
  while (GetCount() > m_nMaxItems) {
    if (DeleteString(GetCount() - 1) == qwl::CB_ERR) break;
  }
}

bool CStorageCB::LoadContent() {
  // Both creation and attachment load, so a repeated load must replace the list and not append to
  // it. On a failure below the list stays empty.
  ResetContent();
  pellard::ustring key;
  if (!pellard::RegGetDefaultKeyName(nullptr, nullptr, m_strValueSetName, key)) return false;
  std::uint32_t count = 0;
  if (!pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, kCountName, count, 0)) return false;
  // A stored count of 50 with a maximum of 10 reads the 10 newest.
  const std::uint32_t n = std::min(count, static_cast<std::uint32_t>(m_nMaxItems));
  for (std::uint32_t i = 0; i < n; ++i) {
    pellard::ustring value;
    // A gap ends the history; the entries before it are kept and the load still counts as
    // successful.
    if (!pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, ValueName(static_cast<int>(i)), value)) break;
    InsertString(static_cast<int>(i), value);
  }
  return true;
}

bool CStorageCB::SaveContent() {
  // An error result of -1 from GetCount counts as an empty list.
  const int n = std::max(0, std::min(GetCount(), m_nMaxItems));
  pellard::ustring key;
  if (!pellard::RegGetDefaultKeyName(nullptr, nullptr, m_strValueSetName, key)) return false;
  if (!pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kCountName, static_cast<std::uint32_t>(n))) {
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (!pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, ValueName(i), GetLBText(i))) return false;
  }
  // Only now the entries of a longer history go: a save cut short leaves one behind.
  std::vector<pellard::ustring> names;
  // The names are collected before any deletion, so deleting does not disturb the enumeration.
  pellard::RegEnumValues(pellard::HKEY_CURRENT_USER, key, names);
  for (const pellard::ustring& name : names) {
    // With n = 3 this removes "Value#3" and "Value#7". Other names, "ItemCount" among them, give
    // -1 and stay, since n is at least 0.
    if (ValueIndex(name) >= n) pellard::RegDeleteValue(pellard::HKEY_CURRENT_USER, key, name);
  }
  return true;
}

LRESULT CStorageCB::OnCreate(WPARAM, LPARAM) {
  // A failed creation is passed on without touching the list.
  if (Default() == -1) return -1;
  LoadContent();
  return 0;
}

void CStorageCB::OnDestroy() {
  // Saved before the default handling, while the list can still be read.
  SaveContent();
  Default();
}

void CStorageCB::PreSubclassWindow() {
  CSipComboBox::PreSubclassWindow();
  LoadContent();
}

BOOL CStorageCB::PreTranslateMessage(qwl::MSG* msg) {
  // The key message goes to the window with the focus, which may be the combo box or its edit
  // part.
  const bool mine = msg && (msg->hwnd == m_hWnd || (m_edit.m_hWnd && msg->hwnd == m_edit.m_hWnd));
  if (!mine || msg->message != qwl::WM_KEYDOWN || msg->wParam != qwl::VK_DOWN) {
    return CSipComboBox::PreTranslateMessage(msg);
  }
  const pellard::ustring text = GetWindowText();
  int target = 0;
  if (!text.empty()) {
    const int index = FindStringExact(-1, text);
    // A text that is not in the list, or is the oldest entry, stays; the key is still swallowed.
    if (index == qwl::CB_ERR || index == GetCount() - 1) return qwl::TRUE;
    target = index + 1;
  }
  // On an empty list the selection fails and the text is left alone.
  if (SetCurSel(target) != qwl::CB_ERR) SetWindowText(GetLBText(target));
  return qwl::TRUE;
}

}  // namespace quilmet
