/*
 * Moves values between a dialog's controls and its variables, in the direction given by
 * m_bSaveAndValidate, and checks what was saved. A DDX_ function first prepares its control, which
 * records the id and drops the previous undo; number text then goes through ExchangeInteger or
 * ExchangeReal, which register an undo just before overwriting the variable. A DDV_ check has to
 * come directly after the DDX_ call for the same value, because its failure acts on that last id
 * and undo. A failure shows its message first and then throws UserException, which skips the rest
 * of the exchange.
 */
#include "qwl/ddx.h"

#include <pellard/stringtable.h>

#include <QComboBox>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "qwl/controls.h"
#include "qwl/msgbox.h"
#include "qwl/window.h"

namespace qwl {

namespace {

// ShowValidationMessage fills in %1 and %2, so a row's placeholders must match the arguments its
// callers pass.
const pellard::StringRow kRows[] = {
    {AFX_IDP_PARSE_INT, L"Please enter a whole number."},
    {AFX_IDP_PARSE_REAL, L"Please enter a number."},
    {AFX_IDP_PARSE_INT_RANGE, L"Please enter a whole number between %1 and %2."},
    {AFX_IDP_PARSE_REAL_RANGE, L"Please enter a number between %1 and %2."},
    {AFX_IDP_PARSE_STRING_SIZE, L"Please enter at most %1 characters."},
    {AFX_IDP_PARSE_RADIO_BUTTON, L"Please choose one of the options."},
    {AFX_IDP_PARSE_BYTE, L"Please enter a whole number between 0 and 255."},
    {AFX_IDP_PARSE_UINT, L"Please enter a whole number that is not negative."},
};
// Uses the same module key that ShowValidationMessage loads with, and stands after kRows so that
// the rows are initialised before they are registered.
const pellard::StringTableRegistrar kDdxRegistrar(kLayerStringModule, kRows);

// The platform reads integers as: blanks, an optional sign, digits, blanks; nothing else.
bool ParseInteger(std::wstring_view t, bool allowSign, bool& negative, unsigned long long& magnitude) {
  // Sign and magnitude come back separately so that one parser serves every integer width; the
  // caller applies the limits of its type. On a false return the outputs may already be partly
  // written.
  std::size_t i = 0;
  auto blank = [&](std::size_t k) { return k < t.size() && (t[k] == L' ' || t[k] == L'\t'); };
  while (blank(i)) ++i;
  negative = false;
  if (i < t.size() && (t[i] == L'-' || t[i] == L'+')) {
    // Without allowSign a plus is still accepted: "+5" gives 5, while "-0" is refused.
    if (!allowSign && t[i] == L'-') return false;
    negative = t[i] == L'-';
    ++i;
  }
  const std::size_t start = i;
  magnitude = 0;
  while (i < t.size() && t[i] >= L'0' && t[i] <= L'9') {
    const unsigned d = static_cast<unsigned>(t[i] - L'0');
    // Tests before multiplying, since unsigned arithmetic would wrap silently. At
    // 1844674407370955161 a next digit 5 still fits and gives the 64-bit maximum; a 6 is refused.
    if (magnitude > (std::numeric_limits<unsigned long long>::max() - d) / 10) return false;
    magnitude = magnitude * 10 + d;
    ++i;
  }
  // No digit was read, as with an empty text or a lone sign.
  if (i == start) return false;
  while (blank(i)) ++i;
  // Anything left after the trailing blanks makes the text invalid: "12 " parses, "12a" and "1 2"
  // do not.
  return i == t.size();
}

// Shared by the integer DDX_Text overloads. T decides whether a minus sign is accepted and which
// limits apply, and failMessage covers both malformed and out-of-range text. The variable is
// written only after all checks have passed, so a failure here needs no undo.
template <class T>
void ExchangeInteger(DataExchange* pDX, int id, T& value, UINT failMessage) {
  Window* c = pDX->PrepareEditCtrl(id);
  if (!c) return;
  if (!pDX->m_bSaveAndValidate) {
    if constexpr (std::is_signed_v<T>) {
      c->SetWindowText(pellard::i64toa(static_cast<long long>(value)));
    } else {
      c->SetWindowText(pellard::ui64toa(static_cast<unsigned long long>(value)));
    }
    return;
  }
  bool negative = false;
  unsigned long long m = 0;
  if (!ParseInteger(c->GetWindowText(), std::is_signed_v<T>, negative, m)) {
    ShowValidationMessage(failMessage);
    pDX->Fail();
  }
  if constexpr (std::is_signed_v<T>) {
    // The negative side reaches one further than the positive. For a 16-bit short the limit is
    // 32768 with a minus sign and 32767 without.
    const unsigned long long limit = negative
                                         ? static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1
                                         : static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (m > limit) {
      ShowValidationMessage(failMessage);
      pDX->Fail();
    }
    // Must come before the assignment: the second argument is copied as the old value that a
    // failing DDV_ check puts back.
    pDX->Stored(value, value);
    // Negating m directly could overflow for the smallest long long. Going through m - 1 stays in
    // range: for -32768, m is 32768, and -(32767) - 1 gives the result. Zero is excluded because m
    // - 1 would wrap.
    value = (negative && m != 0) ? static_cast<T>(-static_cast<long long>(m - 1) - 1) : static_cast<T>(m);
  } else {
    if (negative && m != 0) {
      ShowValidationMessage(failMessage);
      pDX->Fail();
    }
    if (m > static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
      ShowValidationMessage(failMessage);
      pDX->Fail();
    }
    pDX->Stored(value, value);
    value = static_cast<T>(m);
  }
}

// Both bounds are inclusive, and nothing is checked while loading. The DDX_ call has already
// stored the value, so failure goes through FailValidation, which restores the old one, and not
// through Fail.
template <class T>
void CheckRange(DataExchange* pDX, T value, T min, T max, UINT message) {
  if (!pDX->m_bSaveAndValidate) return;
  if (value < min || value > max) {
    pellard::ustring a, b;
    if constexpr (std::is_floating_point_v<T>) {
      // Uses the same digit counts as the real-number DDX_Text overloads, so the limits read the
      // way the values do in the control.
      a = RealToText(static_cast<double>(min), std::is_same_v<T, float> ? 6 : 15);
      b = RealToText(static_cast<double>(max), std::is_same_v<T, float> ? 6 : 15);
    } else if constexpr (std::is_signed_v<T>) {
      a = pellard::i64toa(static_cast<long long>(min));
      b = pellard::i64toa(static_cast<long long>(max));
    } else {
      a = pellard::ui64toa(static_cast<unsigned long long>(min));
      b = pellard::ui64toa(static_cast<unsigned long long>(max));
    }
    ShowValidationMessage(message, a, b);
    pDX->FailValidation();
  }
}

// The real-number counterpart of ExchangeInteger; digits affects only the text shown on loading.
// Text that does not parse fails before the variable is touched.
template <class T>
void ExchangeReal(DataExchange* pDX, int id, T& value, int digits) {
  Window* c = pDX->PrepareEditCtrl(id);
  if (!c) return;
  if (!pDX->m_bSaveAndValidate) {
    c->SetWindowText(RealToText(static_cast<double>(value), digits));
    return;
  }
  bool ok = false;
  const double v = pellard::strtod(c->GetWindowText(), &ok);
  if (!ok) {
    ShowValidationMessage(AFX_IDP_PARSE_REAL);
    pDX->Fail();
  }
  pDX->Stored(value, value);
  value = static_cast<T>(v);
}

}  // namespace

// The general format drops trailing zeros and switches to an exponent for large or small values:
// with 6 digits, 0.5 gives "0.5" and 1234567 gives "1.23457e+06". The 64-byte buffer is ample for
// the 6 and 15 digits used here; to_chars adds no terminator, so the length comes from r.ptr.
pellard::ustring RealToText(double value, int significantDigits) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significantDigits);
  return pellard::ustring::fromUtf8(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// Clearing the undo keeps a check on this control from restoring a variable that belongs to an
// earlier one. The id is recorded even when the control is not found.
Window* DataExchange::PrepareCtrl(int id) {
  m_undo = nullptr;
  m_idLastControl = id;
  m_bEditLastControl = false;
  return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

// The edit flag is set after PrepareCtrl because that call resets it; Fail then also selects the
// text.
Window* DataExchange::PrepareEditCtrl(int id) {
  Window* c = PrepareCtrl(id);
  m_bEditLastControl = true;
  return c;
}

// Never returns, so callers need no return after it, and the message has to be shown before the
// call. A missing dialog or control only skips the focus step.
void DataExchange::Fail() {
  if (m_pDlgWnd) {
    if (Window* c = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
      c->SetFocus();
      if (m_bEditLastControl) {
        // Selects everything so that typing replaces the rejected text; a combo box has its own
        // call for its edit part.
        if (auto* e = dynamic_cast<Edit*>(c)) e->SetSel(0, -1);
        if (auto* cb = dynamic_cast<ComboBox*>(c)) cb->SetEditSel(0, -1);
      }
    }
  }
  throw UserException();
}

// Restores the variable before Fail throws. Without a registered undo it only fails.
void DataExchange::FailValidation() {
  if (m_undo) m_undo();
  Fail();
}

void ShowValidationMessage(UINT id, std::wstring_view arg1, std::wstring_view arg2) {
  pellard::ustring text = pellard::ustring::xload(kLayerStringModule, id);
  text.replace(L"%1", arg1);
  text.replace(L"%2", arg2);
  AfxMessageBox(text, pellard::MB_OK | pellard::MB_ICONEXCLAMATION);
}

void DDX_Text(DataExchange* pDX, int id, int& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange* pDX, int id, unsigned& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_UINT);
}
void DDX_Text(DataExchange* pDX, int id, long& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange* pDX, int id, unsigned long& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_UINT);
}
void DDX_Text(DataExchange* pDX, int id, short& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange* pDX, int id, unsigned short& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_UINT);
}
// Has its own message because the accepted range is 0 to 255: "256" parses as an integer but
// exceeds the limit of BYTE and gets this text.
void DDX_Text(DataExchange* pDX, int id, BYTE& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_BYTE);
}
void DDX_Text(DataExchange* pDX, int id, long long& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange* pDX, int id, unsigned long long& v) {
  ExchangeInteger(pDX, id, v, AFX_IDP_PARSE_UINT);
}

