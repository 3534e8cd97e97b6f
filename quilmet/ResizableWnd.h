// The resizable window bases of every dialog, property sheet, property page and form view.
//
// CResizableWndMFC<T> is one class template over the four platform window kinds (CDialogCE,
// CPropertyPageCE, CPropertySheetCE, CFormViewCE). It gives each window a layout engine to which
// the window registers its controls by id with four fractions (AddControl, usually in the
// constructor), window-base options (m_dwFlags), a context menu (SetContextMenu) shown on
// tap-and-hold as an owner-drawn CCustomMenu, the command-state walk of its pop-ups, the ancestor pre-translation chain
// (WM_ANCESTOR_PRETRANSLATE), the DDX_Text helpers with the library's real-number format and
// the context-help helpers. Relayout requests are ignored until the window has finished its
// initialisation.
//
// CMFCBase<T> adds one virtual operation to a control class; CScaledDialogTemplate is a
// template whose font is scaled to the screen. CContextHelpRegistar registers help keys when the
// library that holds it loads.
//
// Thread safety: UI thread only, except CContextHelpRegistar (static initialisation).
#pragma once

#include <qwl/caption.h>
#include <qwl/ddx.h>
#include <qwl/dialog.h>
#include <qwl/formview.h>
#include <qwl/layout.h>
#include <qwl/menu.h>
#include <qwl/sheet.h>
#include <qwl/translate.h>

#include <pellard/ustring.h>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace quilmet {

using qwl::BOOL;
using qwl::BYTE;
using qwl::DWORD;
using qwl::HINSTANCE;
using qwl::INT_PTR;
using qwl::LPARAM;
using qwl::LRESULT;
using qwl::UINT;
using qwl::WPARAM;

