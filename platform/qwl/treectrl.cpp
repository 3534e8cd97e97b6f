/*
 * Implements the tree control on a QTreeWidget. An HTREEITEM is the address of a QTreeWidgetItem,
 * so FromHandle only casts, and a handle is valid just as long as its item exists.
 * PreSubclassWindow connects the widget's signals once and turns them into notifications sent
 * through whichever window object holds the widget at that time. Item data and the state image
 * live in the item under roles of their own, while selection and expansion are read from Qt.
 * Points and rectangles are in the control's coordinates and are converted to and from those of
 * Qt's viewport.
 */
#include "qwl/treectrl.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <functional>

#include "qwl/controlkit.h"
#include "qwl/draw.h"
#include "qwl/modal.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {
constexpr int kDataRole = Qt::UserRole;
constexpr int kStateRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;

// These are marker values, not addresses, and must not be dereferenced; FromHandle turns them into
// null.
bool IsSpecial(HTREEITEM h) {
  return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT;
}

const WindowClassRow kTreectrlClasses[] = {
    {L"SysTreeView32", &CreateTreeViewWidget, &MakeControlObject<TreeCtrl>},
};
const WindowClassRegistrar kTreectrlRegistrar(kTreectrlClasses);
}  // namespace

QTreeWidgetItem* TreeCtrl::FromHandle(HTREEITEM h) {
  return (h && !IsSpecial(h)) ? reinterpret_cast<QTreeWidgetItem*>(h) : nullptr;
}

QWidget* CreateTreeViewWidget(const ControlTemplate&, QWidget* parent) {
  auto* t = new QTreeWidget(parent);
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  return t;
}

void TreeCtrl::PreSubclassWindow() {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  // A second object may attach to the same widget; the property keeps the signals from being
  // connected twice and each notification from being sent twice.
  if (!t || t->property("qwl_tree_ready").toBool()) return;
  t->setProperty("qwl_tree_ready", true);
  ForwardKeys(t, t, TVN_KEYDOWN);
  // The signals name the widget's object at the moment they fire, never the object that connected
  // them: a dialog member that takes the control over later replaces that object, which is gone.
  QObject::connect(
      t, &QTreeWidget::currentItemChanged, t, [t](QTreeWidgetItem* now, QTreeWidgetItem* old) {
        NMTREEVIEW nm;
        nm.itemNew = ToHandle(now);
        nm.itemOld = ToHandle(old);
        nm.lParamNew = now ? static_cast<std::uintptr_t>(now->data(0, kDataRole).toULongLong()) : 0;
        RunGuarded([&] { Control::NotifyHdr(Window::FromWidgetExact(t), nm.hdr, TVN_SELCHANGED); });
      });
  // Qt raises itemExpanded when the item is already open, so a refusal is carried out by closing
  // it again. The widget's signals are blocked for that, so no itemCollapsed goes out.
  QObject::connect(t, &QTreeWidget::itemExpanded, t, [t](QTreeWidgetItem* item) {
    NMTREEVIEW nm;
    nm.action = TVE_EXPAND;
    nm.itemNew = ToHandle(item);
    nm.lParamNew = static_cast<std::uintptr_t>(item->data(0, kDataRole).toULongLong());
    LRESULT refuse = 0;
    RunGuarded([&] { refuse = Control::NotifyHdr(Window::FromWidgetExact(t), nm.hdr, TVN_ITEMEXPANDING); });
    if (refuse) {
      const QSignalBlocker block(t);
      item->setExpanded(false);
      return;
    }
    NMTREEVIEW done = nm;
    RunGuarded([&] { Control::NotifyHdr(Window::FromWidgetExact(t), done.hdr, TVN_ITEMEXPANDED); });
  });
  QObject::connect(t, &QTreeWidget::itemClicked, t, [t](QTreeWidgetItem*, int) {
    NMHDR hdr;
    RunGuarded([&] { Control::NotifyHdr(Window::FromWidgetExact(t), hdr, NM_CLICK); });
  });
  QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [t](QTreeWidgetItem*, int) {
    NMHDR hdr;
    RunGuarded([&] { Control::NotifyHdr(Window::FromWidgetExact(t), hdr, NM_DBLCLK); });
  });
}

