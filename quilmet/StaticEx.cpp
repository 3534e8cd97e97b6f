/*
 * Both drawing entry points lead to one routine, which composes the block in a buffer and copies
 * it to the target. The placement is computed from the client size, the image size, the window
 * text and the style saved on attachment, relative to a zero origin. The image list holds at most
 * one image, so index 0 is the current one, and its size is fixed at construction.
 */
#include "quilmet/StaticEx.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include <qwl/screen.h>

namespace quilmet {

using qwl::CRect;
using qwl::DWORD;

// Example: client 200 x 50, image 32 x 32, text measuring 68 x 16. Centred, the image starts at
// (200 - 32 - 68) / 2 = 50 and the text at 82, so the block covers 50 to 150; right-aligned they
// start at 100 and 132. With SS_CENTERIMAGE the tops are 9 and 17.
StaticExLayout LayoutStaticEx(qwl::SIZE client, qwl::SIZE imageSize, std::wstring_view text, DWORD style,
                              const qwl::TextMeasure& measure) {
  const int w = client.cx, h = client.cy, iw = imageSize.cx, ih = imageSize.cy;
  int tw = 0, th = 0;
  if (!text.empty()) {
    const qwl::DrawTextLayout m =
        qwl::LayoutDrawText(text, CRect(0, 0, w - iw, h), qwl::DT_CALCRECT | qwl::DT_WORDBREAK, measure);
    // A single word wider than the space left could measure wider than it, so the width is capped
    // as well.
    tw = std::min(m.bounds.Width(), w - iw);
    th = std::min(m.bounds.Height(), h);
  }
  const DWORD type = style & qwl::SS_TYPEMASK;
  // Any other type is laid out as left-aligned.
  const bool right = type == qwl::SS_RIGHT, centre = type == qwl::SS_CENTER;
  const bool vcentre = style & qwl::SS_CENTERIMAGE;
  StaticExLayout out;
  if (iw > 0 || ih > 0) {
    const int x = right ? w - iw - tw : centre ? (w - iw - tw) / 2 : 0;
    const int y = vcentre ? (h - ih) / 2 : 0;
    out.image = CRect(x, y, x + iw, y + ih);
  }
  if (!text.empty()) {
    const int x = right ? w - tw : centre ? iw + (w - iw - tw) / 2 : iw;
    const int y = vcentre ? (h - th) / 2 : 0;
    out.text = CRect(x, y, x + tw, y + th);
  }
  return out;
}

QWL_BEGIN_MESSAGE_MAP(CStaticEx, qwl::Static)
m.Message(qwl::WM_PAINT, &CStaticEx::OnPaint);
QWL_END_MESSAGE_MAP()

CStaticEx::CStaticEx(int cx, int cy) {
  if (cx == 0) cx = pellard::GetSystemMetrics(qwl::SM_CXICON);
  if (cy == 0) cy = pellard::GetSystemMetrics(qwl::SM_CYICON);
  m_imageList.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 1);
}

void CStaticEx::PreSubclassWindow() {
  qwl::Static::PreSubclassWindow();
  // Read before the next line overwrites the type bits, which would lose the alignment.
  m_dwStyle = GetStyle();
  ModifyStyle(qwl::SS_TYPEMASK, qwl::SS_OWNERDRAW);
}

void CStaticEx::ClearImages() {
  while (m_imageList.GetImageCount() > 0 && m_imageList.Remove(0)) {
  }
}

void CStaticEx::SetImage(qwl::HICON icon) {
  // Emptying first keeps the new image at index 0; a null icon thus just removes the image.
  ClearImages();
  if (icon) m_imageList.Add(*icon);
  Invalidate(qwl::TRUE);
}

void CStaticEx::SetImage(const QImage& bitmap, qwl::COLORREF mask) {
  ClearImages();
  m_imageList.Add(bitmap, mask);
  Invalidate(qwl::TRUE);
}

void CStaticEx::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (dis && dis->hDC) DrawItemImpl(*dis->hDC);
}

void CStaticEx::OnPaint() {
  qwl::CPaintDC dc(this);
  if (dc.IsValid()) DrawItemImpl(dc.painter());
}

void CStaticEx::DrawItemImpl(QPainter& dc) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  // Composed off-screen and copied in one step, so a repaint never shows a half-drawn block.
  QPixmap buffer(client.Width(), client.Height());
  if (buffer.isNull()) return;
  QPainter mem(&buffer);
  mem.setFont(GetFont());
  // DrawContent takes its fill colour from this background and measures the text with this font,
  // so both must be set before the call.
  mem.setBackground(qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  mem.setPen(GetWidget() ? GetWidget()->palette().color(QPalette::WindowText) : QColor(Qt::black));
  DrawContent(mem, client);
  // The painter must finish with the buffer before the buffer is drawn.
  mem.end();
  dc.drawPixmap(client.left, client.top, buffer);
}

void CStaticEx::DrawContent(QPainter& dc, const CRect& rect) {
  // Covers the whole buffer, whose pixels start out undefined.
  dc.fillRect(rect.toQRect(), dc.background().color());
  const pellard::ustring text = GetWindowText();
  const qwl::SIZE image = m_imageList.GetImageCount() > 0 ? m_imageList.GetImageSize() : qwl::SIZE{0, 0};
  const StaticExLayout l = LayoutStaticEx(rect.Size(), image, text, m_dwStyle, qwl::MeasureOf(dc.font()));
  if (m_imageList.GetImageCount() > 0)
    m_imageList.Draw(dc, 0, {rect.left + l.image.left, rect.top + l.image.top}, qwl::ILD_TRANSPARENT);
  if (!text.empty()) {
    qwl::RECT r = l.text;
    // The layout starts at (0, 0); this moves it to where rect lies.
    r.left += rect.left, r.right += rect.left, r.top += rect.top, r.bottom += rect.top;
    dc.setBackgroundMode(Qt::TransparentMode);
    // The same word wrapping and font as in the measurement, so the lines break where the layout
    // expected.
    qwl::DrawTextWin(dc, text, r, qwl::DT_WORDBREAK);
  }
}

}  // namespace quilmet
