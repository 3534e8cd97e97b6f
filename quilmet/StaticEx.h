// A static that shows one image followed by its text, wrapped beside the image, the two aligned as
// one block by the static's alignment style (left, centre, right; SS_CENTERIMAGE centres each of
// them vertically).
//
// The placement is a pure function (LayoutStaticEx), so it is tested with a fixed-width measure.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/static.h>

namespace quilmet {

struct StaticExLayout {
  qwl::CRect image;  // empty when there is no image
  qwl::CRect text;   // empty when there is no text
};

// The places of image and text in a client area of size client: imageSize is (0, 0) without an
// image; the text is measured with word wrapping in the width the image leaves and cut at the
// height.
StaticExLayout LayoutStaticEx(qwl::SIZE client, qwl::SIZE imageSize, std::wstring_view text, qwl::DWORD style,
                              const qwl::TextMeasure& measure);

class CStaticEx : public qwl::Static {
 public:
  // The image size; 0 for a side takes the system icon size.
  CStaticEx(int cx = 0, int cy = 0);
  explicit CStaticEx(qwl::SIZE size) : CStaticEx(size.cx, size.cy) {}

  // Replaces the image shown (the list never holds more than one).
  void SetImage(qwl::HICON icon);
  void SetImage(const QImage& bitmap, qwl::COLORREF mask);
  int GetImageCount() const { return m_imageList.GetImageCount(); }
  // The style the control had before it became owner-drawn; 0 before it was attached.
  qwl::DWORD GetAlignmentStyle() const { return m_dwStyle; }

  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  void DrawItemImpl(QPainter& dc);
  void DrawContent(QPainter& dc, const qwl::CRect& rect);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void ClearImages();
  qwl::ImageList m_imageList;
  qwl::DWORD m_dwStyle = 0;
};

}  // namespace quilmet
