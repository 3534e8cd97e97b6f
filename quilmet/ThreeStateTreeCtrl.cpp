#include "quilmet/ThreeStateTreeCtrl.h"

#include <QEvent>
#include <QMouseEvent>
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
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    QWidget* tree = m_tree->GetWidget();
    auto* view = qobject_cast<QTreeWidget*>(tree);
    if (!view) return false;
    const QPoint p = view->viewport()->mapTo(tree, m->position().toPoint());
    const qwl::CPoint pt{p.x(), p.y()};
    bool taken = false;
    qwl::RunGuarded([&] {
      if (m->button() == Qt::LeftButton)
        taken = e->type() == QEvent::MouseButtonPress ? m_tree->OnLButtonDown(0, pt) : m_tree->OnLButtonUp(0, pt);
      else if (m->button() == Qt::RightButton && e->type() == QEvent::MouseButtonPress)
        taken = m_tree->OnRButtonDown(0, pt);
    });
    return taken;
  }

 private:
  CThreeStateTreeCtrl* m_tree;
};

}  // namespace

CThreeStateTreeCtrl::CThreeStateTreeCtrl() = default;
CThreeStateTreeCtrl::~CThreeStateTreeCtrl() = default;

void CThreeStateTreeCtrl::PreSubclassWindow() {
  InitializeStateImageList();
  CMFCBase<qwl::TreeCtrl>::PreSubclassWindow();
  if (auto* view = qobject_cast<QTreeWidget*>(GetWidget()))
    view->viewport()->installEventFilter(new TapFilter(view, this));
}

void CThreeStateTreeCtrl::InitializeStateImageList() {
  if (GetImageList(qwl::TVSIL_STATE) == &m_imlState) return;
  if (CreateStateImageList()) SetImageList(&m_imlState, qwl::TVSIL_STATE);
}

bool CThreeStateTreeCtrl::CreateStateImageList() {
  static const std::vector<int> kSizes = {16, 32, 48, 64, 96, 128};
  const int side = pellard::CIcon::FindBestIconSize(static_cast<int>(16 * pellard::GetScaleFactor(false)), kSizes);
  if (!m_imlState.Create(side, side, qwl::ILC_MASK, 4, 1)) return false;
  for (unsigned id : {kIconUnchecked, kIconUnchecked, kIconChecked, kIconPartlyChecked}) {
    pellard::CIcon icon;
    if (icon.LoadFromResource(QuilmetModule(), id, side)) m_imlState.Add(icon.icon());
  }
  return m_imlState.GetImageCount() > 0;
}

CThreeStateTreeCtrl::ECheckboxState CThreeStateTreeCtrl::GetCheckboxState(HTREEITEM item) const {
  return static_cast<ECheckboxState>(GetItemState(item, qwl::TVIS_STATEIMAGEMASK) >> 12);
}

bool CThreeStateTreeCtrl::SetCheckboxStateImpl(HTREEITEM item, ECheckboxState state) {
  return SetItemState(item, static_cast<qwl::UINT>(state) << 12, qwl::TVIS_STATEIMAGEMASK) != qwl::FALSE;
}

void CThreeStateTreeCtrl::SetCheckboxState(HTREEITEM item, ECheckboxState state) {
  if (!item) return;
  SetStateImageRecursively(item, state);
  UpdateParentStateImageRecursively(item);
}

void CThreeStateTreeCtrl::SetStateImageRecursively(HTREEITEM item, ECheckboxState state) {
  SetCheckboxStateImpl(item, state);
  for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) SetStateImageRecursively(c, state);
}

void CThreeStateTreeCtrl::UpdateParentStateImageRecursively(HTREEITEM item) {
  for (HTREEITEM node = item; node; node = GetParentItem(node)) {
    std::vector<int> states;
    for (HTREEITEM c = GetChildItem(node); c; c = GetNextSiblingItem(c)) states.push_back(GetCheckboxState(c));
    if (states.empty()) continue;  // a leaf keeps its own state
    const int next = qwl::ThreeStateFromChildren(states, GetCheckboxState(node));
    if (next != GetCheckboxState(node)) SetCheckboxStateImpl(node, static_cast<ECheckboxState>(next));
  }
}

void CThreeStateTreeCtrl::ExpandRecursively(HTREEITEM item) {
  for (HTREEITEM node = item; node; node = GetParentItem(node)) Expand(node, qwl::TVE_EXPAND);
}

bool CThreeStateTreeCtrl::OnLButtonDown(qwl::UINT, qwl::CPoint pt) {
  qwl::UINT where = 0;
  const HTREEITEM item = HitTest(pt, &where);
  if (!item || where != qwl::TVHT_ONITEMSTATEICON) return false;
  if (GetSelectedItem() != item) SelectItem(item);
  return true;
}

bool CThreeStateTreeCtrl::OnLButtonUp(qwl::UINT, qwl::CPoint pt) {
  qwl::UINT where = 0;
  const HTREEITEM item = HitTest(pt, &where);
  if (!item || where != qwl::TVHT_ONITEMSTATEICON) return false;
  // Unchecked becomes checked; checked and partly checked become unchecked.
  SetCheckboxState(item, GetCheckboxState(item) == cbsUnchecked ? cbsChecked : cbsUnchecked);
  return true;
}

bool CThreeStateTreeCtrl::OnRButtonDown(qwl::UINT, qwl::CPoint pt) {
  if (const HTREEITEM item = HitTest(pt)) SelectItem(item);
  return false;
}

}  // namespace quilmet
