// The frame's status bar with parts whose right edges the owner sets (-1: to the end), each part
// plain text or drawn by the owner: a part marked owner-drawn is painted by DrawItem with the
// bar's painter and the part's rectangle. The bar's own Qt widget sits at the bottom of the
// frame; its size, clicks and paints arrive as the usual messages (WM_SIZE, WM_LBUTTONDOWN in bar
// coordinates, WM_PAINT), so a derived bar handles them in its message map.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/window.h>

#include <vector>

class QPainter;

namespace qwl {

class FrameWindow;

inline constexpr UINT SBT_OWNERDRAW = 0x1000;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

class StatusBar : public Window {
 public:
  StatusBar();
  ~StatusBar() override;

  // Puts the bar at the bottom of the frame (one bar per frame); FALSE when it exists already.
  BOOL Create(FrameWindow* frame, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);
  // The right edges of the parts, in bar coordinates; -1 reaches the end of the bar.
  BOOL SetParts(const std::vector<int>& rightEdges);
  int GetPartCount() const { return static_cast<int>(m_parts.size()); }
  // The part's text with its type (0 or SBT_OWNERDRAW).
  BOOL SetText(int part, std::wstring_view text, UINT type = 0);
  pellard::ustring GetText(int part) const;
  bool IsOwnerDrawn(int part) const;
  // The part's rectangle in bar coordinates (an edge of -1 is the bar's right end).
  BOOL GetRect(int part, RECT* rect) const;
  void SetMinHeight(int height);

 protected:
  // Draws an owner-drawn part; the painter is the bar's, rect the part's.
  virtual void DrawItem(QPainter& dc, int part, const CRect& rect) {
    (void)dc, (void)part, (void)rect;
  }
  void OnPaint();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct Part {
    int right = -1;
    pellard::ustring text;
    UINT type = 0;
  };
  std::vector<Part> m_parts;
};

}  // namespace qwl
