// quilmet::CCustomMenu: pop-up menus drawn by the library, in its GUI font, with check and radio
// marks and sub-menu arrows of a size that suits the touch screen, and texts the caller may
// replace.
//
// Attach converts a menu tree in place: every item but the separators becomes owner-drawn
// (MFT_OWNERDRAW, item data = its command id; a pop-up item's id and data are its sub-menu's
// handle), its text is kept in the object's text map, and each sub-menu gets a menu object of its
// own. A text may hold a tab: the part before it is the label, drawn after the mark column; the
// part after it (a key name) is drawn right-aligned. The menu objects measure and draw their own
// items; the window that tracks the pop-up passes WM_MEASUREITEM on (the window bases do), and the
// window layer paints each item through DrawItem.
//
// Sizes: the mark column is the small-icon width (SM_CXSMICON) plus the width of " "; an item is
// the mark column plus the widths of "label_" and "key_" wide and 10/8 of the text height high;
// a pop-up item adds the arrow's width. The check and arrow pictures are the application style's
// own check-mark and right-arrow primitives, drawn once on first use.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/menu.h>

#include <pellard/ustring.h>

#include <map>
#include <memory>
#include <vector>

namespace quilmet {

class CCustomMenu : public qwl::MenuOwnerDraw {
 public:
  enum EMark { mkNone = 0, mkRadio = 1, mkCheck = 2 };

  // One picture of the platform's, as a one-image list: 32760 the check mark, 32739 the
  // sub-menu arrow (drawn by the style); other ids load nothing.
  class COEMBitmapImageList : public qwl::ImageList {
   public:
    static constexpr unsigned kCheck = 32760;
    static constexpr unsigned kMenuArrow = 32739;
    COEMBitmapImageList(unsigned oemId, qwl::COLORREF mask);
    // Makes the picture again (dropping the old one); true when it got index 0.
    bool Load(unsigned oemId, qwl::COLORREF mask);
    bool IsLoaded() const { return m_loaded; }
    // The image's size; false when there is none.
    bool GetSize(qwl::SIZE& size) const;
    using qwl::ImageList::Draw;
    void Draw(QPainter& painter, qwl::POINT pt) const;

   private:
    bool m_loaded = false;
  };

  CCustomMenu() = default;
  ~CCustomMenu() override;
  CCustomMenu(const CCustomMenu&) = delete;
  CCustomMenu& operator=(const CCustomMenu&) = delete;

  // Detaches the menu held before (without destroying it) and forgets its texts, then attaches
  // and converts menu. False for a null menu.
  qwl::BOOL Attach(qwl::HMENU menu);
  // Lets the menu go; it is not destroyed. Returns it.
  qwl::HMENU Detach();
  qwl::HMENU GetSafeHmenu() const { return m_hMenu; }
  qwl::HMENU GetSubMenu(int pos) const { return m_hMenu ? m_hMenu->GetSubMenu(pos) : nullptr; }
  // The text of an item the caller appended itself (MF_OWNERDRAW, the id as item data).
  void OverrideItemString(qwl::UINT id, std::wstring_view text);
  // The stored text of an item (empty when none), for the owner's use.
  pellard::ustring GetItemString(qwl::UINT id) const;

  void MeasureItem(qwl::MEASUREITEMSTRUCT* mis) override;
  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;

  // The shared pictures, made on first use (they need the running application's style).
  static const COEMBitmapImageList& CheckBitmap();
  static const COEMBitmapImageList& MenuArrowBitmap();

  // The size of an item text in the menus' font, as MeasureItem gives it (pure function of the
  // font's metrics).
  static qwl::SIZE GetTextExtent(const qwl::TextMeasure& measure, std::wstring_view text);

 private:
  static void DrawTextW(QPainter& painter, std::wstring_view text, const qwl::RECT& rect, EMark mark);
  // The item of this menu whose id is id (pop-up items included).
  const qwl::MenuModel::Item* FindItem(qwl::UINT id) const;
  void Release();

  qwl::HMENU m_hMenu = nullptr;
  std::shared_ptr<qwl::MenuModel> m_keep;  // holds the menu while attached, when it is shared
  std::vector<std::shared_ptr<CCustomMenu>> m_children;
  std::map<qwl::UINT, pellard::ustring> m_texts;
};

}  // namespace quilmet