// A null parent or TVI_ROOT makes a top-level item. The place may be TVI_FIRST, TVI_SORT or a
// sibling to follow; null, TVI_LAST and an item from another branch append.
HTREEITEM TreeCtrl::InsertItem(std::wstring_view text, int image, int selectedImage, HTREEITEM parent,
                               HTREEITEM after, bool hasChildren) {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (!t) return nullptr;
  QTreeWidgetItem* p = FromHandle(parent);
  auto* item = new QTreeWidgetItem(QStringList(ToQ(text)));
  item->setData(0, kImageRole, QPoint(image, selectedImage));
  // Icons are taken here, so an image list set later does not reach items already inserted.
  if (m_normal && image >= 0) item->setIcon(0, m_normal->GetIcon(image));
  // Without Qt::ItemIsUserCheckable a tap does not change the check mark by itself; SetItemState
  // does.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (hasChildren) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  const int count = p ? p->childCount() : t->topLevelItemCount();
  int index = count;
  if (after == TVI_FIRST) {
    index = 0;
  } else if (after == TVI_SORT) {
    index = 0;
    while (index < count) {
      const QTreeWidgetItem* s = p ? p->child(index) : t->topLevelItem(index);
      // Stops at the first sibling that sorts after the text, so equal texts keep insertion order:
      // Beta among Alpha, beta, gamma goes to index 2. The siblings must already be sorted.
      if (pellard::CompareNoCase(FromQ(s->text(0)), text) > 0) break;
      ++index;
    }
  } else if (QTreeWidgetItem* a = FromHandle(after)) {
    index = (p ? p->indexOfChild(a) : t->indexOfTopLevelItem(a)) + 1;
    // The lookup gives -1 for an item that is no sibling, which becomes 0 here; a real sibling
    // gives at least 1.
    if (index <= 0) index = count;
  }
  if (p) {
    p->insertChild(index, item);
  } else {
    t->insertTopLevelItem(index, item);
  }
  return ToHandle(item);
}

BOOL TreeCtrl::DeleteItem(HTREEITEM h) {
  QTreeWidgetItem* item = FromHandle(h);
  // Tested before the null check, because FromHandle gives null for TVI_ROOT too.
  if (h == TVI_ROOT) return DeleteAllItems();
  if (!item) return FALSE;
  // The destructor takes the item out of the tree and deletes its descendants, so all their
  // handles become invalid.
  delete item;
  return TRUE;
}

BOOL TreeCtrl::DeleteAllItems() {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (!t) return FALSE;
  t->clear();
  return TRUE;
}

HTREEITEM TreeCtrl::GetRootItem() const {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  return (t && t->topLevelItemCount() > 0) ? ToHandle(t->topLevelItem(0)) : nullptr;
}

HTREEITEM TreeCtrl::GetChildItem(HTREEITEM h) const {
  // Both stand for the invisible root, whose first child is the first top-level item.
  if (h == TVI_ROOT || !h) return GetRootItem();
  QTreeWidgetItem* i = FromHandle(h);
  return (i && i->childCount() > 0) ? ToHandle(i->child(0)) : nullptr;
}

HTREEITEM TreeCtrl::GetNextSiblingItem(HTREEITEM h) const {
  QTreeWidgetItem* i = FromHandle(h);
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (!i || !t) return nullptr;
  // A top-level item has no parent() in Qt, so its siblings are found through the widget.
  if (QTreeWidgetItem* p = i->parent()) {
    const int n = p->indexOfChild(i) + 1;
    return n < p->childCount() ? ToHandle(p->child(n)) : nullptr;
  }
  const int n = t->indexOfTopLevelItem(i) + 1;
  return n < t->topLevelItemCount() ? ToHandle(t->topLevelItem(n)) : nullptr;
}

HTREEITEM TreeCtrl::GetPrevSiblingItem(HTREEITEM h) const {
  QTreeWidgetItem* i = FromHandle(h);
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (!i || !t) return nullptr;
  if (QTreeWidgetItem* p = i->parent()) {
    const int n = p->indexOfChild(i) - 1;
    return n >= 0 ? ToHandle(p->child(n)) : nullptr;
  }
  const int n = t->indexOfTopLevelItem(i) - 1;
  return n >= 0 ? ToHandle(t->topLevelItem(n)) : nullptr;
}

