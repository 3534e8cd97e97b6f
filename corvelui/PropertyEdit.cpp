/*
 * Edits a property as text: the field opens with the property's value text, and Commit hands what
 * was typed to CommitText, which converts it, stores it and returns a message if there is
 * something to report. Enter only destroys the window; the base class commits during destruction,
 * so Enter and focus loss share one path. Secret properties get a masked field with a toggle
 * button laid over its right end.
 */
#include "corvelui/PropertyEdit.h"

#include <pellard/variant.h>

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "qwl/qtext.h"

#include "corvelui/PropertyResources.h"
#include "rcvlib/props/property.h"

namespace {

using pellard::Variant;
using pellard::VARTYPE;

// The range a type alone allows, for the message about text that is no number of it.
struct TypeRange {
  VARTYPE vt;
  const wchar_t* min;
  const wchar_t* max;
  const wchar_t* hexMin;
  const wchar_t* hexMax;
};
// The decimal and hexadecimal columns give the same limits. For signed types the hexadecimal pair
// is the two's complement bit pattern, so VT_I1 runs from 80h (-128) to 7Fh (127).
constexpr TypeRange kTypeRanges[] = {
    {pellard::VT_I1, L"-128", L"127", L"80h", L"7Fh"},
    {pellard::VT_UI1, L"0", L"255", L"0h", L"FFh"},
    {pellard::VT_I2, L"-32768", L"32767", L"8000h", L"7FFFh"},
    {pellard::VT_UI2, L"0", L"65535", L"0h", L"FFFFh"},
    {pellard::VT_I4, L"-2147483648", L"2147483647", L"80000000h", L"7FFFFFFFh"},
    {pellard::VT_UI4, L"0", L"4294967295", L"0h", L"FFFFFFFFh"},
    {pellard::VT_I8, L"-9223372036854775808", L"9223372036854775807", L"8000000000000000h",
     L"7FFFFFFFFFFFFFFFh"},
    {pellard::VT_UI8, L"0", L"18446744073709551615", L"0h", L"FFFFFFFFFFFFFFFFh"},
};

// The variant comes by value because the conversion overwrites it. A failed conversion gives an
// empty string, and so does a target type other than VT_BSTR.
pellard::ustring Converted(Variant v, VARTYPE vt) {
  if (!pellard::VariantChangeType(pellard::LOCALE_USER_DEFAULT, vt, v, 0)) return {};
  return vt == pellard::VT_BSTR ? v.bstrVal() : pellard::ustring();
}

// A length limit that does not convert appears as 0 in the message.
int ConvertedInt(Variant v) {
  return pellard::VariantChangeType(pellard::LOCALE_USER_DEFAULT, pellard::VT_INT, v, 0) ? v.intVal() : 0;
}

pellard::ustring RangeMessage(std::wstring_view min, std::wstring_view max) {
  return pellard::ustring::format(PropertyText(IDS_VALUE_RANGE), min, max);
}

// A double-click on a cell opens the field with its first click, and its second lands where the
// Show button now is, most of all in a narrow column: that second click must not show the secret.
// The window system follows the second press with a double-click event; the click it began is
// dropped before its release could toggle the button.
class DeliberateClicksOnly final : public QObject {
 public:
  // The button is the filter's parent, so Qt deletes the filter together with it.
  explicit DeliberateClicksOnly(QToolButton* button) : QObject(button), m_button(button) {}
  // Two quick clicks on the button itself arrive as press, release, double-click, release: the
  // first pair toggles as usual, and the last two events are swallowed.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      m_second = true;
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_second) {
      m_second = false;
      m_button->setDown(false);
      return true;
    }
    return false;
  }

 private:
  QToolButton* m_button;
  bool m_second = false;
};

}  // namespace

CPropertyEdit::CPropertyEdit(CPropertyListCtrl* list, int key, std::shared_ptr<corvel::IProperty> property)
    : CPropertyEditor(list, key, std::move(property), L"PropertyEdit") {}

CPropertyEdit::~CPropertyEdit() = default;

qwl::DWORD CPropertyEdit::PreCreateStyle(qwl::DWORD style) {
  // Runs before the widget is made, so each creation starts uncommitted and without a pointer to
  // an earlier window's button.
  m_bCommitted = false;
  m_show = nullptr;
  style |= qwl::WS_BORDER;
  return corvel::IsSecretProperty(*m_property) ? style | qwl::ES_PASSWORD : style;
}

