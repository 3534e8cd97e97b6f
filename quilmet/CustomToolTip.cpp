/*
 * Shows a derived class's content in a focus-less pop-up that finds its own size. Create only
 * makes a window of 1 by 1 pixel; the first paint asks DrawContent for the picture and its size,
 * and then resizes and places the window. From then on a timer posts WM_TOOLTIP_UPDATE, whose
 * handler moves the pop-up when the parent has moved. Both paths get their position from
 * RecalcPoint, which gives none once the parent window is gone.
 */
#include "quilmet/CustomToolTip.h"

#include <QPainter>

#include <qwl/dialogtemplate.h>
#include <qwl/draw.h>
#include <qwl/screen.h>

namespace quilmet {

using qwl::CRect;

namespace {
// One axis of the placement: centred (the offset added), at the far edge less the offset, or at
// the near edge plus it.
int PlaceOnAxis(int nearEdge, int farEdge, int size, int offset, bool centre, bool far) {
  // Centring wins over the far edge when both flags are set. For edges 100 and 300, size 50 and
  // offset 10, the results are 10 + 200 - 25 = 185 centred, 300 - 50 - 10 = 240 at the far edge
  // and 110 at the near one.
  if (centre) return offset + (nearEdge + farEdge) / 2 - size / 2;
  if (far) return farEdge - size - offset;
  return nearEdge + offset;
}
}  // namespace

qwl::POINT PlaceToolTip(const CRect& r, qwl::SIZE size, qwl::SIZE offset, qwl::UINT flags, const CRect& screen) {
  int x = PlaceOnAxis(r.left, r.right, size.cx, offset.cx, flags & kToolTipCentreX, flags & kToolTipRight);
  int y = PlaceOnAxis(r.top, r.bottom, size.cy, offset.cy, flags & kToolTipCentreY, flags & kToolTipBottom);
  // On the screen: the far edges first, so that the top-left corner wins when it is too large.
  if (x + size.cx > screen.right) x = screen.right - size.cx;
  if (y + size.cy > screen.bottom) y = screen.bottom - size.cy;
  if (x < screen.left) x = screen.left;
  if (y < screen.top) y = screen.top;
  return {x, y};
}

// A left press closes the pop-up. The other mouse messages listed go to a handler that does
// nothing, which keeps them from default handling.
QWL_BEGIN_MESSAGE_MAP(CCustomToolTip, qwl::Static)
m.Message(qwl::WM_DESTROY, &CCustomToolTip::OnDestroy);
m.OnTimer(&CCustomToolTip::OnTimer);
m.Message(qwl::WM_PAINT, &CCustomToolTip::OnPaint);
m.Message(WM_TOOLTIP_UPDATE, &CCustomToolTip::OnUpdate);
m.OnMouse(qwl::WM_LBUTTONDOWN, &CCustomToolTip::OnTap);
m.OnMouse(qwl::WM_LBUTTONUP, &CCustomToolTip::OnMouse);
m.OnMouse(qwl::WM_LBUTTONDBLCLK, &CCustomToolTip::OnMouse);
m.OnMouse(qwl::WM_RBUTTONDOWN, &CCustomToolTip::OnMouse);
m.OnMouse(qwl::WM_RBUTTONUP, &CCustomToolTip::OnMouse);
m.OnMouse(qwl::WM_MOUSEMOVE, &CCustomToolTip::OnMouse);
QWL_END_MESSAGE_MAP()

CCustomToolTip::CCustomToolTip() = default;

CCustomToolTip::~CCustomToolTip() {
  DestroyWindow();
}

qwl::BOOL CCustomToolTip::Create(qwl::Window* parent, const qwl::SIZE& offset, qwl::DWORD timeoutMs, qwl::UINT flags) {
  m_sizeOffset = offset;
  m_nFlags = flags;
  m_pParent = parent;
  // The handle is kept beside the pointer so that RecalcPoint can tell when the parent's window
  // was destroyed or replaced.
  m_parentHandle = parent ? parent->m_hWnd : nullptr;
  if (parent) parent->GetWindowRect(&m_rcParent);
  // Closing the earlier pop-up also stops its timers and resets their ids through OnDestroy.
  DestroyWindow();
  qwl::Window* focus = qwl::Window::GetFocus();

  const qwl::ControlTemplate t =
      qwl::tmpl::Control(L"", 0, L"STATIC", qwl::WS_POPUP | qwl::WS_VISIBLE | qwl::SS_NOTIFY, 0, 0, 1, 1);
  QWidget* w = qwl::CreateStandardControlWidget(t, nullptr);
  if (!w) return qwl::FALSE;
  // A tool window that never activates and never takes the focus.
  w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setFocusPolicy(Qt::NoFocus);
  w->setGeometry(0, 0, 1, 1);
  // Until Attach succeeds the widget belongs to this function, so it is deleted here on failure.
  if (!Attach(w, 0, t.style)) {
    delete w;
    return qwl::FALSE;
  }
  SetOwner(parent);
  w->show();
  // With a time-out of 0 the id stays 0, which OnTimer and OnDestroy read as no timer.
  if (timeoutMs != 0) m_nTimeoutTimer = SetTimer(kTimeoutTimer, timeoutMs);
  m_nUpdateTimer = SetTimer(kUpdateTimer, 100);
  // Showing the window may still have moved the focus; it is handed back to the window that had
  // it.
  if (focus && focus->IsWindow() && qwl::Window::GetFocus() != focus) focus->SetFocus();
  return qwl::TRUE;
}

bool CCustomToolTip::IsAlive() const {
  return m_hWnd && qwl::Window::IsWindow(m_hWnd);
}

qwl::BOOL CCustomToolTip::DestroyWindow() {
  if (!IsAlive()) return qwl::FALSE;
  return qwl::Static::DestroyWindow();
}

bool CCustomToolTip::RecalcPoint(qwl::Window* parent, const qwl::SIZE& size, qwl::POINT& point) {
  // The stored handle is tested before the parent object is read.
  if (!parent || !qwl::Window::IsWindow(m_parentHandle) || parent->m_hWnd != m_parentHandle) return false;
  CRect r;
  parent->GetClientRect(&r);
  parent->ClientToScreen(&r);
  const CRect screen(0, 0, pellard::GetSystemMetrics(qwl::SM_CXSCREEN), pellard::GetSystemMetrics(qwl::SM_CYSCREEN));
  point = PlaceToolTip(r, size, m_sizeOffset, m_nFlags, screen);
  return true;
}

void CCustomToolTip::OnPaint() {
  qwl::CPaintDC paint(this);
  if (!paint.IsValid()) return;
  QPainter& dc = paint.painter();
  const int cx = pellard::GetSystemMetrics(qwl::SM_CXFULLSCREEN), cy = pellard::GetSystemMetrics(qwl::SM_CYFULLSCREEN);
  // The content's size is unknown until it has been drawn, so it goes into a buffer as large as
  // the full-screen area first.
  QPixmap buffer(std::max(1, cx), std::max(1, cy));
  qwl::SIZE content{0, 0};
  bool drawn = false;
  if (!buffer.isNull()) {
    const QColor back = qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_INFOBK));
    buffer.fill(back);
    QPainter mem(&buffer);
    mem.setFont(GetFont());
    mem.setPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_INFOTEXT)));
    drawn = DrawContent(mem, content);
  }
  if (!drawn) {
    // Nothing new to show: the pop-up keeps its size and its last look.
    if (!m_lastLook.isNull()) dc.drawPixmap(0, 0, m_lastLook);
    return;
  }
  // Content of 100 by 20 needs a window of 110 by 30 with the margin of 5 on each side.
  const qwl::SIZE wanted{content.cx + 2 * kMargin, content.cy + 2 * kMargin};
  CRect now;
  GetWindowRect(&now);
  // The window is moved only when the size changes; moving it on each paint would ask for a
  // further paint every time.
  if (now.Width() != wanted.cx || now.Height() != wanted.cy) {
    qwl::POINT at;
    if (RecalcPoint(m_pParent, wanted, at)) MoveWindow(at.x, at.y, wanted.cx, wanted.cy, qwl::TRUE);
  }
  // Read after the move, so that the frame fits the size the window really has now.
  CRect client;
  GetClientRect(&client);
  QPixmap look(std::max(1, client.Width()), std::max(1, client.Height()));
  {
    QPainter p(&look);
    p.fillRect(look.rect(), qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_INFOBK)));
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    // One less in each direction, because Qt draws the right and bottom lines of an outline one
    // pixel beyond the rectangle.
    p.drawRect(QRect(0, 0, client.Width() - 1, client.Height() - 1));
    p.drawPixmap(kMargin, kMargin, buffer, 0, 0, content.cx, content.cy);
  }
  m_lastLook = look;
  dc.drawPixmap(0, 0, look);
}

