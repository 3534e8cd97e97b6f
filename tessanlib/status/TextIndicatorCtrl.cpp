#include "tessanlib/status/TextIndicatorCtrl.h"

#include <QPainter>

#include "qwl/draw.h"
#include "qwl/window.h"

QWL_BEGIN_MESSAGE_MAP(CTextIndicatorCtrl, qwl::Static)
m.Message(qwl::WM_PAINT, &CTextIndicatorCtrl::OnPaint);
m.Message(WM_REDRAW, &CTextIndicatorCtrl::OnRedraw);
QWL_END_MESSAGE_MAP()

void CTextIndicatorCtrl::Changed() const {
  if (m_hWnd) PostMessage(WM_REDRAW);
}

qwl::LRESULT CTextIndicatorCtrl::OnRedraw(qwl::WPARAM, qwl::LPARAM) {
  Invalidate(qwl::FALSE);
  return 0;
}

void CTextIndicatorCtrl::OnPaint() {
  qwl::CPaintDC paint(this);
  if (!paint.IsValid()) return;
  qwl::RECT client{};
  GetClientRect(&client);
  const pellard::ustring text = GetText();
  paint->fillRect(QRect(0, 0, client.right, client.bottom), qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  paint->setFont(pellard::GetGUIFonts().GetBoldFont());
  paint->setPen(Qt::black);
  qwl::DrawTextWin(paint.painter(), text, client, m_alignment | qwl::DT_WORDBREAK);
}
