/*
 * Check states live in the tree items themselves, as state image numbers; nothing here keeps a
 * second copy. A tap on a box is caught at the viewport and toggles the item on release: the new
 * state is pushed down to the descendants, then the ancestors are recomputed from their children,
 * and then the owner is notified. A delegate paints the matching box image over the platform's
 * mark. The filter and the delegate belong to the widget but point into the control, so the widget
 * must not outlive it.
 */
#include "quilmet/ThreeStateTreeCtrl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <qwl/modal.h>
#include <qwl/screen.h>
#include <qwl/threestate.h>

#include "quilmet/QuilmetApp.h"

namespace quilmet {

using qwl::HTREEITEM;

namespace {

// Taps reach the tree's viewport, not the tree: this hands them to the control's rules first.
class TapFilter : public QObject {
 public:
  TapFilter(QObject* parent, CThreeStateTreeCtrl* tree) : QObject(parent), m_tree(tree) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // The second press of a double tap arrives as a double-click event and passes through, while
    // its release is handled here like any other.
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    QWidget* tree = m_tree->GetWidget();
    auto* view = qobject_cast<QTreeWidget*>(tree);
    if (!view) return false;
    // The event's position is relative to the viewport, but the handlers hit-test in the tree's
    // own coordinates.
    const QPoint p = view->viewport()->mapTo(tree, m->position().toPoint());
    const qwl::CPoint pt{p.x(), p.y()};
    // Stays false for a tap that no handler claims, which then goes on to Qt.
    bool taken = false;
    qwl::RunGuarded([&] {
      if (m->button() == Qt::LeftButton)
        taken = e->type() == QEvent::MouseButtonPress ? m_tree->OnLButtonDown(0, pt) : m_tree->OnLButtonUp(0, pt);
      else if (m->button() == Qt::RightButton && e->type() == QEvent::MouseButtonPress)
        taken = m_tree->OnRButtonDown(0, pt);
    });
    // True stops the event, so Qt does not toggle or select a second time.
    return taken;
  }

 private:
  CThreeStateTreeCtrl* m_tree;
};

// Draws the library's box images in place of the platform's check marks.
class StateImageDelegate : public QStyledItemDelegate {
 public:
  StateImageDelegate(QObject* parent, const qwl::ImageList* images) : QStyledItemDelegate(parent), m_images(images) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base paints text, background and its own check mark first; the box is then covered.
    QStyledItemDelegate::paint(p, option, index);
    QStyleOptionViewItem o(option);
    // The option passed in lacks the item's check state until it is filled from the index.
    initStyleOption(&o, index);
    if (!(o.features & QStyleOptionViewItem::HasCheckIndicator)) return;
    // Image numbers are 1 for unchecked, 2 for checked and 3 for partly checked; 0 is the value of
    // an item without a state image.
    const int state = o.checkState == Qt::Checked ? 2 : o.checkState == Qt::PartiallyChecked ? 3 : 1;
    const QPixmap image = m_images->GetPixmap(state);
    // Without an image the platform's mark stays visible.
    if (image.isNull()) return;
    const QWidget* w = o.widget;
    const QRect box = (w ? w->style() : QApplication::style())->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, w);
    const bool selected = o.state & QStyle::State_Selected;
    // Transparent parts of the image would otherwise let the platform's mark show through, so the
    // box first gets the row's background.
    p->fillRect(box, o.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    p->drawPixmap(box, image);
  }

 private:
  const qwl::ImageList* m_images;
};

}  // namespace

CThreeStateTreeCtrl::CThreeStateTreeCtrl() = default;
// The body runs before the members are destroyed, so the delegate's pointer to the image list is
// still valid while the widget goes.
CThreeStateTreeCtrl::~CThreeStateTreeCtrl() {
  // The tap filter and the state-image delegate call back into this object: its window goes with it.
  delete GetWidget();
}

void CThreeStateTreeCtrl::PreSubclassWindow() {
  InitializeStateImageList();
  CMFCBase<qwl::TreeCtrl>::PreSubclassWindow();
  if (auto* view = qobject_cast<QTreeWidget*>(GetWidget()))
    view->viewport()->installEventFilter(new TapFilter(view, this));
}

void CThreeStateTreeCtrl::InitializeStateImageList() {
  // Makes a repeated call harmless: the list and the delegate are installed once. If the images
  // cannot be made, the platform's marks remain.
  if (GetImageList(qwl::TVSIL_STATE) == &m_imlState) return;
  if (!CreateStateImageList()) return;
  SetImageList(&m_imlState, qwl::TVSIL_STATE);
  if (auto* view = qobject_cast<QTreeWidget*>(GetWidget()))
    view->setItemDelegate(new StateImageDelegate(view, &m_imlState));
}

