// List views (the platform's SysListView32) on Qt item views.
//
// ListCtrl keeps its rows itself, or, with LVS_OWNERDATA, only a row count and asks its owner for
// each cell it shows (GetOwnerDataCell, which derived controls override). Report, list and icon
// modes share one model; the style word chooses the view. Every state change of a row (selection,
// focus, check box) is announced with LVN_ITEMCHANGED, also when the program made it, so handlers
// may change other rows inside the notification (it nests). Cells may carry their own colours
// (GetCellColors) and an indent; an empty list shows its default text.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

#include <memory>
#include <vector>

class QAbstractItemView;

namespace qwl {

class ImageList;

inline constexpr DWORD LVS_ICON = 0x0;
inline constexpr DWORD LVS_REPORT = 0x1;
inline constexpr DWORD LVS_SMALLICON = 0x2;
inline constexpr DWORD LVS_LIST = 0x3;
inline constexpr DWORD LVS_TYPEMASK = 0x3;
inline constexpr DWORD LVS_SINGLESEL = 0x4;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x8;
inline constexpr DWORD LVS_AUTOARRANGE = 0x100;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x400;
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x2;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x4;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
inline constexpr DWORD LVS_EX_ONECLICKACTIVATE = 0x40;
inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_PARAM = 0x4;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr UINT LVIF_INDENT = 0x10;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
inline constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
inline constexpr UINT LVN_DELETEITEM = static_cast<UINT>(-103);
inline constexpr UINT LVN_DELETEALLITEMS = static_cast<UINT>(-104);
inline constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
inline constexpr UINT LVN_ITEMACTIVATE = static_cast<UINT>(-114);
inline constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) {
  return i << 12;
}

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  std::uintptr_t lParam = 0;
};
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  POINT ptAction;
};

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  pellard::ustring text;
  int iImage = -1;
  std::uintptr_t lParam = 0;
  int iIndent = 0;
};

// One cell as the list shows it.
struct ListCell {
  pellard::ustring text;
  int image = -1;
  int indent = 0;
};

class ListCtrl : public Control {
 public:
  ListCtrl();
  ~ListCtrl() override;

  int InsertColumn(int col, std::wstring_view heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  BOOL DeleteColumn(int col);
  int GetColumnCount() const;
  int GetColumnWidth(int col) const;
  // LVSCW_AUTOSIZE: the width of the contents; LVSCW_AUTOSIZE_USEHEADER: contents and heading.
  BOOL SetColumnWidth(int col, int width);
  pellard::ustring GetColumnText(int col) const;

  int InsertItem(int index, std::wstring_view text, int image = -1);
  int InsertItem(const LVITEM& item);
  BOOL SetItem(const LVITEM& item);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int row, int col, std::wstring_view text);
  pellard::ustring GetItemText(int row, int col) const;
  BOOL SetItemData(int row, std::uintptr_t data);
  std::uintptr_t GetItemData(int row) const;
  BOOL SetItemImage(int row, int col, int image);
  int GetItemImage(int row, int col) const;
  BOOL SetItemIndent(int row, int indent);
  BOOL SetItemState(int row, UINT state, UINT mask);
  UINT GetItemState(int row, UINT mask) const;
  int GetNextItem(int start, UINT flags) const;
  UINT GetSelectedCount() const;
  BOOL SetCheck(int row, BOOL check = TRUE);
  BOOL GetCheck(int row) const;
  BOOL EnsureVisible(int row, BOOL partialOk = FALSE);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL GetSubItemRect(int row, int col, int area, RECT& rect) const;
  // The row at a point in client coordinates (-1 when none); col (when given) gets the column.
  int HitTest(POINT pt, int* col = nullptr) const;
  // Sorts the rows by their item data with compare(data1, data2, arg) < 0 meaning "before".
  BOOL SortItems(int (*compare)(std::uintptr_t, std::uintptr_t, std::uintptr_t), std::uintptr_t arg);
  BOOL RedrawItems(int first, int last);

  // Owner data: the number of rows; cells come from GetOwnerDataCell.
  void SetItemCountEx(int count, DWORD flags = 0);
  DWORD SetExtendedStyle(DWORD exStyle);
  DWORD GetExtendedStyle() const { return m_exStyle; }
  // The distance between the left and top edges of neighbouring icons in icon view; returns the
  // previous one ({0, 0}: the view's own).
  SIZE SetIconSpacing(int cx, int cy);
  SIZE GetIconSpacing() const;
  ImageList* SetImageList(ImageList* list, int which);
  ImageList* GetImageList(int which) const;
  // The text shown while the list has no rows.
  void SetDefaultText(std::wstring_view text);
  const pellard::ustring& GetDefaultText() const { return m_defaultText; }

  // Owner-data rows: the cell at (row, col); the default asks nothing and shows an empty cell.
  virtual bool GetOwnerDataCell(int row, int col, ListCell& cell) const;
  // Colours of a cell (CLR_NONE: the list's own); the default sets none.
  virtual void GetCellColors(int row, int col, COLORREF& text, COLORREF& back) const;

  QAbstractItemView* view() const;

 protected:
  void PreSubclassWindow() override;
  void OnStyleChanged(DWORD oldStyle) override;

 private:
  struct Impl;
  friend struct Impl;
  std::unique_ptr<Impl> m_impl;
  DWORD m_exStyle = 0;
  pellard::ustring m_defaultText;
};

// The list-view widget for a template control (made by the control factory).
QWidget* CreateListViewWidget(const ControlTemplate& tmpl, QWidget* parent);

}  // namespace qwl