void CCustomToolTip::OnTimer(std::uintptr_t id) {
  if (m_nTimeoutTimer && id == m_nTimeoutTimer) {
    DestroyWindow();
  } else if (m_nUpdateTimer && id == m_nUpdateTimer) {
    // Posted, so the move happens as a message of its own after the timer handler has returned.
    PostMessage(WM_TOOLTIP_UPDATE, 0, 0);
  } else {
    Default();
  }
}

qwl::LRESULT CCustomToolTip::OnUpdate(qwl::WPARAM, qwl::LPARAM) {
  CRect r;
  GetWindowRect(&r);
  if (r.Width() <= 1) return 0;  // not painted yet
  qwl::POINT at;
  // Moves only on a real change, which spares a repaint every 100 ms while the parent rests.
  if (RecalcPoint(m_pParent, r.Size(), at) && (at.x != r.left || at.y != r.top))
    MoveWindow(at.x, at.y, r.Width(), r.Height(), qwl::TRUE);
  return 0;
}

void CCustomToolTip::OnDestroy() {
  if (m_nTimeoutTimer) KillTimer(m_nTimeoutTimer);
  if (m_nUpdateTimer) KillTimer(m_nUpdateTimer);
  // Cleared ids keep a timer message that arrives late from matching in OnTimer, and let Create
  // start afresh.
  m_nTimeoutTimer = 0;
  m_nUpdateTimer = 0;
  m_lastLook = QPixmap();
  Default();
}

qwl::BOOL CCustomToolTip::PreTranslateMessage(qwl::MSG* msg) {
  // Mouse messages in this range are consumed before they are dispatched; a left press closes the
  // pop-up on the way.
  if (msg && msg->message >= qwl::WM_MOUSEMOVE && msg->message <= 0x20D) {
    if (msg->message == qwl::WM_LBUTTONDOWN) DestroyWindow();
    return qwl::TRUE;
  }
  return qwl::Static::PreTranslateMessage(msg);
}

void CCustomToolTip::OnMouse(qwl::UINT, qwl::CPoint) {
  // Taken: the content under the pop-up does not see it.
}

void CCustomToolTip::OnTap(qwl::UINT, qwl::CPoint) {
  DestroyWindow();
}

}  // namespace quilmet
