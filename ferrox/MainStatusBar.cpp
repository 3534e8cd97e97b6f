#include "ferrox/MainStatusBar.h"

#include <qwl/draw.h>
#include <qwl/screen.h>

#include <QPainter>

#include <algorithm>

#include "corvelui/CorvelUIApp.h"
#include "ferrox/FerroxResources.h"
#include "tessanlib/TessanGlobalSettings.h"

namespace {

using namespace ferrox;

constexpr qwl::UINT kTextFlags = qwl::DT_SINGLELINE | qwl::DT_VCENTER | qwl::DT_END_ELLIPSIS;
constexpr int kPanes = 3;

int IconSize() {
  return pellard::GetSystemMetrics(qwl::SM_CXSMICON);
}

// A missing icon is left out; what follows it still has its place.
void DrawIcon(QPainter& dc, const qwl::ResourceModule* module, qwl::UINT id, int x, const qwl::CRect& rect) {
  const int size = IconSize();
  pellard::CIcon icon;
  if (!icon.LoadFromResource(module, id, size)) return;
  icon.icon().paint(&dc, x, rect.top + (rect.Height() - size) / 2, size, size);
}

void DrawPaneText(QPainter& dc, std::wstring_view text, int x, const qwl::CRect& rect) {
  qwl::CRect r(x, rect.top, rect.right, rect.bottom);
  dc.setPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_BTNTEXT)));
  dc.setBackgroundMode(Qt::TransparentMode);
  qwl::DrawTextWin(dc, text, r, kTextFlags);
}

}  // namespace

PortPane PortPaneOf(const corvel::IPortAddr& address) {
  switch (address.GetType()) {
    case corvel::IPortAddr::Bluetooth:
    case corvel::IPortAddr::USB: {
      pellard::ustring text = address.GetFriendlyName();
      if (text.empty()) text = address.GetPhysicalName();
      return {address.GetType() == corvel::IPortAddr::USB ? IDI_PORT_USB : IDI_PORT_BLUETOOTH, text};
    }
    case corvel::IPortAddr::TCP:
      return {IDI_PORT_TCP, address.GetPhysicalName()};
    default: {
      pellard::ustring text = address.GetPhysicalName();
      text.replace(L"\\\\.\\", L"");
      return {IDI_PORT_SERIAL, text};
    }
  }
}

QWL_BEGIN_MESSAGE_MAP(CMainStatusBar, qwl::StatusBar)
m.OnSize(&CMainStatusBar::OnSize);
m.OnMouse(qwl::WM_LBUTTONDOWN, &CMainStatusBar::OnLButtonDown);
QWL_END_MESSAGE_MAP()

int CMainStatusBar::OnCreate() {
  SetMinHeight(pellard::GetSystemMetrics(qwl::SM_CYSMICON) * 10 / 8);
  SetParts({16, 32, -1});
  for (int i = 0; i < kPanes; ++i) SetText(i, L"", qwl::SBT_OWNERDRAW);
  return 0;
}

std::pair<int, int> CMainStatusBar::PaneEdges(int clientWidth, int modeNeed, int portNeed) {
  const int rest = clientWidth - 4 * pellard::GetSystemMetrics(qwl::SM_CXEDGE) - IconSize();
  int first = rest / 2;
  // A narrow screen's half cuts the mode's text ("Receiver Man..."), which says what the whole
  // program does now: the mode takes the room it needs from the port's pane, which keeps its icon
  // and what its text needs up to a quarter of the room (the port's details are a tap away).
  if (modeNeed > first) first = std::max(first, std::min(modeNeed, rest - std::min(portNeed, rest / 4)));
  return {first, rest};
}

int CMainStatusBar::PaneNeed(std::wstring_view text) const {
  if (text.empty()) return 0;
  const QWidget* w = GetWidget();
  if (!w) return 0;
  // As DrawItem places it: the icon after a margin of 2, the text 2 after the icon, and a margin
  // of 2 after the text.
  return 2 + IconSize() + 2 + qwl::MeasureOf(w->font()).width(text) + 2;
}

void CMainStatusBar::ApplyPanes(int clientWidth) {
  const qwl::ResourceModule* program = EnsureFerroxResources();
  const pellard::ustring mode = program->XLoadString(ModeOf(CTessanGlobalSettings::Ref().GetApplicationMode()).text);
  const pellard::ustring port = m_pPortAddr ? PortPaneOf(*m_pPortAddr).text : pellard::ustring();
  const auto [first, second] = PaneEdges(clientWidth, PaneNeed(mode), PaneNeed(port));
  SetParts({first, second, -1});
  SetMinHeight(pellard::GetSystemMetrics(qwl::SM_CYSMICON) * 10 / 8);
  for (int i = 0; i < kPanes; ++i) SetText(i, L"", qwl::SBT_OWNERDRAW);
}

void CMainStatusBar::OnSize(qwl::UINT, int cx, int) {
  ApplyPanes(cx);
}

void CMainStatusBar::SetPortAddress(std::shared_ptr<const corvel::IPortAddr> address) {
  m_pPortAddr = std::move(address);
  if (!m_pPortAddr) {
    m_receiverPortText.clear();
    m_toolTip.DestroyWindow();
  }
  Repaint();
}

void CMainStatusBar::SetReceiverPortText(pellard::ustring text) {
  m_receiverPortText = std::move(text);
  Repaint();
}

void CMainStatusBar::Repaint() {
  if (!m_hWnd) return;
  // The mode or the port changed: their texts share the bar by what they need.
  qwl::CRect client;
  GetClientRect(&client);
  ApplyPanes(client.Width());
  Invalidate();
}

void CMainStatusBar::DrawItem(QPainter& dc, int part, const qwl::CRect& rect) {
  const qwl::ResourceModule* program = EnsureFerroxResources();
  int x = rect.left + 2;
  switch (part) {
    case 0: {
      const ModeRow& mode = ModeOf(CTessanGlobalSettings::Ref().GetApplicationMode());
      DrawIcon(dc, program, mode.icon, x, rect);
      x += IconSize() + 2;
      DrawPaneText(dc, program->XLoadString(mode.text), x, rect);
      break;
    }
    case 1: {
      PortPane pane{0, {}};
      if (m_pPortAddr) {
        pane = PortPaneOf(*m_pPortAddr);
        DrawIcon(dc, program, pane.icon, x, rect);
      }
      x += IconSize() + 2;
      DrawPaneText(dc, pane.text, x, rect);
      break;
    }
    default:
      DrawIcon(dc, g_Mossbank.GetHandle(), m_pPortAddr ? IDI_CONNECTED : IDI_NOT_CONNECTED, x, rect);
      break;
  }
}

void CMainStatusBar::OnLButtonDown(qwl::UINT, qwl::CPoint pt) {
  qwl::CRect first, second;
  GetRect(0, &first);
  GetRect(1, &second);
  if (m_pPortAddr && pt.x > first.right && pt.x <= second.right) {
    m_toolTip.SetContent(m_pPortAddr, m_receiverPortText);
    m_toolTip.Create(this, qwl::SIZE{pt.x, pt.y}, kToolTipTimeoutMs, quilmet::kToolTipBottom);
  }
  Default();
}
