// The owner-data report list of the small screen: the list view knows only the row count and
// every row is asked for, when it is painted or measured, from GetItem, which the owning class
// implements. Each cell is drawn from a row record (ITEM) of cells (SUBITEM) made of elements (a
// text STRING or an ICON), with an image of the small image list, an indent, and colours per cell
// and per row that fall back to the colours of the selection state. A message text (the default
// text) can replace the rows. CListCtrlExStd keeps its rows itself behind the classic interface.
//
// The rows asked for stay in a bounded cache (recently drawn or measured rows; SetItemCountEx
// empties it), so scrolling through any number of rows keeps memory flat. The placing rules are
// pure functions (LayoutCellElements, AlignCellContent, PseudoStringLength, MeasuredRowHeight).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "quilmet/HeaderCtrlEx.h"
#include "quilmet/ResizableWnd.h"

class QPainter;

namespace quilmet {

inline constexpr qwl::DWORD LVSICF_NOINVALIDATEALL = 0x1;
inline constexpr qwl::DWORD LVSICF_NOSCROLL = 0x2;

class CListCtrlEx2 : public CMFCBase<qwl::ListCtrl> {
 public:
  enum EState { esNormal = 0, esSelected = 1, esSelectedInactive = 2 };

  struct ELEMENT_DATA {
    pellard::ustring type;
    std::vector<std::uint8_t> data;
  };
  struct ELEMENT {
    virtual ~ELEMENT() = 0;
    virtual ELEMENT_DATA GetTypedData() const = 0;
  };
  struct STRING : ELEMENT {
    explicit STRING(pellard::ustring s) : text(std::move(s)) {}
    ELEMENT_DATA GetTypedData() const override;
    pellard::ustring text;
  };
  // Shows an icon it does not own: the creator keeps it alive while any cell shows it.
  struct ICON : ELEMENT {
    explicit ICON(qwl::HICON h) : icon(h) {}
    ELEMENT_DATA GetTypedData() const override;
    qwl::HICON icon;
  };
  using ELEMENT_PTR_ARRAY = std::vector<std::shared_ptr<ELEMENT>>;

  struct SUBITEM {
    qwl::COLORREF crBk = qwl::CLR_NONE;
    qwl::COLORREF crTextBk = qwl::CLR_NONE;
    qwl::COLORREF crText = qwl::CLR_NONE;
    int iImage = -1;
    unsigned nIndent = 0;  // in row heights
    ELEMENT_PTR_ARRAY elements;
    pellard::ustring strPseudoText;
    void Clear() { *this = SUBITEM(); }
  };
  struct ITEM {
    qwl::COLORREF crBk = qwl::CLR_NONE;
    qwl::COLORREF crTextBk = qwl::CLR_NONE;
    qwl::COLORREF crText = qwl::CLR_NONE;
    qwl::DWORD dwData = 0;
    std::vector<SUBITEM> subItems;
    void Clear() { *this = ITEM(); }
    SUBITEM& SetItem(unsigned char index, std::wstring_view text, std::optional<int> image = {},
                     std::optional<unsigned> indent = {});
    SUBITEM& SetItem(unsigned char index, const ELEMENT_PTR_ARRAY& elements, std::optional<int> image = {},
                     std::optional<unsigned> indent = {});
  };

  // Rows kept at most in the cache.
  static constexpr std::size_t kCacheLimit = 256;

  explicit CListCtrlEx2(bool ownerDrawHeader = true);
  ~CListCtrlEx2() override;

