// The header of the library's lists: owner-drawn column titles with a sorting mark at the end of the
// sorted column's title (the right end for left and centred titles, the left end for right-aligned
// ones).
//
// The header takes over the report view's header (Attach); it keeps the items' formats (alignment
// and HDF_OWNERDRAW), reports taps on titles to its list as LVN_COLUMNCLICK and the end of a
// divider drag as HDN_ENDTRACK. Where title and mark go is a pure function (LayoutHeaderItem). An
// owner-drawn item's size hint is the width its drawing needs (GetTextWidth), so a column sized to
// its header shows the whole title.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>
#include <qwl/sortmarks.h>

#include <vector>

class QPainter;
class QTreeView;

namespace quilmet {

inline constexpr qwl::UINT ODT_HEADER = 100;
inline constexpr int HDF_LEFT = 0x0;
inline constexpr int HDF_RIGHT = 0x1;
inline constexpr int HDF_CENTER = 0x2;
inline constexpr int HDF_JUSTIFYMASK = 0x3;
inline constexpr int HDF_OWNERDRAW = 0x8000;
inline constexpr qwl::UINT HDN_ITEMCHANGING = static_cast<qwl::UINT>(-320);
inline constexpr qwl::UINT HDN_ITEMCHANGED = static_cast<qwl::UINT>(-321);
inline constexpr qwl::UINT HDN_ENDTRACK = static_cast<qwl::UINT>(-327);

struct HeaderItemLayout {
  qwl::CRect title;
  qwl::CRect mark;
  qwl::UINT align = 0;  // DT_LEFT, DT_CENTER or DT_RIGHT
};

// Title and mark rectangles of a header item for a mark markWidth wide; false for the alignment
// bits 3, which name no alignment.
bool LayoutHeaderItem(const qwl::CRect& rect, int format, int markWidth, HeaderItemLayout& out);

class CHeaderCtrlEx : public qwl::Control {
 public:
  enum ESortingMark { smNone = 0, smUp = 1, smDown = 2 };
  static constexpr wchar_t m_chUp = 0xE1;
  static constexpr wchar_t m_chDown = 0xE2;

  CHeaderCtrlEx();
  ~CHeaderCtrlEx() override;

  void SetSortingMark(int column, ESortingMark mark);
  void GetSortingMark(int& column, ESortingMark& mark) const;
  // A tap on a title: the same column flips its mark, another takes the mark; -1 clears it.
  void OnColumnClick(int column);

  // Draws a title with its mark in the painter's font (the mark in the symbol font).
  static bool DrawItemText(QPainter& dc, const qwl::CRect& rect, int format, const pellard::ustring& title,
                           ESortingMark mark);
  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;

  // Takes over the report view's header; list gets the header's notifications.
  bool AttachToView(QTreeView* view, qwl::Window* list);
  int GetItemCount() const;
  bool GetItemFormat(int item, int& format) const;
  bool SetItemFormat(int item, int format);
  // A column inserted at item (the formats of the later ones move along).
  void InsertItemFormat(int item, int format);
  pellard::ustring GetItemText(int item) const;
  // The width an owner-drawn item needs for its whole title as DrawItem draws it, edges and mark
  // included; 0 for an item the header lacks. A column sized to fit its header asks this.
  virtual int GetTextWidth(int item) const;

 protected:
  // What DrawItem takes off each side of an item before its title.
  static int TitleInset();

 private:
  qwl::SortMarks m_marks;
  std::vector<int> m_formats;
};

}  // namespace quilmet
