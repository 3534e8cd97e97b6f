/*
 * Wraps a QComboBox whose items, item data and selection live in the widget, so the methods keep
 * no copy and fetch the widget on each call. MakeCombo builds that widget from the template's
 * style and ties its user signals to CBN_ codes, and the registrar lists it under the class name
 * COMBOBOX. CB_ messages arriving in DefWindowProc end in the same methods that code calls
 * directly. For owner-drawn boxes, the closed field and the popup rows both go through
 * DrawComboItem to the control's DrawItem.
 */
#include "qwl/combobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include "qwl/controlkit.h"
#include "qwl/modal.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

// An owner-drawn combo box's item (row -1: the closed box with nothing selected) drawn by its
// control's DrawItem.
void DrawComboItem(QComboBox* c, QPainter& p, int row, const QRect& rect, UINT state) {
  auto* ctl = dynamic_cast<Control*>(Window::FromWidgetExact(c));
  if (!ctl) return;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_COMBOBOX;
  dis.CtlID = static_cast<UINT>(ctl->GetDlgCtrlID());
  // Row -1 becomes the largest UINT, so a DrawItem has to check for it before using itemID as an
  // index.
  dis.itemID = static_cast<UINT>(row);
  dis.itemState = state | (c->isEnabled() ? 0 : ODS_DISABLED);
  dis.hwndItem = ctl->m_hWnd;
  dis.hDC = &p;
  dis.rcItem = CRect::fromQRect(rect);
  if (row >= 0) dis.itemData = static_cast<std::uintptr_t>(c->itemData(row, Qt::UserRole).toULongLong());
  RunGuarded([&] { ctl->DrawItem(&dis); });
}

class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(QComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const UINT state = (option.state & QStyle::State_Selected) || (option.state & QStyle::State_MouseOver)
                           ? ODS_SELECTED
                           : 0;
    // The owner draws with the view's own painter; save and restore keep its pen, font or clip
    // changes from reaching the next row.
    p->save();
    DrawComboItem(m_combo, *p, index.row(), option.rect, state);
    p->restore();
  }

 private:
  QComboBox* m_combo;
};

class ComboWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  bool ownerDrawn = false;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!ownerDrawn) return QComboBox::paintEvent(e);
    // The frame and arrow as usual; the selected item inside by the owner.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawComboItem(this, p, currentIndex(), field, hasFocus() ? ODS_FOCUS : 0);
  }

 public:
  void showPopup() override {
    // Sent before the list opens, so the parent can still fill it in its handler.
    NotifyFrom(this, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    NotifyFrom(this, CBN_CLOSEUP);
  }
};

QWidget* MakeCombo(const ControlTemplate& t, QWidget* parent) {
  auto* c = new ComboWidget(parent);
  // The low two bits hold the kind as a number, not as flags: CBS_DROPDOWNLIST is 3, which equals
  // neither CBS_SIMPLE (1) nor CBS_DROPDOWN (2), so that box is not editable. Testing single bits
  // would make it match both.
  const DWORD type = t.style & 0x3;
  c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
  c->setInsertPolicy(QComboBox::NoInsert);
  if (!c->isEditable() && (t.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
    c->ownerDrawn = true;
    c->setItemDelegate(new OwnerDrawDelegate(c));
  }
  if (c->isEditable()) {
    // textEdited fires for the user's typing and not for text set by the program, so
    // SetTextInternal reports nothing through here.
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [c] {
      NotifyFrom(c, CBN_EDITUPDATE);
      NotifyFrom(c, CBN_EDITCHANGE);
    });
  }
  // activated comes from the user's choice, even of the item already selected, and not from
  // setCurrentIndex.
  QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [c](int) {
    NotifyFrom(c, CBN_SELCHANGE);
    NotifyFrom(c, CBN_SELENDOK);
  });
  return c;
}

const WindowClassRow kComboboxClasses[] = {
    {L"COMBOBOX", &MakeCombo, &MakeControlObject<ComboBox>},
};
const WindowClassRegistrar kComboboxRegistrar(kComboboxClasses);

}  // namespace

