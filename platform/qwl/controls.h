// The standard controls: statics, buttons, edits, combo and list boxes, progress bars, track
// bars, up-down controls, date pickers and tab controls, on Qt widgets.
//
// A template control becomes the Qt widget of its class and style (CreateStandardControlWidget);
// the dialog then gives it a control object of the matching class below, unless the dialog bound
// its own object to the id. The control's state lives in its widget, so any object of the right
// class can take the window over (SubclassDlgItem). Controls notify their parent as the platform
// did: WM_COMMAND with (id, code) from buttons, edits, combo and list boxes, WM_NOTIFY from the
// common controls, WM_HSCROLL/WM_VSCROLL from track bars and up-down controls; each notification
// is offered to the control itself first (reflection).
//
// Programmatic changes (SetCurSel, SetCheck, SetPos) notify nothing, except the edit's text,
// whose EN_UPDATE and EN_CHANGE follow every change as on the platform.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/dialogtemplate.h>
#include <qwl/window.h>

#include <pellard/systime.h>

#include <QIcon>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace qwl {

using HICON = const QIcon*;

// Creates the widget for a template control (any registered class name, case-insensitive).
QWidget* CreateStandardControlWidget(const ControlTemplate& tmpl, QWidget* parent);
// Creates the control object that suits a widget made from tmpl.
std::unique_ptr<Window> CreateStandardControlObject(const ControlTemplate& tmpl);

// A window class of the program's own (a custom control in a template).
using WidgetFactory = std::function<QWidget*(const ControlTemplate& tmpl, QWidget* parent)>;
void RegisterWindowClass(std::wstring_view className, WidgetFactory factory);

class Control : public Window {
 public:
  // Sends a notification code to ctl's parent as ctl's own (WM_COMMAND).
  static void Notify(Window* ctl, UINT code);
  static LRESULT NotifyHdr(Window* ctl, NMHDR& hdr, UINT code);
  // The owner-draw request of the control; the default passes it to the parent as WM_DRAWITEM.
  virtual void DrawItem(DRAWITEMSTRUCT* dis);
};

class Static : public Control {
 public:
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;

 private:
  QIcon m_icon;
};

class Button : public Control {
 public:
  int GetCheck() const;
  void SetCheck(int check);
  // BST_CHECKED / BST_INDETERMINATE plus 0x4 while pushed.
  UINT GetState() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  HICON SetIcon(HICON icon);
  // Clicks the button as a tap would (BM_CLICK).
  void Click();
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;
  void OnStyleChanged(DWORD oldStyle) override;
};

class Edit : public Control {
 public:
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  // Replaces the selection; the platform's undo is not kept.
  void ReplaceSel(std::wstring_view text, BOOL canUndo = FALSE);
  void LimitText(int chars = 0);
  int GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  bool IsReadOnly() const;
  int GetLineCount() const;
  void ScrollCaret();
  // Tab stops in dialog units (multi-line edits).
  BOOL SetTabStops(int dialogUnits);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  QLineEdit* lineEdit() const;
  QPlainTextEdit* textEdit() const;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;
  void OnStyleChanged(DWORD oldStyle) override;
};

class ComboBox : public Control {
 public:
  int AddString(std::wstring_view text);
  int InsertString(int index, std::wstring_view text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, pellard::ustring& text) const;
  pellard::ustring GetLBText(int index) const;
  int GetLBTextLen(int index) const;
  // The first item after start (-1: from the top) that begins with text / equals text, letter
  // case ignored; CB_ERR when none.
  int FindString(int start, std::wstring_view text) const;
  int FindStringExact(int start, std::wstring_view text) const;
  int SelectString(int start, std::wstring_view text);
  int SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;
  int SetDroppedWidth(int width);
  void ShowDropDown(BOOL show = TRUE);
  BOOL LimitText(int chars);
  void SetEditSel(int start, int end);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  QComboBox* combo() const;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;
};

class ListBox : public Control {
 public:
  int AddString(std::wstring_view text);
  int InsertString(int index, std::wstring_view text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  // The selected indices in display order.
  std::vector<int> GetSelItems() const;
  int GetText(int index, pellard::ustring& text) const;
  int SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;
  int FindStringExact(int start, std::wstring_view text) const;
  int SetTopIndex(int index);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class ProgressCtrl : public Control {
 public:
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
  int OffsetPos(int delta) { return SetPos(GetPos() + delta); }
  int SetStep(int step);
  int StepIt();
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_step = 10;
};

class SliderCtrl : public Control {
 public:
  void SetRange(int min, int max, BOOL redraw = FALSE);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int pos);
  int GetPos() const;
  void SetTicFreq(int freq);
  int SetPageSize(int size);
  int SetLineSize(int size);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class SpinButtonCtrl : public Control {
 public:
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  int SetPos32(int pos);
  int GetPos32(BOOL* error = nullptr) const;
  Window* SetBuddy(Window* buddy);
  Window* GetBuddy() const;
  // One step as a tap on an arrow gives (+1 up, -1 down): UDN_DELTAPOS first, which may refuse it.
  void Step(int delta);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class DateTimeCtrl : public Control {
 public:
  BOOL SetTime(const pellard::SYSTEMTIME& time);
  DWORD GetTime(pellard::SYSTEMTIME& time) const;
  BOOL SetRange(const pellard::SYSTEMTIME* min, const pellard::SYSTEMTIME* max);
  // A picture of the platform's elements (yyyy MM dd HH hh mm ss tt, quoted text).
  BOOL SetFormat(std::wstring_view picture);
};

class TabCtrl : public Control {
 public:
  int InsertItem(int index, std::wstring_view text);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  pellard::ustring GetItemText(int index) const;
  BOOL SetItemText(int index, std::wstring_view text);
  int GetCurSel() const;
  int SetCurSel(int index);
};

// The platform's date picture as a Qt format.
QString QtFormatFromPicture(std::wstring_view picture);

}  // namespace qwl
