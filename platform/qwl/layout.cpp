/*
 * Lays out a window's children from a recorded starting state, not from their last position, so
 * rounding errors don't build up over many resizes. Initialize must run first: it stores the
 * initial sizes and the children's rectangles, either in their rules or in m_bases.
 * OnResizeClientArea then turns the change of size into target rectangles through Apply and moves
 * only the children whose place differs. In full-screen mode OnWindowProc resizes the window
 * itself to the screen.
 */
#include "qwl/layout.h"

#include "qwl/screen.h"

namespace qwl::layout {

// Works on edges, not on widths. With dx = 3, moveX = 0.5 and growX = 0.5 the left edge moves by 2
// (1.5 rounded) and the right edge by 3; a left neighbour with growX = 0.5 also ends 2 further
// right, so no gap opens. Shrinking stops at an empty rectangle, never an inverted one.
CRect Apply(const CRect& r, const Fractions& f, int dx, int dy) {
  CRect out;
  out.left = r.left + RoundHalfAway(f.moveX * dx);
  out.top = r.top + RoundHalfAway(f.moveY * dy);
  out.right = r.right + RoundHalfAway((f.moveX + f.growX) * dx);
  out.bottom = r.bottom + RoundHalfAway((f.moveY + f.growY) * dy);
  if (out.right < out.left) out.right = out.left;
  if (out.bottom < out.top) out.bottom = out.top;
  return out;
}

}  // namespace qwl::layout