QComboBox* ComboBox::combo() const {
  return qobject_cast<QComboBox*>(GetWidget());
}

int ComboBox::AddString(std::wstring_view text) {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  int index = c->count();
  if (GetStyle() & CBS_SORT) {
    // The place found counts on the items being in order already; InsertString ignores CBS_SORT
    // and can break that order.
    index = SortedIndex(c->count(), text, [c](int i) { return FromQ(c->itemText(i)); });
  }
  Programmatic(c, [&] { c->insertItem(index, ToQ(text)); });
  return index;
}

int ComboBox::InsertString(int index, std::wstring_view text) {
  QComboBox* c = combo();
  // With three items, 3 and -1 both append and return 3, while 4 gives CB_ERR.
  if (!c || index > c->count()) return CB_ERR;
  if (index < 0) index = c->count();
  Programmatic(c, [&] { c->insertItem(index, ToQ(text)); });
  return index;
}

int ComboBox::DeleteString(int index) {
  QComboBox* c = combo();
  if (!c || index < 0 || index >= c->count()) return CB_ERR;
  Programmatic(c, [&] { c->removeItem(index); });
  // The result is the number of items left, so 0 means the list is now empty, not that the call
  // failed.
  return c->count();
}

void ComboBox::ResetContent() {
  if (QComboBox* c = combo()) Programmatic(c, [&] { c->clear(); });
}

int ComboBox::GetCount() const {
  QComboBox* c = combo();
  return c ? c->count() : CB_ERR;
}

int ComboBox::GetCurSel() const {
  QComboBox* c = combo();
  return c ? c->currentIndex() : CB_ERR;
}

int ComboBox::SetCurSel(int index) {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  // Passing -1 clears the selection and still returns CB_ERR, so that result does not mean nothing
  // changed. Typed text belongs to no item, so an editable box has its text emptied too.
  if (index < 0 || index >= c->count()) {
    Programmatic(c, [&] {
      c->setCurrentIndex(-1);
      if (c->isEditable()) c->setEditText(QString());
    });
    return CB_ERR;
  }
  Programmatic(c, [&] { c->setCurrentIndex(index); });
  return index;
}

// On a bad index text is left untouched, so the overload returning a string gives an empty one,
// while GetLBTextLen passes CB_ERR on.
int ComboBox::GetLBText(int index, pellard::ustring& text) const {
  QComboBox* c = combo();
  if (!c || index < 0 || index >= c->count()) return CB_ERR;
  text = FromQ(c->itemText(index));
  return static_cast<int>(text.size());
}

pellard::ustring ComboBox::GetLBText(int index) const {
  pellard::ustring t;
  GetLBText(index, t);
  return t;
}

int ComboBox::GetLBTextLen(int index) const {
  pellard::ustring t;
  return GetLBText(index, t);
}

int ComboBox::FindString(int start, std::wstring_view text) const {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  return FindFrom(c->count(), start, [&](int i) {
    const pellard::ustring t = FromQ(c->itemText(i));
    // Looking for "be", the item "B" is too short and fails, while "Beta" is cut to "Be" and
    // matches. An empty text matches whichever item is tried first.
    return t.size() >= text.size() &&
           pellard::CompareNoCase(std::wstring_view(t).substr(0, text.size()), text) == 0;
  });
}

int ComboBox::FindStringExact(int start, std::wstring_view text) const {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  return FindFrom(c->count(), start,
                  [&](int i) { return pellard::CompareNoCase(FromQ(c->itemText(i)), text) == 0; });
}

int ComboBox::SelectString(int start, std::wstring_view text) {
  const int i = FindString(start, text);
  if (i != CB_ERR) SetCurSel(i);
  return i;
}

int ComboBox::SetItemData(int index, std::uintptr_t data) {
  QComboBox* c = combo();
  if (!c || index < 0 || index >= c->count()) return CB_ERR;
  // DrawComboItem reads the same role, so this value reaches the owner as itemData.
  c->setItemData(index, QVariant::fromValue<qulonglong>(data), Qt::UserRole);
  return 0;
}

