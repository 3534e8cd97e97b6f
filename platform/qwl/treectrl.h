// Tree views (the platform's SysTreeView32) on QTreeWidget.
//
// TreeCtrl is an item-storing tree with lazy levels (TVN_ITEMEXPANDING), state images in bits
// 12-15 of the item state and the TVHT_ONITEMSTATEICON hit test. Qt never toggles its check marks;
// the owner's rules do (see threestate.h).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

#include <cstdint>

class QTreeWidgetItem;

namespace qwl {

class ImageList;

struct TreeItemTag;
using HTREEITEM = TreeItemTag*;
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));
inline constexpr UINT TVIS_SELECTED = 0x2;
inline constexpr UINT TVIS_EXPANDED = 0x20;
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
inline constexpr UINT TVHT_NOWHERE = 0x1;
inline constexpr UINT TVHT_ONITEMICON = 0x2;
inline constexpr UINT TVHT_ONITEMLABEL = 0x4;
inline constexpr UINT TVHT_ONITEMINDENT = 0x8;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x10;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x40;
inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;
inline constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
inline constexpr UINT TVN_ITEMEXPANDING = static_cast<UINT>(-405);
inline constexpr UINT TVN_ITEMEXPANDED = static_cast<UINT>(-406);
inline constexpr UINT TVN_KEYDOWN = static_cast<UINT>(-412);
// A change of an item's state; the tree sends it where its owner's rules changed a state at the
// user's hand (a check box tapped), never for states set in code.
inline constexpr UINT TVN_ITEMCHANGED = static_cast<UINT>(-419);
inline constexpr UINT TVIF_STATE = 0x8;

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  HTREEITEM itemOld = nullptr;
  HTREEITEM itemNew = nullptr;
  std::uintptr_t lParamNew = 0;
  POINT ptDrag;
};

struct NMTVITEMCHANGE {
  NMHDR hdr;
  UINT uChanged = 0;
  HTREEITEM hItem = nullptr;
  UINT uStateNew = 0;
  UINT uStateOld = 0;
  std::uintptr_t lParam = 0;
};

class TreeCtrl : public Control {
 public:
  // hasChildren: show an expander before the children exist (lazy levels).
  HTREEITEM InsertItem(std::wstring_view text, int image = -1, int selectedImage = -1,
                       HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST, bool hasChildren = false);
  HTREEITEM InsertItem(std::wstring_view text, HTREEITEM parent, HTREEITEM after = TVI_LAST) {
    return InsertItem(text, -1, -1, parent, after);
  }
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetSelectedItem() const;
  BOOL SelectItem(HTREEITEM item);
  BOOL ItemHasChildren(HTREEITEM item) const;
  pellard::ustring GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, std::wstring_view text);
  std::uintptr_t GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, std::uintptr_t data);
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL EnsureVisible(HTREEITEM item);
  BOOL SortChildren(HTREEITEM item);
  UINT GetCount() const;
  HTREEITEM HitTest(POINT pt, UINT* flags = nullptr) const;
  BOOL GetItemRect(HTREEITEM item, RECT& rect, BOOL textOnly) const;
  ImageList* SetImageList(ImageList* list, int which);
  ImageList* GetImageList(int which) const;

  static HTREEITEM ToHandle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
  static QTreeWidgetItem* FromHandle(HTREEITEM h);

 protected:
  void PreSubclassWindow() override;

 private:
  ImageList* m_normal = nullptr;
  ImageList* m_state = nullptr;
};

QWidget* CreateTreeViewWidget(const ControlTemplate& tmpl, QWidget* parent);

}  // namespace qwl