bool CThreeStateTreeCtrl::CreateStateImageList() {
  static const std::vector<int> kSizes = {16, 32, 48, 64, 96, 128};
  // The wanted side is 16 pixels times the scale, for example 24 at 1.5; the choice is made from
  // the listed sizes.
  const int side = pellard::CIcon::FindBestIconSize(static_cast<int>(16 * pellard::GetScaleFactor(false)), kSizes);
  if (!m_imlState.Create(side, side, qwl::ILC_MASK, 4, 1)) return false;
  // The first image is filler for index 0, so that the others land on 1, 2 and 3, the numbers the
  // delegate asks for.
  for (unsigned id : {kIconUnchecked, kIconUnchecked, kIconChecked, kIconPartlyChecked}) {
    pellard::CIcon icon;
    if (icon.LoadFromResource(QuilmetModule(), id, side)) m_imlState.Add(icon.icon());
  }
  return m_imlState.GetImageCount() > 0;
}

CThreeStateTreeCtrl::ECheckboxState CThreeStateTreeCtrl::GetCheckboxState(HTREEITEM item) const {
  // The state image number sits in bits 12 to 15: 0x2000 gives 2.
  return static_cast<ECheckboxState>(GetItemState(item, qwl::TVIS_STATEIMAGEMASK) >> 12);
}

bool CThreeStateTreeCtrl::SetCheckboxStateImpl(HTREEITEM item, ECheckboxState state) {
  // The mask limits the change to those bits, so selection and expansion are kept.
  return SetItemState(item, static_cast<qwl::UINT>(state) << 12, qwl::TVIS_STATEIMAGEMASK) != qwl::FALSE;
}

void CThreeStateTreeCtrl::SetCheckboxState(HTREEITEM item, ECheckboxState state) {
  if (!item) return;
  // Descendants first: the walk upwards reads the children's states and would otherwise work from
  // old ones.
  SetStateImageRecursively(item, state);
  UpdateParentStateImageRecursively(item);
}

void CThreeStateTreeCtrl::SetStateImageRecursively(HTREEITEM item, ECheckboxState state) {
  SetCheckboxStateImpl(item, state);
  for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) SetStateImageRecursively(c, state);
}

void CThreeStateTreeCtrl::UpdateParentStateImageRecursively(HTREEITEM item) {
  // Goes on to the root even past a node that did not change, and starts at the item itself.
  for (HTREEITEM node = item; node; node = GetParentItem(node)) {
    std::vector<int> states;
    for (HTREEITEM c = GetChildItem(node); c; c = GetNextSiblingItem(c)) states.push_back(GetCheckboxState(c));
    if (states.empty()) continue;  // a leaf keeps its own state
    const int next = qwl::ThreeStateFromChildren(states, GetCheckboxState(node));
    if (next != GetCheckboxState(node)) SetCheckboxStateImpl(node, static_cast<ECheckboxState>(next));
  }
}

void CThreeStateTreeCtrl::ExpandRecursively(HTREEITEM item) {
  // Opens the item and its ancestors, not its descendants.
  for (HTREEITEM node = item; node; node = GetParentItem(node)) Expand(node, qwl::TVE_EXPAND);
}

bool CThreeStateTreeCtrl::OnLButtonDown(qwl::UINT, qwl::CPoint pt) {
  qwl::UINT where = 0;
  const HTREEITEM item = HitTest(pt, &where);
  // Requires the box exactly; a tap on the label or the indent is left to Qt.
  if (!item || where != qwl::TVHT_ONITEMSTATEICON) return false;
  // The press just selects and is swallowed; the check changes on release.
  if (GetSelectedItem() != item) SelectItem(item);
  return true;
}

bool CThreeStateTreeCtrl::OnLButtonUp(qwl::UINT, qwl::CPoint pt) {
  qwl::UINT where = 0;
  const HTREEITEM item = HitTest(pt, &where);
  if (!item || where != qwl::TVHT_ONITEMSTATEICON) return false;
  // Unchecked becomes checked; checked and partly checked become unchecked.
  qwl::NMTVITEMCHANGE change;
  change.uChanged = qwl::TVIF_STATE;
  change.hItem = item;
  // The old state must be read before the change below. Unchecking a checked item reports 0x2000
  // as old and 0x1000 as new.
  change.uStateOld = GetItemState(item, qwl::TVIS_STATEIMAGEMASK);
  change.lParam = GetItemData(item);
  SetCheckboxState(item, GetCheckboxState(item) == cbsUnchecked ? cbsChecked : cbsUnchecked);
  // The owner learns of the user's change once the whole tree shows it (what a page enables may
  // depend on any item's check).
  change.uStateNew = GetItemState(item, qwl::TVIS_STATEIMAGEMASK);
  // One notification is sent here, for the tapped item, although descendants and ancestors may
  // have changed with it; an owner that depends on those must read them.
  qwl::Control::NotifyHdr(this, change.hdr, qwl::TVN_ITEMCHANGED);
  return true;
}

bool CThreeStateTreeCtrl::OnRButtonDown(qwl::UINT, qwl::CPoint pt) {
  if (const HTREEITEM item = HitTest(pt)) SelectItem(item);
  // Selects but does not claim the tap, so the default handling follows with the item already
  // selected.
  return false;
}

}  // namespace quilmet
