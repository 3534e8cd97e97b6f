// The caption bar of the handheld's windows: an icon, the window's title and the OK and Cancel
// buttons, drawn by the window itself at the top of its client area.
//
// Style bits: 0x20 a Cancel (close) button, value 32; 0x4 an OK button, value 4; 0x2 the icon is
// a button of its own, value 1. A button's tap is offered to the window's OnBnClicked first; when
// that declines, OK sends IDOK and Cancel sends IDCANCEL to the window, which end a modal loop
// with 1 and 2 through OnOK and OnCancel. The OK button can be disabled (a choice is missing);
// the window keeps the bar at its top on every size change (CCaptionEnabledWindow::OnWindowProc,
// which sees the window's messages first).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/resources.h>
#include <qwl/window.h>

namespace pellard {

class CCaptionCtrl : public qwl::Window {
 public:
  enum EMode { CM_NONE = 0, CM_TOP = 1 };
  static constexpr qwl::UINT kButtonIcon = 1;
  static constexpr qwl::UINT kButtonOK = 4;
  static constexpr qwl::UINT kButtonCancel = 32;
  static constexpr qwl::DWORD kStyleIconButton = 0x2;
  static constexpr qwl::DWORD kStyleOK = 0x4;
  static constexpr qwl::DWORD kStyleCancel = 0x20;
  // The control id the bar carries among its window's children.
  static constexpr int kCaptionId = 0xEE01;

  static EMode GetDefaultMode() { return CM_TOP; }

  // Creates the bar at the top of parent. iconId 0: no icon.
  qwl::BOOL Create(qwl::Window* parent, unsigned iconId, qwl::HINSTANCE iconModule, qwl::DWORD style,
                   qwl::DWORD reserved = 0);
  EMode GetMode() const { return m_hWnd ? CM_TOP : CM_NONE; }
  // The bar's height (the system's caption height), 0 before it exists.
  int GetHeight() const;
  qwl::DWORD GetCaptionStyle() const { return m_captionStyle; }
  bool HasButton(qwl::UINT button) const;
  void EnableButton(qwl::UINT button, qwl::BOOL enable = qwl::TRUE);
  qwl::BOOL IsButtonEnabled(qwl::UINT button) const;
  // Taps a button as the user would (does nothing for a missing or disabled one).
  bool Click(qwl::UINT button);
  void SetTitle(std::wstring_view title);
  ustring GetTitle() const;
  // Keeps the bar across the full width at the top of its window.
  void Reposition();

 private:
  QWidget* ButtonWidget(qwl::UINT button) const;
  qwl::DWORD m_captionStyle = 0;
};

class CCaptionEnabledWindow {
 public:
  explicit CCaptionEnabledWindow(CCaptionCtrl::EMode mode = CCaptionCtrl::GetDefaultMode()) : m_mode(mode) {}
  virtual ~CCaptionEnabledWindow() = default;

  CCaptionCtrl& GetCaptionCtrl() { return m_caption; }
  const CCaptionCtrl& GetCaptionCtrl() const { return m_caption; }
  CCaptionCtrl::EMode GetMode() const { return m_mode; }

  // Sees the window's messages first; true when it took the message (result set).
  bool OnWindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT& result);
  // A caption button was tapped; true when handled here (the default declines).
  virtual bool OnBnClicked(qwl::UINT button) {
    (void)button;
    return false;
  }

 private:
  CCaptionCtrl m_caption;
  CCaptionCtrl::EMode m_mode;
};

}  // namespace pellard
