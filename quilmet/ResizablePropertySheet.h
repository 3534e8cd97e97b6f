// quilmet::CResizablePropertySheet and quilmet::CResizablePropertyPage: the bases of the system's
// property sheets, wizards and pages.
//
// The sheet scales its template font and runs every page from the page's scaled template,
// creates a caption bar, labels its buttons from the library's string table, labels the tabs from
// the pages' GetCaption (else their translated template caption) and lays itself out against the
// screen. As a wizard (PSH_WIZARD set before DoModal) it routes Back, Next and Finish to the
// active page's OnWizardBack/OnWizardNext/OnWizardFinish itself: -1 stays, 0 goes to the
// neighbouring page, another value is the index of the page to go to; Finish ends the sheet with
// ID_WIZFINISH (12325) when the page agrees. It places the page and the wizard buttons by hand
// and shows no tabs. Pages lay out against their own size and translate the sheet's texts when
// the first of them initialises.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizableWnd.h"

namespace quilmet {

class CResizablePropertySheet;

class CResizablePropertyPage : public CResizableWndMFC<CPropertyPageCE> {
 public:
  explicit CResizablePropertyPage(UINT nIDTemplate);
  CResizablePropertyPage(UINT nIDPortrait, UINT nIDWide);

  CScaledDialogTemplate m_dlgTemplate;
  // The page's background: the button-face colour once the page is initialised.
  std::optional<qwl::COLORREF> m_brushBack;

  // The scaled template; null when there is none.
  const qwl::DialogTemplate* GetDialogTemplate() const { return m_dlgTemplate.GetTemplate(); }
  // The sheet that holds the page, or a sheet of the library's own when the page has none.
  CResizablePropertySheet& GetPSheet();
  // The tab label; empty keeps the template caption (translated).
  virtual pellard::ustring GetCaption() const { return {}; }

  BOOL OnSetActive() override { return CPropertyPageCE::OnSetActive(); }
  LRESULT OnWizardBack() override { return 0; }
  LRESULT OnWizardNext() override { return 0; }
  BOOL OnWizardFinish() override { return qwl::TRUE; }
  // The background colour for derived pages that paint their statics (null before initialisation).
  const qwl::COLORREF* OnCtlColor(void* dc, qwl::Window* wnd, UINT ctlColor);

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnHelp(WPARAM wParam, LPARAM lParam);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnContextMenuMsg(qwl::Window* w, qwl::CPoint pt) { OnContextMenu(w, pt); }
  void OnInitMenuPopupMsg(qwl::MenuModel* m, UINT i, BOOL s) { OnInitMenuPopup(m, i, s); }
  LRESULT OnKeyDownMsg(WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(qwl::WM_KEYDOWN, wParam, lParam);
  }
};

class CResizablePropertySheet : public CResizableWndMFC<CPropertySheetCE>,
                                public pellard::CCaptionEnabledWindow {
 public:
  CResizablePropertySheet(UINT nIDCaption, qwl::Window* pParent = nullptr, UINT iSelectPage = 0,
                          UINT nIDCaptionIcon = 0, HINSTANCE hCaptionIconInst = nullptr);
  CResizablePropertySheet(const wchar_t* caption, qwl::Window* pParent = nullptr, UINT iSelectPage = 0,
                          UINT nIDCaptionIcon = 0, HINSTANCE hCaptionIconInst = nullptr);

  UINT m_nIDCaptionIcon = 0;
  HINSTANCE m_hCaptionIconInst = nullptr;
  bool m_bTranslated = false;

  // Translates the sheet's texts once.
  void Translate();
  // 0 Back, 1 Next, 2 Finish: the sheet's own handlers; 3 to 6 (OK, Apply, Cancel, Help): as a
  // press of that button; other values: nothing.
  BOOL PressButton(int button);
  static int PropSheetProc(qwl::HWND hwnd, UINT message, LPARAM lParam);

  void OnWizBackButton();
  void OnWizNextButton();
  void OnWizFinishButton();

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void BuildPropPageArray() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  LRESULT OnHelp(WPARAM wParam, LPARAM lParam);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Construct();
  void Navigate(bool next);
  void OnSizeMsg(UINT type, int cx, int cy) { OnSize(type, cx, cy); }
  LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(qwl::WM_WINDOWPOSCHANGED, wParam, lParam);
  }
};

}  // namespace quilmet
