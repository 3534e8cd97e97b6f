// The item-storing report list of the dialogs: a header with sorting marks, owner-drawn rows (with
// LVS_OWNERDRAWFIXED) whose rows and cells take colours, fonts and text formats the owner registers
// (CustomDrawInfo), check boxes drawn with the library's images that, ticked on any row, spread
// to every selected row, column auto-size and copying to the clipboard. AutosizeColumns and
// CopyToClipboard serve any list.
//
// Drawing records are keyed by row index, or by the row's item data when the constructor says so;
// a cell without a record of its own uses its row's.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include <QFont>
#include <map>
#include <optional>
#include <utility>

#include "quilmet/HeaderCtrlEx.h"
#include "quilmet/ResizableWnd.h"

class QPainter;

namespace quilmet {

class CListCtrlEx : public CMFCBase<qwl::ListCtrl> {
 public:
  struct CustomDrawInfo {
    qwl::COLORREF crText = qwl::CLR_NONE;  // CLR_NONE: the painter's colour
    qwl::COLORREF crBk = qwl::CLR_NONE;    // CLR_NONE: the list's background
    qwl::UINT uFormat = 0;                 // DrawText flags added to the fixed ones
    std::optional<QFont> hFont;            // none: the list's font
    bool bEntireRow = false;               // row records: one cell across with column 0's text
    bool operator==(const CustomDrawInfo&) const = default;
  };

  explicit CListCtrlEx(bool keyByData = false);
  ~CListCtrlEx() override;

  CHeaderCtrlEx& GetHeaderCtrlEx() { return m_header; }
  int InsertColumn(int col, std::wstring_view heading, int format = qwl::LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  // The check-box images of the library (unchecked, checked), for owners that draw check boxes.
  const qwl::ImageList& GetStateImageList() const { return m_imlState; }
  // The whole extended style; with LVS_EX_CHECKBOXES the rows' check boxes show the library's
  // images. Returns the previous style.
  qwl::DWORD SetExtendedStyle(qwl::DWORD exStyle);

  virtual pellard::ustring GetItemText(int row, int col) const;
  // Sets the text only when it differs; true when it was equal or was set.
  bool SetItemText(int row, int col, std::wstring_view text);
  int GetItemImage(int row, int col) const;
  bool SetItemImage(int row, int col, int image);

  // Sizes columns 0, 1, ... to their contents (and titles) until the first that does not exist;
  // returns how many were sized.
  static int AutosizeColumns(qwl::ListCtrl& list, bool includeHeader);
  int AutosizeColumns(bool includeHeader) { return AutosizeColumns(*this, includeHeader); }
  // Titles and rows as tab-separated lines ending in CR LF.
  static bool CopyToClipboard(qwl::ListCtrl& list);
  bool CopyToClipboard() { return CopyToClipboard(*this); }
  static qwl::UINT HeaderAlignment2DrawText(qwl::UINT format);

  // col -1: the whole row. An equal record already stored changes nothing and repaints nothing.
  void EnableItemCustomDraw(int rowKey, int col, const CustomDrawInfo& info);
  void DisableItemCustomDraw(int rowKey, int col);
  void DisableCustomDrawForAllItems();
  virtual bool GetCustomDrawInfo(int row, int col, std::uintptr_t data, CustomDrawInfo& out) const;

  qwl::BOOL OnNotify(qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) override;
  qwl::BOOL OnChildNotify(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) override;
  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;

 protected:
  void PreSubclassWindow() override;
  void OnStyleChanged(qwl::DWORD oldStyle) override;
  void DrawCustomItem(QPainter& dc, const pellard::ustring& text, const qwl::CRect& rect, qwl::UINT state,
                      const CustomDrawInfo& info);
  void DrawStandardItem(QPainter& dc, const pellard::ustring& text, const qwl::CRect& rect, qwl::UINT state,
                        qwl::UINT align);
  void AdjustRect(QPainter& dc, qwl::CRect& rect) const;
  // Repaints a row (col -1), a cell, or the whole list (row -1).
  virtual void InvalidateItem(int row, int col);

 private:
  using Key = std::pair<qwl::DWORD, int>;
  qwl::COLORREF Background() const;
  pellard::CImageList m_imlState;
  CHeaderCtrlEx m_header;
  bool m_bKeyByData;
  std::map<Key, CustomDrawInfo> m_customDraw;
  bool m_propagating = false;
};

}  // namespace quilmet
