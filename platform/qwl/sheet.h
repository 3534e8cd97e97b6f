// Property sheets, wizards and their pages.
//
// A sheet holds its pages (owned by the caller) and creates a page's window only when the page is
// first activated; OnSetActive runs on every activation (FALSE: in a wizard the sheet moves on in
// the same direction, in a tab sheet the previous page stays). OnKillActive runs when a page is
// left and before OK; FALSE keeps the page. OK runs OnApply (which calls OnOK) of every created
// page in page order, then ends the sheet with IDOK; pages never shown are not asked. Cancel asks
// the active page's OnQueryCancel, then runs OnCancel of the created pages. A page's EndDialog ends
// its sheet, also from OnSetActive. Pages are added and removed before DoModal; every run builds
// the page windows anew.
//
// Buttons and their ids: OK 1, Cancel 2, Help 9 (PSH_HASHELP), Apply 12321 (unless
// PSH_NOAPPLYNOW), the tab control 12320; wizards (PSH_WIZARD) have Back 12323, Next 12324 and
// Finish 12325 instead of OK and Apply and show no tabs. Before the sheet's window is made, the
// header's callback (PSH_USECALLBACK) gets PSCB_PRECREATE with the sheet's template, and
// BuildPropPageArray fills each page's record (PSP_DLGINDIRECT: the page runs from the record's
// template). The page window has control id 0. Each page sits in a scroll frame (scrollframe.h)
// that takes its place in the page area: a page whose controls its layout cannot hold in the
// area a small screen leaves keeps its template's size and scrolls.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/controls.h>
#include <qwl/dialog.h>

#include <vector>

namespace qwl {

class PropertySheet;

inline constexpr DWORD PSP_DLGINDIRECT = 0x1;
inline constexpr DWORD PSP_USETITLE = 0x8;
inline constexpr UINT PSCB_INITIALIZED = 1;
inline constexpr UINT PSCB_PRECREATE = 2;

struct PROPSHEETPAGE {
  DWORD dwSize = 40;
  DWORD dwFlags = 0;
  UINT templateId = 0;
  const DialogTemplate* pResource = nullptr;
  pellard::ustring title;
};

using PropSheetCallback = int (*)(HWND hwnd, UINT message, LPARAM lParam);

struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
  pellard::ustring caption;
  UINT nStartPage = 0;
  PropSheetCallback pfnCallback = nullptr;
};

class PropertyPage : public Dialog {
 public:
  PropertyPage();
  explicit PropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

  PROPSHEETPAGE m_psp;

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  void OnOK() override;
  void OnCancel() override;
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();
  // Ends the sheet that holds the page.
  void EndDialog(int result) override;
  bool IsEnding() const override;
  BOOL OnInitDialog() override;

  PropertySheet* GetParentSheet() const { return m_pSheet; }
  void SetModified(BOOL changed = TRUE);
  // The caption of the page's template (its default tab text).
  pellard::ustring GetTemplateCaption() const;
  bool IsCreated() const { return m_hWnd != nullptr; }
  BOOL PreTranslateMessage(MSG* msg) override { return Window::PreTranslateMessage(msg); }

 private:
  friend class PropertySheet;
  PropertySheet* m_pSheet = nullptr;
  bool m_bFirstSetActive = true;
};

class PropertySheet : public Window {
 public:
  PropertySheet();
  explicit PropertySheet(std::wstring_view caption, Window* parent = nullptr, UINT selectPage = 0);
  ~PropertySheet() override;

  PROPSHEETHEADER m_psh;
  Window* m_pParentWnd = nullptr;
  // Covers the screen when shown (the handheld's full-screen sheets).
  BOOL m_bFullScreen = FALSE;

  void AddPage(PropertyPage* page);
  void RemovePage(int index);
  void RemovePage(PropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  PropertyPage* GetPage(int index) const;
  int GetPageIndex(const PropertyPage* page) const;
  PropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_active; }
  BOOL SetActivePage(int index);
  BOOL SetActivePage(PropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  bool IsWizard() const { return m_psh.dwFlags & PSH_WIZARD; }
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  void SetTitle(std::wstring_view title);

  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  virtual void EndDialog(int result);
  // Whether the sheet's modal loop was told to end.
  bool IsEnding() const;
  int GetModalResult() const { return m_nModalResult; }
  // Fills each page's record before the windows are made.
  virtual void BuildPropPageArray();

  // Back 0x1 enabled; Next 0x2 enabled and shown unless Finish (0x4) or disabled Finish (0x8) is
  // asked, which shows Finish in Next's place, enabled unless 0x8.
  void SetWizardButtons(DWORD flags);
  void SetFinishText(std::wstring_view text);
  // PSBTN_BACK ... PSBTN_HELP, as a press of that button.
  BOOL PressButton(int button);
  TabCtrl* GetTabControl() const;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  QWL_DECLARE_MESSAGE_MAP()

  // The platform's button handling (OK, Cancel, Apply, and the wizard's own navigation).
  void OnOKButton();
  void OnCancelButton();
  void OnApplyButton();
  int m_nModalResult = -1;

 private:
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  BOOL Activate(int index, int direction, bool killDone);
  bool CreatePage(int index);
  void CreateSheetWindow(QWidget* owner);
  const DialogTemplate* PageTemplate(const PropertyPage* page) const;

  std::vector<PropertyPage*> m_pages;
  int m_active = -1;
  ModalLoop* m_loop = nullptr;
  DialogTemplate m_template;
  CRect m_pageRect;
  bool m_tabKillDone = false;
  bool m_forwardingWheel = false;
  bool m_forwardingHelp = false;
};

}  // namespace qwl