// Any text is accepted, so saving cannot fail here; the undo serves a DDV_MaxChars that follows.
void DDX_Text(DataExchange* pDX, int id, pellard::ustring& v) {
  Window* c = pDX->PrepareEditCtrl(id);
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    pDX->Stored(v, v);
    v = c->GetWindowText();
  } else {
    c->SetWindowText(v);
  }
}

// maxLength counts the terminator too. With 8, a text of 10 characters is cut to 7 plus the null,
// without a message. A null buffer or a length below 1 leaves both sides untouched.
void DDX_Text(DataExchange* pDX, int id, wchar_t* buffer, int maxLength) {
  Window* c = pDX->PrepareEditCtrl(id);
  if (!c || !buffer || maxLength <= 0) return;
  if (pDX->m_bSaveAndValidate) {
    const pellard::ustring t = c->GetWindowText();
    const std::size_t n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(maxLength - 1));
    std::copy_n(t.data(), n, buffer);
    buffer[n] = L'\0';
  } else {
    c->SetWindowText(buffer);
  }
}

void DDX_Text(DataExchange* pDX, int id, double& v) {
  ExchangeReal(pDX, id, v, 15);
}
void DDX_Text(DataExchange* pDX, int id, float& v) {
  ExchangeReal(pDX, id, v, 6);
}