void CPropertyEdit::OnCreated() {
  SetWindowText(m_property->GetValueText(pellard::LOCALE_USER_DEFAULT));
  SetSel(0, -1);
  ScrollCaret();
  QLineEdit* field = lineEdit();
  if (!corvel::IsSecretProperty(*m_property) || !field) return;
  m_show = new QToolButton(field);
  m_show->setCheckable(true);
  // A button that took the focus would close the field it belongs to.
  m_show->setFocusPolicy(Qt::NoFocus);
  m_show->setText(qwl::ToQ(PropertyText(IDS_SHOW_SECRET)));
  m_show->setCursor(Qt::ArrowCursor);
  // The button is at least as wide as the field is high: a hint of 18 in a field 24 high gives 24.
  // The same width becomes the right text margin, which keeps the text from running under the
  // button.
  const int width = std::max(m_show->sizeHint().width(), field->height());
  m_show->setGeometry(field->width() - width, 0, width, field->height());
  field->setTextMargins(0, 0, width, 0);
  m_show->installEventFilter(new DeliberateClicksOnly(m_show));
  m_show->show();
  // The field is the connection's context object, so the lambda is no longer called once the field
  // has gone.
  QObject::connect(m_show, &QToolButton::toggled, field, [this](bool shown) { ShowSecret(shown); });
}

void CPropertyEdit::ShowSecret(bool shown) {
  if (shown) {
    ModifyStyle(qwl::ES_PASSWORD, 0);
  } else {
    ModifyStyle(0, qwl::ES_PASSWORD);
  }
  if (m_show) m_show->setText(qwl::ToQ(PropertyText(shown ? IDS_HIDE_SECRET : IDS_SHOW_SECRET)));
}

qwl::BOOL CPropertyEdit::PreTranslateMessage(qwl::MSG* msg) {
  if (msg->message == qwl::WM_KEYDOWN && msg->wParam == qwl::VK_RETURN) {
    if (IsWindow()) DestroyWindow();
    return qwl::TRUE;
  }
  return CPropertyEditor::PreTranslateMessage(msg);
}

std::optional<pellard::ustring> CPropertyEdit::CommitText(corvel::IProperty& property,
                                                          std::wstring_view text) {
  const VARTYPE vt = property.GetVarType();
  const bool hex = (property.GetFlags() & corvel::CProperty::FLAG_HEX) != 0;
  const bool ranged = property.GetKind() == 2;
  Variant v{text};
  // The conversion replaces v in place, so SetValue receives the typed value and not the text. The
  // user's locale applies here because the user typed the text.
  if (pellard::VariantChangeType(pellard::LOCALE_USER_DEFAULT, vt, v, hex ? pellard::VARIANT_HEX : 0)) {
    if (property.SetValue(v, pellard::LOCALE_EN_US) || !ranged) return std::nullopt;
    // For strings the minimum and maximum are lengths, so they are shown as integers and with a
    // message of their own.
    if (vt == pellard::VT_BSTR) {
      return pellard::ustring::format(PropertyText(IDS_STRING_LENGTH_RANGE), ConvertedInt(property.GetMin()),
                                      ConvertedInt(property.GetMax()));
    }
    return RangeMessage(Converted(property.GetMin(), pellard::VT_BSTR),
                        Converted(property.GetMax(), pellard::VT_BSTR));
  }
  if (ranged) {
    return RangeMessage(Converted(property.GetMin(), pellard::VT_BSTR),
                        Converted(property.GetMax(), pellard::VT_BSTR));
  }
  // Reached only for text that did not convert and a property without a range: "abc" for a VT_UI1
  // reports 0 to 255, or 0h to FFh with FLAG_HEX. A type without a row gets the general message.
  for (const TypeRange& r : kTypeRanges) {
    if (r.vt == vt) return hex ? RangeMessage(r.hexMin, r.hexMax) : RangeMessage(r.min, r.max);
  }
  return PropertyText(IDS_INCORRECT_VALUE);
}

void CPropertyEdit::Commit() {
  if (m_bCommitted) return;
  // Set before the conversion and kept after a failure, so one window commits once and reports at
  // most one error.
  m_bCommitted = true;
  const std::optional<pellard::ustring> error = CommitText(*m_property, GetWindowText());
  if (!error) return;
  if (CPropertyListCtrl* list = LiveList())
    list->SetErrorInfo(error->c_str(), PropertyText(IDS_INPUT_ERROR).c_str());
}