// A resource named by number, as a name pointer.
inline const wchar_t* MAKEINTRESOURCE(UINT id) {
  return reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(const wchar_t* name) {
  return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// --- the platform window kinds -------------------------------------------------------------------
class CDialogCE : public qwl::Dialog {
 public:
  CDialogCE() = default;
  CDialogCE(UINT nIDTemplate, qwl::Window* parent, UINT) : qwl::Dialog(nIDTemplate, parent) {}
};

class CPropertyPageCE : public qwl::PropertyPage {
 public:
  CPropertyPageCE() = default;
  CPropertyPageCE(UINT nIDTemplate, qwl::Window*, UINT) : qwl::PropertyPage(nIDTemplate, 0) {}
};

class CPropertySheetCE : public qwl::PropertySheet {
 public:
  CPropertySheetCE() = default;
  CPropertySheetCE(const wchar_t* caption, qwl::Window* parent, UINT selectPage)
      : qwl::PropertySheet(caption ? caption : L"", parent, selectPage) {}
  // The caption is the string of that id in the current module.
  CPropertySheetCE(UINT nIDCaption, qwl::Window* parent, UINT selectPage);
};

class CFormViewCE : public qwl::FormView {
 public:
  CFormViewCE(UINT nIDTemplate, qwl::Window*, UINT) : qwl::FormView(nIDTemplate) {}
};

// --- scaled templates ----------------------------------------------------------------------------
class CScaledDialogTemplate {
 public:
  CScaledDialogTemplate() = default;
  // Loads template id from the module chain; its font (or the default one) is set to the points
  // times the screen's scale factor, raised to a whole number.
  CScaledDialogTemplate(UINT nIDTemplate, std::wstring_view defaultFace = L"Tahoma", int defaultPoints = 8);
  // The rewritten template; null when the template did not load.
  const qwl::DialogTemplate* GetTemplate() const { return m_rewritten ? &*m_rewritten : nullptr; }
  // The template's DLGINIT rows; null when it has none.
  const std::vector<qwl::DlgInitRow>* GetDlgInit() const {
    return m_hasDlgInit ? &m_rewritten->dlgInit : nullptr;
  }

 private:
  std::optional<qwl::DialogTemplate> m_rewritten;
  bool m_hasDlgInit = false;
};

// --- the shared helpers of every kind (non-template code) -------------------------------------------
namespace detail {
void AuxTextFloatFormat(qwl::DataExchange* pDX, int id, double& value);
bool GetHelpPath(qwl::Window* window, const wchar_t* key, pellard::ustring& path, pellard::ustring& anchor);
bool OpenHelp(qwl::Window* window, const wchar_t* key);
// Opens a page of the help folder (path as GetHelpPath gives it) in the help viewer; true when it
// was handed over. A page no viewer takes is named in a box over owner: asked for, help that
// exists but cannot be shown is never met with nothing.
bool OpenHelpPage(qwl::Window* owner, const pellard::ustring& path, const pellard::ustring& anchor);
void ShowContextMenu(qwl::Window* window, HINSTANCE inst, const wchar_t* name, qwl::CPoint pt,
                     const std::function<void(qwl::HMENU)>& preTranslate,
                     const std::function<void(qwl::HMENU)>& postTranslate);
BOOL AncestorPreTranslate(qwl::Window* window, qwl::MSG* msg);
// Measures a menu item of the tracked pop-up through its menu object; false when it is no such item.
bool MeasureTrackedMenuItem(qwl::MEASUREITEMSTRUCT* mis);
}  // namespace detail

template <class T>
class CResizableWndMFC : public T {
 public:
  CResizableWndMFC() : T(), m_resizableWnd(this->m_hWnd) {}
  template <class Name>
  CResizableWndMFC(Name nameOrId, qwl::Window* parent, UINT value)
      : T(nameOrId, parent, value), m_resizableWnd(this->m_hWnd) {}

  HINSTANCE m_hContextMenuInst = nullptr;
  const wchar_t* m_lpszContextMenu = nullptr;
  pellard::CResizableWnd m_resizableWnd;
  // Window-base options: 0x2 the caption bar without its style bit 0x2; 0x4 with style bit 0x4.
  DWORD m_dwFlags = 0;
  bool m_bInitialized = false;

  bool AddControl(int id, double moveX, double moveY, double growX, double growY) {
    return m_resizableWnd.AddControl(id, moveX, moveY, growX, growY);
  }
  bool GetControlInfo(unsigned id, pellard::CControlInfo& info) const {
    return m_resizableWnd.GetControlInfo(id, info);
  }
  bool SetControlInfo(unsigned id, const pellard::CControlInfo& info) {
    return m_resizableWnd.SetControlInfo(id, info);
  }
  // Registers the window with the engine; the customisation comes from the window kind.
  bool Initialize(pellard::CCaptionCtrl::EMode mode, int captionHeight) {
    int customisation = pellard::CResizableWnd::kDialog;
    if constexpr (std::is_base_of_v<qwl::PropertySheet, T>) {
      customisation = (this->m_psh.dwFlags & qwl::PSH_WIZARD) ? pellard::CResizableWnd::kWizard
                                                              : pellard::CResizableWnd::kSheet;
    } else if constexpr (std::is_base_of_v<qwl::PropertyPage, T>) {
      customisation = pellard::CResizableWnd::kPage;
    }
    return m_resizableWnd.Initialize(mode, captionHeight, customisation, nullptr);
  }
  bool IsInitialized() const { return m_bInitialized; }
  void SetupFullScreenMode(bool a, bool b) { m_resizableWnd.SetupFullScreenMode(a, b); }
  bool OnResizeClientArea(int cx, int cy, bool a, bool b) {
    return m_bInitialized && m_resizableWnd.OnResizeClientArea(cx, cy, a, b);
  }
  bool OnWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return m_resizableWnd.OnWindowProc(msg, wParam, lParam);
  }
  // The window procedure of the kinds laid out against their own size (pages, form views): the
  // engine sees every message first and has handled WM_ACTIVATE and WM_SETTINGCHANGE, whose
  // platform handling must not run.
  LRESULT EngineFirstWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    OnWindowProc(msg, wParam, lParam);
    if (msg == qwl::WM_ACTIVATE || msg == qwl::WM_SETTINGCHANGE) return 0;
    return T::WindowProc(msg, wParam, lParam);
  }
  // Their WM_SIZE: the platform's handling, then the layout to the new client size.
  void OnSizeOwnClient(int cx, int cy) {
    this->Default();
    if (m_bInitialized) m_resizableWnd.OnResizeClientArea(cx, cy, false, false);
  }
  qwl::SIZE GetInitialWindowSize() const { return m_resizableWnd.GetInitialWindowSize(); }
  void SetInitialWindowSize(const qwl::SIZE& s) { m_resizableWnd.SetInitialWindowSize(s); }
  qwl::SIZE GetInitialClientSize() const { return m_resizableWnd.GetInitialClientSize(); }
  void SetInitialClientSize(const qwl::SIZE& s) { m_resizableWnd.SetInitialClientSize(s); }
  int GetClientAreaOffsetY() const { return m_resizableWnd.GetClientAreaOffsetY(); }

  // The pointer is kept, not copied: the caller keeps a named resource's text alive.
  void SetContextMenu(HINSTANCE inst, const wchar_t* name) {
    m_hContextMenuInst = inst;
    m_lpszContextMenu = name;
  }
  void OnContextMenu(qwl::Window*, qwl::CPoint pt) {
    detail::ShowContextMenu(
        this, m_hContextMenuInst, m_lpszContextMenu, pt,
        [this](qwl::HMENU m) { OnCustomizeContextMenuPreTranslate(m); },
        [this](qwl::HMENU m) { OnCustomizeContextMenuPostTranslate(m); });
  }
  void OnInitMenuPopup(qwl::MenuModel* menu, UINT, BOOL) { qwl::UpdateMenuCommands(this, menu); }
  // An owner-drawn item of the pop-up being tracked is measured by that pop-up's menu object.
  void OnMeasureItem(int, qwl::MEASUREITEMSTRUCT* mis) {
    if (!detail::MeasureTrackedMenuItem(mis)) this->Default();
  }
  LRESULT OnMeasureItemMessage(WPARAM wParam, LPARAM lParam) {
    OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<qwl::MEASUREITEMSTRUCT*>(lParam));
    return qwl::TRUE;
  }

  BOOL PreTranslateMessage(qwl::MSG* msg) override {
    if (detail::AncestorPreTranslate(this, msg)) return qwl::TRUE;
    return T::PreTranslateMessage(msg);
  }
  virtual void OnCustomizeContextMenuPreTranslate(qwl::HMENU) {}
  virtual void OnCustomizeContextMenuPostTranslate(qwl::HMENU) {}

  // --- data exchange: the platform's for every type but the reals, which use AuxTextFloatFormat ---
  static void DDX_Text(qwl::DataExchange* pDX, int id, double& v) { AuxTextFloatFormat(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, float& v) {
    double d = v;
    AuxTextFloatFormat(pDX, id, d);
    v = static_cast<float>(d);
  }
  static void DDX_Text(qwl::DataExchange* pDX, int id, pellard::ustring& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, wchar_t* buffer, int max) {
    qwl::DDX_Text(pDX, id, buffer, max);
  }
  static void DDX_Text(qwl::DataExchange* pDX, int id, int& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, unsigned& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, long& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, unsigned long& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, short& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, BYTE& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, long long& v) { qwl::DDX_Text(pDX, id, v); }
  static void DDX_Text(qwl::DataExchange* pDX, int id, unsigned long long& v) { qwl::DDX_Text(pDX, id, v); }
  static void AuxTextFloatFormat(qwl::DataExchange* pDX, int id, double& v) {
    detail::AuxTextFloatFormat(pDX, id, v);
  }

  // --- context help -----------------------------------------------------------------------------------
  static bool GetHelpPath(qwl::Window* w, const wchar_t* key, pellard::ustring& path,
                          pellard::ustring& anchor) {
    return detail::GetHelpPath(w, key, path, anchor);
  }
  static bool OpenHelp(qwl::Window* w, const wchar_t* key) { return detail::OpenHelp(w, key); }
};

// A control class with the library's gesture support.
template <class T>
class CMFCBase : public T {
 public:
  CMFCBase() = default;
  ~CMFCBase() override = default;
  // The gesture at a point; the base recognises none.
  virtual DWORD GetGestureStatus(qwl::CPoint) { return 0; }
};

// Registers help keys when constructed (one static object per window class).
class CContextHelpRegistar {
 public:
  explicit CContextHelpRegistar(const std::type_info& type);
  // The keys of a "," separated list, in order.
  explicit CContextHelpRegistar(const pellard::ustring& list);
  CContextHelpRegistar& operator=(const CContextHelpRegistar&) { return *this; }
};

}  // namespace quilmet