void DDX_Check(DataExchange* pDX, int id, int& value) {
  Window* c = pDX->PrepareCtrl(id);
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(c->SendMessage(BM_GETCHECK));
  } else {
    c->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
  }
}

// The value is an index among the group's radio buttons, not a control id. The walk relies on the
// order of the parent's children; other controls inside the group are passed over without using up
// an index. With three buttons and the second one checked, saving gives 1.
void DDX_Radio(DataExchange* pDX, int id, int& value) {
  Window* first = pDX->PrepareCtrl(id);
  if (!first) return;
  Window* parent = first->GetParent();
  if (!parent) return;
  // The group: the radio buttons from id up to the next control that starts a group.
  std::vector<Window*> group;
  bool in = false;
  for (Window* c : parent->GetChildren()) {
    if (c == first) in = true;
    if (!in) continue;
    // The first button normally carries WS_GROUP itself, so it must not end its own group.
    if (c != first && (c->GetStyle() & WS_GROUP)) break;
    const DWORD type = c->GetStyle() & BS_TYPEMASK;
    if (dynamic_cast<Button*>(c) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON))
      group.push_back(c);
  }
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED) {
        value = static_cast<int>(i);
        break;
      }
    }
  } else {
    for (std::size_t i = 0; i < group.size(); ++i) {
      // Sets every button, not just the chosen one, so -1 or an index outside the group leaves
      // them all unchecked.
      group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

// Runs in either direction but attaches only once: a control that already has a window, from an
// earlier exchange or from BindControl, is left alone.
void DDX_Control(DataExchange* pDX, int id, Window& control) {
  if (control.m_hWnd || !pDX->m_pDlgWnd) return;
  control.SubclassDlgItem(id, pDX->m_pDlgWnd);
}

void DDX_CBIndex(DataExchange* pDX, int id, int& index) {
  auto* c = dynamic_cast<ComboBox*>(pDX->PrepareCtrl(id));
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    index = c->GetCurSel();
  } else {
    c->SetCurSel(index);
  }
}

// Saving reads the shown text whether or not the box is editable. Loading differs, because a
// list-only box can show a string only by selecting an item.
void DDX_CBString(DataExchange* pDX, int id, pellard::ustring& value) {
  auto* c = dynamic_cast<ComboBox*>(pDX->PrepareEditCtrl(id));
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    value = c->GetWindowText();
  } else if (c->combo() && c->combo()->isEditable()) {
    c->SetWindowText(value);
  } else {
    c->SelectString(-1, value);
  }
}

