// Dialog data exchange and validation.
//
// DoDataExchange lists DDX_ calls that move values between a dialog's members and its controls;
// UpdateData(FALSE) loads the controls, UpdateData(TRUE) saves and validates them. A value that
// does not parse, or a DDV_ range that fails, shows the standard message through the message-box
// service, puts the focus (and, in an edit, select-all) on the offending control and aborts the
// exchange: UpdateData returns FALSE, the remaining controls are not read, and the variable keeps
// its old value. Numbers are parsed and formatted locale-free (pellard's parser and to_chars).
//
// Controls bound with DDX_Control take over the template control of the id on the first exchange
// unless the dialog bound them before its window was made (Dialog::BindControl), which lets a
// control class build its own widget.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <cstdint>
#include <exception>
#include <functional>

namespace qwl {

class Window;

// Thrown by DataExchange::Fail and caught by UpdateData.
class UserException : public std::exception {
 public:
  const char* what() const noexcept override { return "data exchange aborted"; }
};

// The ids of the standard validation texts in the layer's string table ("qwl").
inline constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
inline constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;
inline constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;
inline constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;
inline constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;
inline constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF115;
inline constexpr UINT AFX_IDP_PARSE_BYTE = 0xF116;
inline constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;
inline constexpr std::string_view kLayerStringModule = "qwl";

class DataExchange {
 public:
  DataExchange(Window* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  BOOL m_bSaveAndValidate;
  Window* m_pDlgWnd;
  int m_idLastControl = 0;
  bool m_bEditLastControl = false;

  // The control of id (null when the dialog has none); remembered as the one a failure focuses.
  Window* PrepareCtrl(int id);
  Window* PrepareEditCtrl(int id);
  // Focuses the last prepared control (selecting an edit's text) and aborts the exchange.
  [[noreturn]] void Fail();
  // Saving: remembers how to give the variable just stored its old value back, so that a DDV_
  // check that fails after it leaves the variable as it was.
  template <class T>
  void Stored(T& variable, T old) {
    m_undo = [&variable, old] { variable = old; };
  }
  // A DDV_ check failed: the last stored variable gets its old value back, then Fail.
  [[noreturn]] void FailValidation();

 private:
  std::function<void()> m_undo;
};

// Shows a standard validation text (%1 and %2 filled in) through the message-box service.
void ShowValidationMessage(UINT id, std::wstring_view arg1 = {}, std::wstring_view arg2 = {});

void DDX_Text(DataExchange* pDX, int id, int& value);
void DDX_Text(DataExchange* pDX, int id, unsigned& value);
void DDX_Text(DataExchange* pDX, int id, long& value);
void DDX_Text(DataExchange* pDX, int id, unsigned long& value);
void DDX_Text(DataExchange* pDX, int id, short& value);
void DDX_Text(DataExchange* pDX, int id, unsigned short& value);
void DDX_Text(DataExchange* pDX, int id, BYTE& value);
void DDX_Text(DataExchange* pDX, int id, long long& value);
void DDX_Text(DataExchange* pDX, int id, unsigned long long& value);
void DDX_Text(DataExchange* pDX, int id, pellard::ustring& value);
void DDX_Text(DataExchange* pDX, int id, wchar_t* buffer, int maxLength);
// The platform's own real-number format (15 significant digits; 6 for float).
void DDX_Text(DataExchange* pDX, int id, double& value);
void DDX_Text(DataExchange* pDX, int id, float& value);
// Check boxes: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(DataExchange* pDX, int id, int& value);
// The radio group that starts at id: the index of the checked button, -1 when none.
void DDX_Radio(DataExchange* pDX, int id, int& value);
void DDX_Control(DataExchange* pDX, int id, Window& control);
void DDX_CBIndex(DataExchange* pDX, int id, int& index);
void DDX_CBString(DataExchange* pDX, int id, pellard::ustring& value);
void DDX_LBIndex(DataExchange* pDX, int id, int& index);
void DDX_Slider(DataExchange* pDX, int id, int& pos);

void DDV_MinMaxInt(DataExchange* pDX, int value, int min, int max);
void DDV_MinMaxUInt(DataExchange* pDX, unsigned value, unsigned min, unsigned max);
void DDV_MinMaxLong(DataExchange* pDX, long value, long min, long max);
void DDV_MinMaxDWord(DataExchange* pDX, unsigned long value, unsigned long min, unsigned long max);
void DDV_MinMaxShort(DataExchange* pDX, short value, short min, short max);
void DDV_MinMaxByte(DataExchange* pDX, BYTE value, BYTE min, BYTE max);
void DDV_MinMaxLongLong(DataExchange* pDX, long long value, long long min, long long max);
void DDV_MinMaxULongLong(DataExchange* pDX, unsigned long long value, unsigned long long min,
                         unsigned long long max);
void DDV_MinMaxDouble(DataExchange* pDX, double value, double min, double max);
void DDV_MinMaxFloat(DataExchange* pDX, float value, float min, float max);
// Loading limits the last edit to count characters; saving refuses a longer text.
void DDV_MaxChars(DataExchange* pDX, const pellard::ustring& value, int count);

// The platform's number texts (locale-free): "%d"-like integers and the 15/6-digit reals.
pellard::ustring RealToText(double value, int significantDigits);

}  // namespace qwl
