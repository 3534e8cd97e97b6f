// The frame's status bar: the application mode (icon and text), the connected port (icon of its
// kind and its name) and the connection icon, all three drawn by the bar. A tap on the port pane
// while connected opens the port's details for five seconds.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/statusbar.h>

#include <corvel/IPortAddr.h>

#include <memory>

#include "ferrox/ConnectionToolTip.h"

// What the port pane shows for an address: its icon and its text.
struct PortPane {
  qwl::UINT icon;
  pellard::ustring text;
};
PortPane PortPaneOf(const corvel::IPortAddr& address);

class CMainStatusBar : public qwl::StatusBar {
 public:
  static constexpr qwl::DWORD kToolTipTimeoutMs = 5000;

  void SetPortAddress(std::shared_ptr<const corvel::IPortAddr> address);
  void SetReceiverPortText(pellard::ustring text);
  const std::shared_ptr<const corvel::IPortAddr>& GetPortAddress() const { return m_pPortAddr; }
  CConnectionToolTip& ToolTip() { return m_toolTip; }

  int OnCreate();
  // The right edges of panes 0 and 1 for a client width, and the widths panes 0 (the mode) and 1
  // (the port) need to show their icon and text whole (0 for none).
  static std::pair<int, int> PaneEdges(int clientWidth, int modeNeed = 0, int portNeed = 0);
  // Repaints the bar with the panes shared anew, as after a change of the mode.
  void Repaint();

 protected:
  void DrawItem(QPainter& dc, int part, const qwl::CRect& rect) override;
  void OnSize(qwl::UINT type, int cx, int cy);
  void OnLButtonDown(qwl::UINT flags, qwl::CPoint pt);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void ApplyPanes(int clientWidth);
  int PaneNeed(std::wstring_view text) const;

  std::shared_ptr<const corvel::IPortAddr> m_pPortAddr;
  pellard::ustring m_receiverPortText;
  CConnectionToolTip m_toolTip;
};