  CHeaderCtrlEx& GetHeaderCtrlEx() { return m_header; }
  int InsertColumn(int col, std::wstring_view heading, int format = qwl::LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  // A count other than 0 removes the default text; any count empties the row cache.
  qwl::BOOL SetItemCountEx(int count, qwl::DWORD flags = 0);
  virtual pellard::ustring GetDefaultText() const { return m_strDefaultText; }
  // A non-empty text replaces the rows (the count becomes 0).
  virtual void SetDefaultText(const pellard::ustring& text);

  qwl::COLORREF GetBkColor(EState s) const { return m_crBk[Slot(s)]; }
  void SetBkColor(EState s, qwl::COLORREF c) { m_crBk[Slot(s)] = c; }
  qwl::COLORREF GetTextBkColor(EState s) const { return m_crTextBk[Slot(s)]; }
  void SetTextBkColor(EState s, qwl::COLORREF c) { m_crTextBk[Slot(s)] = c; }
  qwl::COLORREF GetTextColor(EState s) const { return m_crText[Slot(s)]; }
  void SetTextColor(EState s, qwl::COLORREF c) { m_crText[Slot(s)] = c; }

  std::size_t CacheSize() const { return m_cache.size(); }
  int RowHeight() const;

  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;
  bool GetOwnerDataCell(int row, int col, qwl::ListCell& cell) const override;

  // Fills the record of the row; false: the row is not available. state is the drawing item state,
  // 0 when the list only measures.
  virtual bool GetItem(int row, unsigned state, ITEM& item) const = 0;
  // The texts of the record's cell joined by one blank (icons skipped); empty out of range.
  static pellard::ustring CellText(const ITEM& item, int col);

 protected:
  void PreSubclassWindow() override;
  void OnSetFocus(qwl::Window* other);
  void OnKillFocus(qwl::Window* other);
  // Draws (or, with measureOnly, measures) one cell's content; returns the width used.
  int DrawSubItem(QPainter& dc, const qwl::CRect& rect, qwl::UINT state, bool measureOnly, const ITEM& item,
                  int col, int indentUnit) const;
  unsigned GetPseudoStringLength(unsigned width) const;
  // The row's record changed: the cached one goes.
  void ForgetRow(int row) { m_cache.erase(row); }
  QWL_DECLARE_MESSAGE_MAP()

 private:
  static int Slot(EState s) { return (s == esSelected || s == esSelectedInactive) ? s : esNormal; }
  EState StateOf(qwl::UINT itemState) const;
  void Remember(int row, ITEM item) const;
  void PaintMessage(QPainter& dc, const QRect& client) const;

  CHeaderCtrlEx m_header;
  bool m_bOwnerDrawHeader;
  unsigned m_nPseudoSampleLength = 100;
  wchar_t m_chPseudo = L'.';
  mutable int m_nPseudoSampleWidth = 0;
  bool m_bFocused = false;
  qwl::COLORREF m_crBk[3] = {qwl::CLR_NONE, qwl::CLR_NONE, qwl::CLR_NONE};
  qwl::COLORREF m_crTextBk[3] = {qwl::CLR_NONE, qwl::CLR_NONE, qwl::CLR_NONE};
  qwl::COLORREF m_crText[3] = {qwl::CLR_NONE, qwl::CLR_NONE, qwl::CLR_NONE};
  int m_nMargin = 0;
  std::vector<int> m_formats;
  mutable std::map<int, ITEM> m_cache;
  pellard::ustring m_strDefaultText;
};

// --- the placing rules ---------------------------------------------------------------------------

// One element of a cell as placed: its index in the cell (-1 for the cell's image) and its box.
struct PlacedElement {
  int element;
  qwl::CRect box;
};
struct CellLayout {
  std::vector<PlacedElement> placed;
  int width = 0;  // from the rectangle's left edge to the end of the last element
};
// Places the cell's image (imageSize (0, 0): no image list) and elements left to right from the
// indent; an icon that does not fit is skipped and the next element tried; texts are cut at the
// right edge.
CellLayout LayoutCellElements(const CListCtrlEx2::SUBITEM& cell, const qwl::CRect& rect, int indentUnit,
                              qwl::SIZE imageSize, const qwl::TextMeasure& measure);
// The content rectangle of a cell whose content is `width` wide, by the column format.
qwl::CRect AlignCellContent(const qwl::CRect& content, int width, int format);
// The number of pseudo characters whose width approximates `width`: ceil(sampleLength * width /
// sampleWidth).
unsigned PseudoStringLength(unsigned width, unsigned sampleLength, int sampleWidth);
// The row height: the current one, or ceil(1.2 x the height of "|") when that is larger.
int MeasuredRowHeight(int current, int barHeight);

class CListCtrlExStd : public CListCtrlEx2 {
 public:
  explicit CListCtrlExStd(bool ownerDrawHeader = true);
  ~CListCtrlExStd() override;

  // The index is clamped to 0 .. count; returns the index used.
  int InsertItem(int index, std::wstring_view text, int image = -1, unsigned indent = 0, qwl::DWORD data = 0);
  int InsertItem(int index, const ELEMENT_PTR_ARRAY& elements, int image = -1, unsigned indent = 0,
                 qwl::DWORD data = 0);
  SUBITEM* SetItemText(int row, int col, std::wstring_view text, std::optional<int> image = {});
  SUBITEM* SetItemText(int row, int col, const ELEMENT_PTR_ARRAY& elements, std::optional<int> image = {});
  // The cell's texts joined by one blank (icons skipped); empty out of range.
  pellard::ustring GetItemText(int row, int col) const;
  // All bits set for a row out of range.
  qwl::DWORD GetItemData(int row) const;
  qwl::BOOL SetItemData(int row, qwl::DWORD data);
  qwl::BOOL DeleteAllItems();
  bool CopyToClipboard(bool selectedOnly, bool withHeader);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }

 private:
  bool GetItem(int row, unsigned state, ITEM& item) const override;
  int Insert(int index, ITEM item);
  void InvalidateCell(int row, int col);
  std::vector<ITEM> m_items;
};

}  // namespace quilmet
