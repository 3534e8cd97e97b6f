// An owner-drawn push button that shows an image (a bitmap with a mask colour, an icon, or an entry
// of an image list) or, without one, its text, placed by the button's alignment styles; a disabled
// button draws its image blended with the button face, a pressed one one pixel right and down.
//
// Where the content goes is a pure function (ButtonContentRect, PlaceButtonImage).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/button.h>
#include <qwl/draw.h>

namespace quilmet {

// The button's alignment styles.
inline constexpr qwl::DWORD BS_LEFT = 0x100;
inline constexpr qwl::DWORD BS_RIGHT = 0x200;
inline constexpr qwl::DWORD BS_CENTER = 0x300;
inline constexpr qwl::DWORD BS_TOP = 0x400;
inline constexpr qwl::DWORD BS_BOTTOM = 0x800;
inline constexpr qwl::DWORD BS_VCENTER = 0xC00;

// The area the content is drawn in: inside the focus inset and one pixel more, moved one pixel
// right and down while the button is pressed (ODS_SELECTED).
qwl::CRect ButtonContentRect(const qwl::CRect& item, qwl::UINT itemState, int focusOffset);
// The top-left corner of an image of the given size in the area, by the alignment styles.
qwl::POINT PlaceButtonImage(const qwl::CRect& area, qwl::SIZE image, qwl::DWORD style);

class CBitmapButton : public qwl::Button {
 public:
  static constexpr int m_nFocusOffset = 3;

  CBitmapButton();
  ~CBitmapButton() override;

  bool SetImage(const QImage& bitmap, qwl::COLORREF mask);
  bool SetImage(qwl::HICON icon);
  bool SetImage(const qwl::ImageList& list, int index);
  bool HasImage() const { return m_imlImage.IsCreated() && m_imlImage.GetImageCount() > 0; }

  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;

 protected:
  void PreSubclassWindow() override;

 private:
  void DrawBitmap(QPainter& dc, const qwl::CRect& rect, qwl::UINT state);
  void DrawTextW(QPainter& dc, const qwl::CRect& rect, qwl::UINT state);
  void Changed();
  qwl::ImageList m_imlImage;
  int m_nImage = 0;
};

}  // namespace quilmet