std::uintptr_t ComboBox::GetItemData(int index) const {
  QComboBox* c = combo();
  // The error value cannot be told from an item that stores the same number; an item without data
  // yields 0.
  if (!c || index < 0 || index >= c->count()) return static_cast<std::uintptr_t>(CB_ERR);
  return static_cast<std::uintptr_t>(c->itemData(index, Qt::UserRole).toULongLong());
}

int ComboBox::SetDroppedWidth(int width) {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  c->view()->setMinimumWidth(width);
  return width;
}

void ComboBox::ShowDropDown(BOOL show) {
  // On a widget from MakeCombo these are the overridden calls, so opening or closing the list from
  // code also reports CBN_DROPDOWN or CBN_CLOSEUP.
  if (QComboBox* c = combo()) show ? c->showPopup() : c->hidePopup();
}

BOOL ComboBox::LimitText(int chars) {
  QComboBox* c = combo();
  if (!c || !c->lineEdit()) return FALSE;
  // Zero or less restores QLineEdit's default limit.
  c->lineEdit()->setMaxLength(chars > 0 ? chars : 32767);
  return TRUE;
}

void ComboBox::SetEditSel(int start, int end) {
  QComboBox* c = combo();
  if (!c || !c->lineEdit()) return;
  QLineEdit* e = c->lineEdit();
  if (start < 0) {
    e->deselect();
    return;
  }
  const int len = static_cast<int>(e->text().size());
  // A negative end means the end of the text. Qt wants a length, not an end: with five characters,
  // (1, -1) becomes setSelection(1, 4).
  if (end < 0 || end > len) end = len;
  e->setSelection(start, end - start);
}

LRESULT ComboBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  auto text = [lParam] {
    return lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) : std::wstring_view();
  };
  switch (msg) {
    case CB_ADDSTRING:
      return AddString(text());
    case CB_INSERTSTRING:
      return InsertString(static_cast<int>(wParam), text());
    case CB_DELETESTRING:
      return DeleteString(static_cast<int>(wParam));
    case CB_RESETCONTENT:
      ResetContent();
      return 0;
    case CB_GETCOUNT:
      return GetCount();
    case CB_GETCURSEL:
      return GetCurSel();
    case CB_SETCURSEL:
      return SetCurSel(static_cast<int>(wParam));
    case CB_FINDSTRING:
      return FindString(static_cast<int>(wParam), text());
    case CB_FINDSTRINGEXACT:
      return FindStringExact(static_cast<int>(wParam), text());
    case CB_SETITEMDATA:
      return SetItemData(static_cast<int>(wParam), static_cast<std::uintptr_t>(lParam));
    case CB_GETITEMDATA:
      return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case CB_SETDROPPEDWIDTH:
      return SetDroppedWidth(static_cast<int>(wParam));
    case CB_LIMITTEXT:
      return LimitText(static_cast<int>(wParam));
    // Focus changes are reported and then still handed to the base class, hence break and not
    // return.
    case WM_SETFOCUS:
      Control::Notify(this, CBN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      Control::Notify(this, CBN_KILLFOCUS);
      break;
    default:
      break;
  }
  return Control::DefWindowProc(msg, wParam, lParam);
}

pellard::ustring ComboBox::GetTextInternal() const {
  QComboBox* c = combo();
  return c ? FromQ(c->currentText()) : pellard::ustring();
}

void ComboBox::SetTextInternal(std::wstring_view text) {
  QComboBox* c = combo();
  if (!c) return;
  Programmatic(c, [&] {
    if (c->isEditable()) {
      c->setEditText(ToQ(text));
    } else {
      // A list without an edit field can only show one of its items: the text selects the item
      // that equals it, letter case ignored, and without a match the selection stays as it was.
      const int i = FindStringExact(-1, text);
      if (i != CB_ERR) c->setCurrentIndex(i);
    }
  });
}

}  // namespace qwl
