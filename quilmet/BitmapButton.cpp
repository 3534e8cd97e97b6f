#include "quilmet/BitmapButton.h"

#include <QPainter>

#include <qwl/screen.h>

namespace quilmet {

using qwl::CRect;

CRect ButtonContentRect(const CRect& item, qwl::UINT itemState, int focusOffset) {
  CRect r = item;
  r.DeflateRect(focusOffset + 1, focusOffset + 1);
  if (itemState & qwl::ODS_SELECTED) r.OffsetRect(1, 1);
  return r;
}

qwl::POINT PlaceButtonImage(const CRect& area, qwl::SIZE image, qwl::DWORD style) {
  const qwl::DWORD h = style & BS_CENTER, v = style & BS_VCENTER;
  const int x = h == BS_LEFT ? area.left : h == BS_RIGHT ? area.right - image.cx
                                                         : area.left + (area.Width() - image.cx) / 2;
  const int y = v == BS_TOP ? area.top : v == BS_BOTTOM ? area.bottom - image.cy
                                                        : area.top + (area.Height() - image.cy) / 2;
  return {x, y};
}

CBitmapButton::CBitmapButton() = default;
CBitmapButton::~CBitmapButton() = default;

void CBitmapButton::PreSubclassWindow() {
  qwl::Button::PreSubclassWindow();
  ModifyStyle(qwl::BS_TYPEMASK, qwl::BS_OWNERDRAW);
}

void CBitmapButton::Changed() {
  Invalidate(qwl::TRUE);
  UpdateWindow();
}

bool CBitmapButton::SetImage(const QImage& bitmap, qwl::COLORREF mask) {
  m_nImage = 0;
  m_imlImage = qwl::ImageList();
  if (bitmap.isNull()) return false;
  m_imlImage.Create(bitmap.width(), bitmap.height(), qwl::ILC_MASK, 1, 1);
  m_imlImage.Add(bitmap, mask);
  Changed();
  return true;
}

bool CBitmapButton::SetImage(qwl::HICON icon) {
  m_nImage = 0;
  m_imlImage = qwl::ImageList();
  if (!icon || icon->isNull() || icon->availableSizes().isEmpty()) return false;
  const QSize size = icon->availableSizes().front();
  m_imlImage.Create(size.width(), size.height(), qwl::ILC_MASK, 1, 1);
  m_imlImage.ReplaceIcon(-1, *icon);
  Changed();
  return true;
}

bool CBitmapButton::SetImage(const qwl::ImageList& list, int index) {
  m_nImage = index;
  m_imlImage = list;
  Changed();
  return true;
}

void CBitmapButton::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (!dis || !dis->hDC) return;
  QPainter& dc = *dis->hDC;
  const qwl::UINT state = dis->itemState;
  CRect r = dis->rcItem;
  qwl::UINT frame = qwl::DFCS_BUTTONPUSH;
  if (state & qwl::ODS_SELECTED) frame |= qwl::DFCS_PUSHED;
  if (state & qwl::ODS_DISABLED) frame |= qwl::DFCS_INACTIVE;
  qwl::DrawFrameControl(dc, r, qwl::DFC_BUTTON, frame);
  CRect focus = r;
  focus.DeflateRect(m_nFocusOffset, m_nFocusOffset);
  if (state & qwl::ODS_FOCUS) qwl::DrawFocusRect(dc, focus);
  const CRect content = ButtonContentRect(r, state, m_nFocusOffset);
  dc.save();
  CRect clip = r;
  clip.DeflateRect(m_nFocusOffset + 1, m_nFocusOffset + 1);
  dc.setClipRect(clip.toQRect(), Qt::IntersectClip);
  if (HasImage()) {
    DrawBitmap(dc, content, state);
  } else {
    DrawTextW(dc, content, state);
  }
  dc.restore();
}

void CBitmapButton::DrawBitmap(QPainter& dc, const CRect& rect, qwl::UINT state) {
  const qwl::POINT at = PlaceButtonImage(rect, m_imlImage.GetImageSize(), GetStyle());
  m_imlImage.DrawIndirect(dc, m_nImage, at, (state & qwl::ODS_DISABLED) ? qwl::ILD_BLEND50 : qwl::ILD_NORMAL,
                          qwl::GetSysColor(qwl::COLOR_BTNFACE));
}

void CBitmapButton::DrawTextW(QPainter& dc, const CRect& rect, qwl::UINT state) {
  const qwl::DWORD style = GetStyle();
  if (qwl::Window* parent = GetParent()) dc.setFont(parent->GetFont());
  const qwl::DWORD h = style & BS_CENTER, v = style & BS_VCENTER;
  qwl::UINT format = h == BS_LEFT ? qwl::DT_LEFT : h == BS_RIGHT ? qwl::DT_RIGHT : qwl::DT_CENTER;
  format |= qwl::DT_WORDBREAK;
  if (!(style & qwl::BS_MULTILINE)) format |= qwl::DT_SINGLELINE;
  const pellard::ustring text = GetWindowText();
  qwl::RECT measure{rect.left, rect.top, rect.right, rect.top + pellard::GetSystemMetrics(qwl::SM_CYFULLSCREEN)};
  qwl::DrawTextWin(dc, text, measure, format | qwl::DT_CALCRECT);
  const int e = measure.bottom - measure.top;
  CRect place = rect;
  if (v == BS_BOTTOM) {
    place.top = place.bottom - e;
  } else if (v != BS_TOP) {
    place.top += (rect.Height() - e) / 2;
  }
  if (state & qwl::ODS_DISABLED) {
    CRect shadow = place;
    shadow.OffsetRect(1, 1);
    dc.setPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_HIGHLIGHTTEXT)));
    qwl::DrawTextWin(dc, text, shadow, format);
    dc.setPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_GRAYTEXT)));
  } else {
    dc.setPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_WINDOWTEXT)));
  }
  qwl::DrawTextWin(dc, text, place, format);
}

}  // namespace quilmet
