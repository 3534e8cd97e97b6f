/*
 * Puts a self-painted window into the status bar of a QMainWindow and divides it into parts.
 * SetParts defines the parts by their right edges and must come before SetText, which rejects an
 * index outside them. Both invalidate the window, and OnPaint then draws each part in the
 * rectangle GetRect works out from the current client size.
 */
#include "qwl/statusbar.h"

#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>

#include "qwl/draw.h"
#include "qwl/frame.h"

namespace qwl {

QWL_BEGIN_MESSAGE_MAP(StatusBar, Window)
m.Message(WM_PAINT, &StatusBar::OnPaint);
QWL_END_MESSAGE_MAP()

StatusBar::StatusBar() = default;
StatusBar::~StatusBar() {
  DestroyWindow();
}

BOOL StatusBar::Create(FrameWindow* frame, DWORD style, UINT id) {
  QMainWindow* main = frame ? frame->mainWindow() : nullptr;
  // Refuses a second Create on the same object as well as a frame without a main window.
  if (m_hWnd || !main) return FALSE;
  QStatusBar* holder = main->statusBar();
  holder->setSizeGripEnabled(false);
  holder->setContentsMargins(0, 0, 0, 0);
  holder->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
  auto* w = new WindowWidget(holder);
  // The stretch of 1 lets the window take the full width of the holder.
  holder->addWidget(w, 1);
  Attach(w, static_cast<int>(id), style);
  if (style & WS_VISIBLE) w->show();
  return TRUE;
}

// Parts that remain keep their text and type; added ones start out empty, and surplus ones are
// dropped.
BOOL StatusBar::SetParts(const std::vector<int>& rightEdges) {
  m_parts.resize(rightEdges.size());
  for (std::size_t i = 0; i < rightEdges.size(); ++i) m_parts[i].right = rightEdges[i];
  Invalidate();
  return TRUE;
}

BOOL StatusBar::SetText(int part, std::wstring_view text, UINT type) {
  if (part < 0 || part >= GetPartCount()) return FALSE;
  Part& p = m_parts[static_cast<std::size_t>(part)];
  p.text = pellard::ustring(text);
  p.type = type;
  Invalidate();
  return TRUE;
}

pellard::ustring StatusBar::GetText(int part) const {
  if (part < 0 || part >= GetPartCount()) return {};
  return m_parts[static_cast<std::size_t>(part)].text;
}

bool StatusBar::IsOwnerDrawn(int part) const {
  return part >= 0 && part < GetPartCount() && (m_parts[static_cast<std::size_t>(part)].type & SBT_OWNERDRAW);
}

// A part starts where the one before it ends, and a negative edge means the client's right side.
// Edges 100, 250, -1 in a client 400 wide give 0..100, 100..250 and 250..400. A part after a
// negative edge starts at 400.
BOOL StatusBar::GetRect(int part, RECT* rect) const {
  if (!rect || part < 0 || part >= GetPartCount()) return FALSE;
  CRect client;
  GetClientRect(&client);
  const int left = part == 0 ? 0 : m_parts[static_cast<std::size_t>(part - 1)].right;
  const int right = m_parts[static_cast<std::size_t>(part)].right;
  *rect = CRect(left < 0 ? client.right : left, 0, right < 0 ? client.right : right, client.bottom);
  return TRUE;
}

void StatusBar::SetMinHeight(int height) {
  QWidget* w = GetWidget();
  if (!w) return;
  w->setMinimumHeight(height);
  // The frame's bar holds this one: it must leave the room too.
  if (QWidget* holder = w->parentWidget()) holder->setMinimumHeight(height + 2);
}

void StatusBar::OnPaint() {
  CPaintDC dc(this);
  if (!dc.IsValid()) return;
  QPainter& p = dc.painter();
  for (int i = 0; i < GetPartCount(); ++i) {
    CRect r;
    GetRect(i, &r);
    // Parts without any width, such as one squeezed out by a narrow window, get neither separator
    // nor text.
    if (r.IsRectEmpty()) continue;
    // A thin separator between parts, as the platform's bar draws its part borders.
    if (i > 0) {
      p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
      p.drawLine(r.left, r.top + 2, r.left, r.bottom - 3);
    }
    // Save and restore confine the clip, and whatever DrawItem changes on the painter, to this
    // part.
    p.save();
    p.setClipRect(r.toQRect());
    if (IsOwnerDrawn(i)) {
      DrawItem(p, i, r);
    } else {
      CRect text(r.left + 2, r.top, r.right, r.bottom);
      p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
      DrawTextWin(p, m_parts[static_cast<std::size_t>(i)].text, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    p.restore();
  }
}

}  // namespace qwl