HTREEITEM TreeCtrl::GetParentItem(HTREEITEM h) const {
  QTreeWidgetItem* i = FromHandle(h);
  return i ? ToHandle(i->parent()) : nullptr;
}

HTREEITEM TreeCtrl::GetSelectedItem() const {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  return t ? ToHandle(t->currentItem()) : nullptr;
}

// Null or a marker value clears the current item. A change raises currentItemChanged, so the owner
// gets TVN_SELCHANGED here as well as after a tap.
BOOL TreeCtrl::SelectItem(HTREEITEM h) {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (!t) return FALSE;
  t->setCurrentItem(FromHandle(h));
  return TRUE;
}

BOOL TreeCtrl::ItemHasChildren(HTREEITEM h) const {
  QTreeWidgetItem* i = FromHandle(h);
  if (!i) return FALSE;
  // An item inserted with hasChildren counts as having children even while it is empty.
  return (i->childCount() > 0 || i->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) ? TRUE : FALSE;
}

pellard::ustring TreeCtrl::GetItemText(HTREEITEM h) const {
  QTreeWidgetItem* i = FromHandle(h);
  return i ? FromQ(i->text(0)) : pellard::ustring();
}

BOOL TreeCtrl::SetItemText(HTREEITEM h, std::wstring_view text) {
  QTreeWidgetItem* i = FromHandle(h);
  if (!i) return FALSE;
  i->setText(0, ToQ(text));
  return TRUE;
}

std::uintptr_t TreeCtrl::GetItemData(HTREEITEM h) const {
  QTreeWidgetItem* i = FromHandle(h);
  return i ? static_cast<std::uintptr_t>(i->data(0, kDataRole).toULongLong()) : 0;
}

BOOL TreeCtrl::SetItemData(HTREEITEM h, std::uintptr_t data) {
  QTreeWidgetItem* i = FromHandle(h);
  if (!i) return FALSE;
  // Stored as qulonglong, which QVariant knows, and read back with toULongLong; an item with no
  // data reads as 0.
  i->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
  return TRUE;
}

BOOL TreeCtrl::SetItemImage(HTREEITEM h, int image, int selectedImage) {
  QTreeWidgetItem* i = FromHandle(h);
  if (!i) return FALSE;
  i->setData(0, kImageRole, QPoint(image, selectedImage));
  // A negative image, or no normal image list, removes the icon.
  i->setIcon(0, (m_normal && image >= 0) ? m_normal->GetIcon(image) : QIcon());
  return TRUE;
}

UINT TreeCtrl::GetItemState(HTREEITEM h, UINT mask) const {
  QTreeWidgetItem* i = FromHandle(h);
  if (!i) return 0;
  UINT s = i->data(0, kStateRole).toUInt() & TVIS_STATEIMAGEMASK;
  if (i->isSelected()) s |= TVIS_SELECTED;
  if (i->isExpanded()) s |= TVIS_EXPANDED;
  return s & mask;
}