namespace pellard {

qwl::Window* CResizableWnd::Wnd() const {
  return qwl::Window::FromHandle(m_hwnd);
}

bool CResizableWnd::AddControl(int id, double moveX, double moveY, double growX, double growY) {
  CControlInfo info(id, moveX, moveY, growX, growY);
  // A control registered again keeps the rectangle recorded first: a layout may have moved it
  // since, so its present place is no longer the initial one.
  auto it = m_rules.find(id);
  if (it != m_rules.end() && it->second.HasInitialRect()) {
    const CControlInfo& old = it->second;
    info.SetWindowProperties(old.GetInitialRect(), old.GetClassName(), old.GetBuddyId(), old.GetWindow());
  }
  m_rules[id] = info;
  return true;
}

bool CResizableWnd::GetControlInfo(unsigned id, CControlInfo& info) const {
  auto it = m_rules.find(static_cast<int>(id));
  if (it == m_rules.end()) return false;
  info = it->second;
  return true;
}

// Replaces the whole record, initial rectangle included. OnResizeClientArea ignores the fractions
// of a nonzero id that has no such rectangle, so start from a record read with GetControlInfo.
bool CResizableWnd::SetControlInfo(unsigned id, const CControlInfo& info) {
  m_rules[static_cast<int>(id)] = info;
  return true;
}

bool CResizableWnd::Initialize(CCaptionCtrl::EMode mode, int captionHeight, int customisation, qwl::HWND) {
  qwl::Window* w = Wnd();
  if (!w || !w->GetWidget()) return false;
  m_customisation = customisation;
  m_offsetY = mode == CCaptionCtrl::CM_NONE ? 0 : captionHeight;
  const QSize size = w->GetWidget()->size();
  m_initialWindow = {size.width(), size.height()};
  // A size given earlier through SetInitialClientSize wins over the measured one.
  if (!m_clientSet) m_initialClient = {size.width(), size.height()};
  m_bases.clear();
  for (qwl::Window* c : w->GetChildren()) {
    QWidget* cw = c->GetWidget();
    if (!cw || cw->property("qwl_nonclient").toBool()) continue;
    // Taken as the place without the caption; OnResizeClientArea adds m_offsetY itself.
    const qwl::CRect r = qwl::CRect::fromQRect(c->GetPlacedWidget()->geometry());
    auto rule = m_rules.find(c->GetDlgCtrlID());
    if (c->GetDlgCtrlID() != 0 && rule != m_rules.end()) {
      if (!rule->second.HasInitialRect()) {
        rule->second.SetWindowProperties(r, qwl::FromQ(QString::fromLatin1(cw->metaObject()->className())), 0,
                                         c->m_hWnd);
      }
    } else {
      m_bases[c->m_hWnd] = r;
    }
  }
  m_lastDx = m_lastDy = 0;
  m_registered = true;
  return true;
}

void CResizableWnd::CoverScreen() {
  qwl::Window* w = Wnd();
  // Only a top-level window has its geometry in screen coordinates; a child page is left alone.
  if (!w || !w->GetWidget() || !w->GetWidget()->isWindow()) return;
  const qwl::SIZE s = qwl::ScreenService::Get()->ScreenSize();
  w->GetWidget()->setGeometry(0, 0, s.cx, s.cy);
}

void CResizableWnd::SetupFullScreenMode(bool fullScreen, bool apply) {
  m_fullScreen = fullScreen;
  if (fullScreen && apply) CoverScreen();
}

bool CResizableWnd::OnResizeClientArea(int cx, int cy, bool repaint, bool) {
  qwl::Window* w = Wnd();
  if (!m_registered || !w || !w->GetWidget()) return false;
  if (cx == -1 && cy == -1) {
    cx = w->GetWidget()->width();
    cy = w->GetWidget()->height();
  }
  const int dx = cx - m_initialClient.cx;
  // With an initial height of 200, a caption of 48 and cy = 300, dy is 52. A control with moveY =
  // 1 and top 150 lands at 150 + 52 + 48 = 250, still 50 above the bottom.
  const int dy = (cy - m_offsetY) - m_initialClient.cy;
  for (qwl::Window* c : w->GetChildren()) {
    QWidget* cw = c->GetWidget();
    if (!cw || cw->property("qwl_nonclient").toBool()) continue;
    const int id = c->GetDlgCtrlID();
    auto rule = m_rules.find(id);
    qwl::CRect base;
    const CControlInfo* info = nullptr;
    if (id != 0 && rule != m_rules.end() && rule->second.HasInitialRect()) {
      info = &rule->second;
      base = info->GetInitialRect();
    } else {
      if (id == 0 && rule != m_rules.end()) info = &rule->second;
      auto b = m_bases.find(c->m_hWnd);
      if (b == m_bases.end()) {
        // A child that came later (a page made on first activation): where it would have been
        // at the initial size, by undoing the last layout.
        qwl::CRect now = qwl::CRect::fromQRect(c->GetPlacedWidget()->geometry());
        // Subtracts exactly what Apply would have added: a left edge found at 300 with moveX = 1
        // and m_lastDx = 40 gives the base 260.
        now.OffsetRect(0, -m_offsetY);
        if (info) {
          const qwl::layout::Fractions& f = info->GetFractions();
          now.left -= qwl::RoundHalfAway(f.moveX * m_lastDx);
          now.top -= qwl::RoundHalfAway(f.moveY * m_lastDy);
          now.right -= qwl::RoundHalfAway((f.moveX + f.growX) * m_lastDx);
          now.bottom -= qwl::RoundHalfAway((f.moveY + f.growY) * m_lastDy);
        }
        b = m_bases.emplace(c->m_hWnd, now).first;
      }
      base = b->second;
    }
    qwl::CRect target = info ? qwl::layout::Apply(base, info->GetFractions(), dx, dy) : base;
    target.OffsetRect(0, m_offsetY);
    if (qwl::CRect::fromQRect(c->GetPlacedWidget()->geometry()) != target)
      c->MoveWindow(target, repaint ? qwl::TRUE : qwl::FALSE);
  }
  // Stored after the loop, because children first met inside it are undone with the previous
  // layout's change.
  m_lastDx = dx;
  m_lastDy = dy;
  return true;
}

bool CResizableWnd::OnWindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM) {
  if (!m_fullScreen) return false;
  if (msg == qwl::WM_SETTINGCHANGE || (msg == qwl::WM_ACTIVATE && qwl::LOWORD(wParam) != qwl::WA_INACTIVE)) {
    CoverScreen();
  }
  return false;
}

}  // namespace pellard