void DDX_LBIndex(DataExchange* pDX, int id, int& index) {
  auto* l = dynamic_cast<ListBox*>(pDX->PrepareCtrl(id));
  if (!l) return;
  if (pDX->m_bSaveAndValidate) {
    index = l->GetCurSel();
  } else {
    l->SetCurSel(index);
  }
}

void DDX_Slider(DataExchange* pDX, int id, int& pos) {
  auto* s = dynamic_cast<SliderCtrl*>(pDX->PrepareCtrl(id));
  if (!s) return;
  if (pDX->m_bSaveAndValidate) {
    pos = s->GetPos();
  } else {
    s->SetPos(pos);
  }
}

// The DDV_MinMax functions differ only in type and message; CheckRange does the work with T taken
// from the arguments, so value and limits must share one type.
void DDV_MinMaxInt(DataExchange* pDX, int v, int mn, int mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxUInt(DataExchange* pDX, unsigned v, unsigned mn, unsigned mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxLong(DataExchange* pDX, long v, long mn, long mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxDWord(DataExchange* pDX, unsigned long v, unsigned long mn, unsigned long mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxShort(DataExchange* pDX, short v, short mn, short mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxByte(DataExchange* pDX, BYTE v, BYTE mn, BYTE mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxLongLong(DataExchange* pDX, long long v, long long mn, long long mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxULongLong(DataExchange* pDX, unsigned long long v, unsigned long long mn,
                         unsigned long long mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_INT_RANGE);
}
void DDV_MinMaxDouble(DataExchange* pDX, double v, double mn, double mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_REAL_RANGE);
}
void DDV_MinMaxFloat(DataExchange* pDX, float v, float mn, float mx) {
  CheckRange(pDX, v, mn, mx, AFX_IDP_PARSE_REAL_RANGE);
}

// Finds its control through m_idLastControl, so it must follow the DDX_ call for that text.
// Loading sets the typing limit in the control; saving still checks the length: with count 5, a
// text of 6 characters fails and the string gets its old value back.
void DDV_MaxChars(DataExchange* pDX, const pellard::ustring& value, int count) {
  Window* c = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl) : nullptr;
  if (!pDX->m_bSaveAndValidate) {
    if (auto* e = dynamic_cast<Edit*>(c)) e->LimitText(count);
    if (auto* cb = dynamic_cast<ComboBox*>(c)) cb->LimitText(count);
    return;
  }
  if (static_cast<int>(value.size()) > count) {
    ShowValidationMessage(AFX_IDP_PARSE_STRING_SIZE, pellard::i64toa(count));
    pDX->FailValidation();
  }
}

}  // namespace qwl
