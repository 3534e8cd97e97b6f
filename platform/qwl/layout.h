// The layout engine of the window bases: controls registered with four fractions move and grow
// by those fractions of the change of the client size.
//
// AddControl(id, moveX, moveY, growX, growY): when the client area is (dx, dy) larger than its
// initial size, the control's left and top edges move by (moveX * dx, moveY * dy) and its right
// and bottom edges by ((moveX + growX) * dx, (moveY + growY) * dy), each rounded half away from
// zero, so neighbours that split a change between them stay flush. Id 0 stands for every child
// without an id (the pages of a sheet); a later registration of an id replaces the earlier one.
// Children without a rule keep their place. All children sit below the caption bar (the client
// area's offset). Dialogs and sheets lay out against the screen, pages and form views against
// their own size: their size handlers pass the size to OnResizeClientArea; (-1, -1) means the
// window's present size. In full-screen mode the window covers the screen and follows it when
// the screen changes (WM_SETTINGCHANGE) or the window is activated.
//
// Thread safety: UI thread only; Apply is a pure function.
#pragma once

#include <qwl/caption.h>
#include <qwl/window.h>

#include <map>

namespace qwl::layout {

struct Fractions {
  double moveX = 0, moveY = 0, growX = 0, growY = 0;
};
// The rectangle of a control placed at `initial` when the client area grew by (dx, dy).
CRect Apply(const CRect& initial, const Fractions& f, int dx, int dy);

}  // namespace qwl::layout

namespace pellard {

// One control's layout record.
class CControlInfo {
 public:
  CControlInfo() = default;
  CControlInfo(int id, double moveX, double moveY, double growX, double growY)
      : m_id(id), m_fractions{moveX, moveY, growX, growY} {}

  int GetId() const { return m_id; }
  const qwl::layout::Fractions& GetFractions() const { return m_fractions; }
  void SetFractions(double moveX, double moveY, double growX, double growY) {
    m_fractions = {moveX, moveY, growX, growY};
  }
  // The control's rectangle at the initial client size (client coordinates below the caption).
  const qwl::CRect& GetInitialRect() const { return m_initial; }
  bool HasInitialRect() const { return m_hasInitial; }
  const ustring& GetClassName() const { return m_className; }
  int GetBuddyId() const { return m_buddyId; }
  qwl::HWND GetWindow() const { return m_window; }
  void SetWindowProperties(const qwl::RECT& initial, std::wstring_view className, int buddyId,
                           qwl::HWND window) {
    m_initial = initial;
    m_hasInitial = true;
    m_className = ustring(className);
    m_buddyId = buddyId;
    m_window = window;
  }

 private:
  int m_id = 0;
  qwl::layout::Fractions m_fractions;
  qwl::CRect m_initial;
  bool m_hasInitial = false;
  ustring m_className;
  int m_buddyId = 0;
  qwl::HWND m_window = nullptr;
};

class CResizableWnd {
 public:
  // Customisations (the window kind).
  enum { kDialog = 0, kWizard = 1, kSheet = 2, kPage = 3 };

  // hwnd: the window's own handle member, read at each call, so it always sees the current window.
  explicit CResizableWnd(const qwl::HWND& hwnd) : m_hwnd(hwnd) {}

  bool AddControl(int id, double moveX, double moveY, double growX, double growY);
  bool GetControlInfo(unsigned id, CControlInfo& info) const;
  bool SetControlInfo(unsigned id, const CControlInfo& info);

  // Registers the window: records where its children are now and its initial sizes.
  bool Initialize(CCaptionCtrl::EMode mode, int captionHeight, int customisation,
                  qwl::HWND commandBar = nullptr);
  bool IsRegistered() const { return m_registered; }
  int GetCustomisation() const { return m_customisation; }
  void SetupFullScreenMode(bool fullScreen, bool apply);
  bool IsFullScreen() const { return m_fullScreen; }
  // cx, cy: the window size to lay out for (-1, -1: its present size).
  bool OnResizeClientArea(int cx, int cy, bool repaint, bool force);
  // Sees the window's messages; follows the screen on WM_SETTINGCHANGE and WM_ACTIVATE.
  bool OnWindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam);

  qwl::SIZE GetInitialWindowSize() const { return m_initialWindow; }
  void SetInitialWindowSize(const qwl::SIZE& s) { m_initialWindow = s; }
  qwl::SIZE GetInitialClientSize() const { return m_initialClient; }
  void SetInitialClientSize(const qwl::SIZE& s) {
    m_initialClient = s;
    m_clientSet = true;
  }
  int GetClientAreaOffsetY() const { return m_offsetY; }

 private:
  qwl::Window* Wnd() const;
  void CoverScreen();

  const qwl::HWND& m_hwnd;
  std::map<int, CControlInfo> m_rules;
  std::map<qwl::HWND, qwl::CRect> m_bases;  // children without their own initial rectangle
  bool m_registered = false;
  bool m_fullScreen = false;
  bool m_clientSet = false;
  int m_customisation = 0;
  int m_offsetY = 0;
  int m_lastDx = 0, m_lastDy = 0;
  qwl::SIZE m_initialWindow;
  qwl::SIZE m_initialClient;
};

}  // namespace pellard
