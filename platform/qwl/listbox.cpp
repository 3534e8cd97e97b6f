/*
 * Drives a QListWidget through the list box calls and messages of the Windows API. MakeList builds
 * the widget from the template's style and wires its signals to notifications; the ListBox methods
 * look the widget up on each call and return LB_ERR, or do nothing, when there is none.
 * Insertions, deletions and selection changes made by code run inside Programmatic. DefWindowProc
 * unpacks LB_ messages and calls the same methods, so both routes behave alike.
 */
#include "qwl/listbox.h"

#include <QListWidget>

#include "qwl/controlkit.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

QWidget* MakeList(const ControlTemplate& t, QWidget* parent) {
  auto* l = new QListWidget(parent);
  // LBS_EXTENDEDSEL is tested first, so it wins when both multiple-selection styles are set.
  if (t.style & LBS_EXTENDEDSEL) {
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  } else if (t.style & LBS_MULTIPLESEL) {
    l->setSelectionMode(QAbstractItemView::MultiSelection);
  } else {
    l->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  l->setFrameShape((t.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  QObject::connect(l, &QListWidget::itemSelectionChanged, l, [l] {
    // The style is read when the signal fires, not when the widget is made, so a later change of
    // LBS_NOTIFY counts.
    if (StyleOf(l) & LBS_NOTIFY) NotifyFrom(l, LBN_SELCHANGE);
  });
  QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l](QListWidgetItem*) {
    if (StyleOf(l) & LBS_NOTIFY) NotifyFrom(l, LBN_DBLCLK);
  });
  return l;
}

const WindowClassRow kListboxClasses[] = {
    {L"LISTBOX", &MakeList, &MakeControlObject<ListBox>},
};
const WindowClassRegistrar kListboxRegistrar(kListboxClasses);

}  // namespace

int ListBox::AddString(std::wstring_view text) {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l) return LB_ERR;
  int index = l->count();
  // Only AddString honours LBS_SORT; InsertString puts the text where it is told, even in a sorted
  // box.
  if (GetStyle() & LBS_SORT)
    index = SortedIndex(l->count(), text, [l](int i) { return FromQ(l->item(i)->text()); });
  Programmatic(l, [&] { l->insertItem(index, ToQ(text)); });
  return index;
}

// Any negative index appends. In a box of three items -1 and 3 both insert at 3, while 4 fails.
int ListBox::InsertString(int index, std::wstring_view text) {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l || index > l->count()) return LB_ERR;
  if (index < 0) index = l->count();
  Programmatic(l, [&] { l->insertItem(index, ToQ(text)); });
  return index;
}

int ListBox::DeleteString(int index) {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  // takeItem hands the item over to the caller, so it must be deleted here.
  Programmatic(l, [&] { delete l->takeItem(index); });
  return l->count();
}

void ListBox::ResetContent() {
  if (QListWidget* l = WidgetOf<QListWidget>(this)) Programmatic(l, [&] { l->clear(); });
}

int ListBox::GetCount() const {
  QListWidget* l = WidgetOf<QListWidget>(this);
  return l ? l->count() : LB_ERR;
}

int ListBox::GetCurSel() const {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l) return LB_ERR;
  // In single selection the current row can exist without being selected, so the selection
  // decides. In the other modes the answer is the focused row, selected or not.
  if (l->selectionMode() == QAbstractItemView::SingleSelection) {
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.front());
  }
  return l->currentRow();
}

int ListBox::SetCurSel(int index) {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l) return LB_ERR;
  Programmatic(l, [&] {
    if (index < 0 || index >= l->count()) {
      l->clearSelection();
      // clearSelection leaves the current row in place, so it is reset separately. Clearing with
      // -1 works but still returns LB_ERR, so that result alone doesn't mean failure.
      l->setCurrentRow(-1);
    } else {
      l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  });
  return (index < 0 || index >= l->count()) ? LB_ERR : index;
}

int ListBox::GetSel(int index) const {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  return l->item(index)->isSelected() ? 1 : 0;
}

int ListBox::SetSel(int index, BOOL select) {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l) return LB_ERR;
  Programmatic(l, [&] {
    // -1 applies the change to the whole list. An index at or past the end changes nothing, yet
    // the result is still 0.
    if (index == -1) {
      for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(select);
    } else if (index < l->count()) {
      l->item(index)->setSelected(select);
    }
  });
  return 0;
}

int ListBox::GetSelCount() const {
  QListWidget* l = WidgetOf<QListWidget>(this);
  return l ? static_cast<int>(l->selectedItems().size()) : LB_ERR;
}

std::vector<int> ListBox::GetSelItems() const {
  std::vector<int> out;
  if (QListWidget* l = WidgetOf<QListWidget>(this)) {
    // Walking the rows gives ascending indices, which selectedItems() does not promise.
    for (int i = 0; i < l->count(); ++i) {
      if (l->item(i)->isSelected()) out.push_back(i);
    }
  }
  return out;
}

int ListBox::GetText(int index, pellard::ustring& text) const {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  text = FromQ(l->item(index)->text());
  return static_cast<int>(text.size());
}

int ListBox::SetItemData(int index, std::uintptr_t data) {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  // Kept under Qt::UserRole as a 64-bit number, which GetItemData reads back; a row without data
  // reads as 0.
  l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
  return 0;
}

std::uintptr_t ListBox::GetItemData(int index) const {
  QListWidget* l = WidgetOf<QListWidget>(this);
  // The error value shares its range with stored data, so a caller that stores the same bits can't
  // tell the two apart.
  if (!l || index < 0 || index >= l->count()) return static_cast<std::uintptr_t>(LB_ERR);
  return static_cast<std::uintptr_t>(l->item(index)->data(Qt::UserRole).toULongLong());
}

int ListBox::FindStringExact(int start, std::wstring_view text) const {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l) return LB_ERR;
  return FindFrom(l->count(), start,
                  [&](int i) { return pellard::CompareNoCase(FromQ(l->item(i)->text()), text) == 0; });
}

int ListBox::SetTopIndex(int index) {
  QListWidget* l = WidgetOf<QListWidget>(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
  return 0;
}

LRESULT ListBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Evaluated only in the cases whose lParam is a string; elsewhere, as in LB_SETSEL, it holds a
  // number that must not be read as a pointer. Null becomes an empty text.
  auto text = [lParam] {
    return lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) : std::wstring_view();
  };
  switch (msg) {
    case LB_ADDSTRING:
      return AddString(text());
    case LB_INSERTSTRING:
      return InsertString(static_cast<int>(wParam), text());
    case LB_DELETESTRING:
      return DeleteString(static_cast<int>(wParam));
    case LB_RESETCONTENT:
      ResetContent();
      return 0;
    case LB_GETCOUNT:
      return GetCount();
    case LB_GETCURSEL:
      return GetCurSel();
    case LB_SETCURSEL:
      return SetCurSel(static_cast<int>(wParam));
    case LB_GETSEL:
      return GetSel(static_cast<int>(wParam));
    case LB_SETSEL:
      // The arguments are swapped against the other messages: LB_SETSEL carries the index in
      // lParam and the flag in wParam.
      return SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam));
    case LB_GETSELCOUNT:
      return GetSelCount();
    case LB_SETITEMDATA:
      return SetItemData(static_cast<int>(wParam), static_cast<std::uintptr_t>(lParam));
    case LB_GETITEMDATA:
      return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case LB_FINDSTRINGEXACT:
      return FindStringExact(static_cast<int>(wParam), text());
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

}  // namespace qwl