BOOL TreeCtrl::SetItemState(HTREEITEM h, UINT state, UINT mask) {
  QTreeWidgetItem* i = FromHandle(h);
  if (!i) return FALSE;
  if (mask & TVIS_STATEIMAGEMASK) {
    // The state image number sits in bits 12 to 15: 0x2000 gives 2, a checked box.
    const UINT image = (state & TVIS_STATEIMAGEMASK) >> 12;
    i->setData(0, kStateRole, image << 12);
    // The state image shows as Qt's check mark: 1 unchecked, 2 checked, 3 partly checked.
    if (image == 0) {
      // An empty value, unlike Qt::Unchecked, takes the box away.
      i->setData(0, Qt::CheckStateRole, QVariant());
    } else {
      // Numbers above 3 show as unchecked, yet GetItemState still returns the stored number.
      i->setCheckState(0, image == 2 ? Qt::Checked : image == 3 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
  }
  if (mask & TVIS_SELECTED) i->setSelected(state & TVIS_SELECTED);
  if (mask & TVIS_EXPANDED) i->setExpanded(state & TVIS_EXPANDED);
  return TRUE;
}

BOOL TreeCtrl::Expand(HTREEITEM h, UINT code) {
  QTreeWidgetItem* i = FromHandle(h);
  if (!i) return FALSE;
  // Opening a closed item raises itemExpanded, so the owner is asked and may refuse.
  i->setExpanded(code == TVE_EXPAND);
  return TRUE;
}

BOOL TreeCtrl::EnsureVisible(HTREEITEM h) {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  QTreeWidgetItem* i = FromHandle(h);
  if (!t || !i) return FALSE;
  for (QTreeWidgetItem* p = i->parent(); p; p = p->parent()) p->setExpanded(true);
  t->scrollToItem(i);
  return TRUE;
}

BOOL TreeCtrl::SortChildren(HTREEITEM h) {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (!t) return FALSE;
  QTreeWidgetItem* parent = FromHandle(h);
  // The items are taken out, not deleted, so their handles stay valid. Only this one level is
  // sorted; deeper children move along with their parents.
  QList<QTreeWidgetItem*> items = parent ? parent->takeChildren() : QList<QTreeWidgetItem*>();
  if (!parent) {
    while (t->topLevelItemCount() > 0) items.append(t->takeTopLevelItem(0));
  }
  std::stable_sort(items.begin(), items.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return pellard::CompareNoCase(FromQ(a->text(0)), FromQ(b->text(0))) < 0;
  });
  if (parent) {
    parent->addChildren(items);
  } else {
    t->addTopLevelItems(items);
  }
  return TRUE;
}

UINT TreeCtrl::GetCount() const {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (!t) return 0;
  UINT n = 0;
  // Counts closed branches too. It is a std::function because the lambda must name itself to
  // recurse.
  std::function<void(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* i) {
    ++n;
    for (int k = 0; k < i->childCount(); ++k) count(i->child(k));
  };
  for (int k = 0; k < t->topLevelItemCount(); ++k) count(t->topLevelItem(k));
  return n;
}

HTREEITEM TreeCtrl::HitTest(POINT pt, UINT* flags) const {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  if (flags) *flags = TVHT_NOWHERE;
  if (!t) return nullptr;
  const QPoint p = t->viewport()->mapFrom(t, QPoint(pt.x, pt.y));
  QTreeWidgetItem* item = t->itemAt(p);
  if (!item) return nullptr;
  if (flags) {
    const QRect r = t->visualItemRect(item);
    QStyleOptionViewItem o;
    o.rect = r;
    // Without this feature the style leaves no room for the check box, and the rectangle would be
    // empty.
    o.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect check = t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, t);
    if (p.x() < r.left()) {
      *flags = TVHT_ONITEMINDENT;
    } else if (item->data(0, kStateRole).toUInt() != 0 && check.contains(p)) {
      *flags = TVHT_ONITEMSTATEICON;
    } else {
      *flags = TVHT_ONITEMLABEL;
    }
  }
  return ToHandle(item);
}

BOOL TreeCtrl::GetItemRect(HTREEITEM h, RECT& rect, BOOL) const {
  QTreeWidget* t = WidgetOf<QTreeWidget>(this);
  QTreeWidgetItem* i = FromHandle(h);
  if (!t || !i) return FALSE;
  const QRect r = t->visualItemRect(i);
  const QPoint o = t->viewport()->mapTo(t, r.topLeft());
  // Right and bottom are exclusive: a row mapped to (20, 40) and sized 100 by 16 gives {20, 40,
  // 120, 56}.
  rect = RECT{o.x(), o.y(), o.x() + r.width(), o.y() + r.height()};
  return TRUE;
}

// Only the pointer is stored, so the list must stay alive while the control uses it. The caller
// gets the former list back.
ImageList* TreeCtrl::SetImageList(ImageList* list, int which) {
  ImageList*& slot = which == TVSIL_STATE ? m_state : m_normal;
  ImageList* old = slot;
  slot = list;
  if (QTreeWidget* t = WidgetOf<QTreeWidget>(this); t && list && which == TVSIL_NORMAL) {
    const SIZE s = list->GetImageSize();
    t->setIconSize(QSize(s.cx, s.cy));
  }
  return old;
}

ImageList* TreeCtrl::GetImageList(int which) const {
  return which == TVSIL_STATE ? m_state : m_normal;
}

}  // namespace qwl
