// quilmet::CResizableDialog: the base of the system's dialogs.
//
// Adds to the window base a caption bar with an optional icon, the portrait or wide-screen
// template (chosen once, at construction) and the template font scaled to the screen. Its
// OnInitDialog translates the texts, creates the caption bar, switches to full-screen mode and
// lays the controls out against the screen. Derived dialogs register their controls with
// AddControl and set m_dwFlags in their constructors, and call this OnInitDialog first in their
// own. DoModal runs the dialog from the scaled template and returns its EndDialog value, or -1
// when the template did not load.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizableWnd.h"

namespace quilmet {

class CResizableDialog : public CResizableWndMFC<CDialogCE>, public pellard::CCaptionEnabledWindow {
 public:
  CResizableDialog();
  CResizableDialog(UINT nIDTemplate, qwl::Window* pParent, UINT nIDCaptionIcon = 0,
                   HINSTANCE hCaptionIconInst = nullptr);
  CResizableDialog(UINT nIDPortrait, UINT nIDWide, qwl::Window* pParent, UINT nIDCaptionIcon = 0,
                   HINSTANCE hCaptionIconInst = nullptr);

  UINT m_nIDCaptionIcon = 0;
  HINSTANCE m_hCaptionIconInst = nullptr;
  CScaledDialogTemplate m_dlgTemplate;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(qwl::DataExchange*) override {}

  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  LRESULT OnHelp(WPARAM wParam, LPARAM lParam);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnContextMenuMsg(qwl::Window* w, qwl::CPoint pt) { OnContextMenu(w, pt); }
  void OnInitMenuPopupMsg(qwl::MenuModel* m, UINT i, BOOL s) { OnInitMenuPopup(m, i, s); }
};

}  // namespace quilmet
