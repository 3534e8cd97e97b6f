// A small pop-up that shows content drawn by a derived class next to a parent window: sized to the
// content plus a framed margin, placed at an edge or the centre of the parent's client area with an
// offset, kept on the screen, following the parent as it moves, closed by its time-out or a tap.
// It never takes the focus nor becomes the active window.
//
// The placement is a pure function (PlaceToolTip). Two window timers drive the pop-up (100: the
// time-out, 101: following the parent every 100 ms); no thread is involved.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/static.h>

#include <QPixmap>

class QPainter;

namespace quilmet {

inline constexpr qwl::UINT WM_TOOLTIP_UPDATE = qwl::WM_APP + 100;

// Placement flags; horizontal and vertical are independent.
inline constexpr qwl::UINT kToolTipCentreX = 0x04;
inline constexpr qwl::UINT kToolTipRight = 0x08;
inline constexpr qwl::UINT kToolTipCentreY = 0x10;
inline constexpr qwl::UINT kToolTipBottom = 0x20;

// The top-left corner of a pop-up of size at the parent's client rectangle (screen coordinates),
// kept inside the screen area (the top-left corner wins for a pop-up larger than the area).
qwl::POINT PlaceToolTip(const qwl::CRect& parentClient, qwl::SIZE size, qwl::SIZE offset, qwl::UINT flags,
                        const qwl::CRect& screen);

class CCustomToolTip : public qwl::Static {
 public:
  static constexpr std::uintptr_t kTimeoutTimer = 100;
  static constexpr std::uintptr_t kUpdateTimer = 101;
  // Content margin on each side; its outer pixel is the frame.
  static constexpr int kMargin = 5;

  CCustomToolTip();
  ~CCustomToolTip() override;

  // Shows the pop-up (replacing one this object still shows); timeout 0 keeps it until tapped.
  qwl::BOOL Create(qwl::Window* parent, const qwl::SIZE& offset, qwl::DWORD timeoutMs, qwl::UINT flags);
  bool IsAlive() const;
  qwl::BOOL DestroyWindow() override;
  qwl::BOOL PreTranslateMessage(qwl::MSG* msg) override;

 protected:
  // Draws the content with its top-left corner at (0, 0) and gives its size; false: nothing to show.
  virtual bool DrawContent(QPainter& dc, qwl::SIZE& size) = 0;
  bool RecalcPoint(qwl::Window* parent, const qwl::SIZE& size, qwl::POINT& point);
  qwl::LRESULT OnUpdate(qwl::WPARAM, qwl::LPARAM);
  void OnTimer(std::uintptr_t id);
  void OnPaint();
  void OnDestroy();
  void OnMouse(qwl::UINT flags, qwl::CPoint pt);
  void OnTap(qwl::UINT flags, qwl::CPoint pt);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  qwl::SIZE m_sizeOffset{0, 0};
  qwl::UINT m_nFlags = 0;
  qwl::Window* m_pParent = nullptr;
  qwl::HWND m_parentHandle = nullptr;
  qwl::RECT m_rcParent{};
  std::uintptr_t m_nTimeoutTimer = 0;
  std::uintptr_t m_nUpdateTimer = 0;
  QPixmap m_lastLook;  // what the last successful paint showed
};

}  // namespace quilmet
