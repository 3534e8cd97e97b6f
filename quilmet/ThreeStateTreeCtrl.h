// A tree with three-state check boxes (unchecked, checked, partly checked) drawn with the library's
// own images: a tap on a check box sets the item's whole subtree, and every ancestor shows whether
// its children are all checked, all unchecked or mixed. After a tap has changed the checks the
// parent gets TVN_ITEMCHANGED for the tapped item; checks set in code send nothing.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/treectrl.h>

#include "quilmet/ResizableWnd.h"

namespace quilmet {

class CThreeStateTreeCtrl : public CMFCBase<qwl::TreeCtrl> {
 public:
  enum ECheckboxState { cbsNone = 0, cbsUnchecked = 1, cbsChecked = 2, cbsPartlyChecked = 3 };

  CThreeStateTreeCtrl();
  ~CThreeStateTreeCtrl() override;

  ECheckboxState GetCheckboxState(qwl::HTREEITEM item) const;
  // The item and its subtree take the state; the ancestors follow.
  void SetCheckboxState(qwl::HTREEITEM item, ECheckboxState state);
  // Expands the item and every ancestor, so that the item is visible.
  void ExpandRecursively(qwl::HTREEITEM item);
  // Installs the state images (a tree made in code calls it after creation).
  void InitializeStateImageList();
  const qwl::ImageList& GetStateImageList() const { return m_imlState; }

  // Taps in tree coordinates; true when the tap was taken (not passed on to the tree).
  bool OnLButtonDown(qwl::UINT flags, qwl::CPoint pt);
  bool OnLButtonUp(qwl::UINT flags, qwl::CPoint pt);
  bool OnRButtonDown(qwl::UINT flags, qwl::CPoint pt);

 protected:
  void PreSubclassWindow() override;
  bool CreateStateImageList();
  bool SetCheckboxStateImpl(qwl::HTREEITEM item, ECheckboxState state);
  void SetStateImageRecursively(qwl::HTREEITEM item, ECheckboxState state);
  // The item and then each ancestor take their state from their children.
  void UpdateParentStateImageRecursively(qwl::HTREEITEM item);

 private:
  qwl::ImageList m_imlState;
};

}  // namespace quilmet
