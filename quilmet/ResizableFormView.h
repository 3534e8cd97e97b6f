// quilmet::CResizableFormView: the base of the form views (the views of the receiver file
// explorer).
//
// The view's window is made from the form template with its font scaled to the screen, as a
// bordered visible child when the style is 0. After OnInitialUpdate the view no longer scrolls:
// the template's size becomes the layout engine's initial size and the controls follow their
// AddControl rules on every size change; size changes before it lay nothing out.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizableWnd.h"

namespace quilmet {

class CResizableFormView : public CResizableWndMFC<CFormViewCE> {
 public:
  explicit CResizableFormView(UINT nIDTemplate);

  // The class and window names are not used. FALSE when the scaled template cannot be made or
  // its initialisation rows cannot be run.
  virtual BOOL Create(const wchar_t* lpszClassName, const wchar_t* lpszWindowName, DWORD dwStyle,
                      const qwl::RECT& rect, qwl::Window* pParentWnd, UINT nID, void* pContext);
  BOOL Create(DWORD dwStyle, const qwl::RECT& rect, qwl::Window* pParentWnd, UINT nID) override;
  // Makes the view's window from the scaled template of that name, as a child of parent.
  BOOL CreateDlg(const wchar_t* lpszTemplateName, qwl::Window* pParentWnd);
  void OnInitialUpdate() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(qwl::DataExchange*) override {}

  void OnSize(UINT type, int cx, int cy);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateFromTemplate(const wchar_t* lpszTemplateName, qwl::Window* pParentWnd, DWORD frameStyle);
  void OnContextMenuMsg(qwl::Window* w, qwl::CPoint pt) { OnContextMenu(w, pt); }
  void OnInitMenuPopupMsg(qwl::MenuModel* m, UINT i, BOOL s) { OnInitMenuPopup(m, i, s); }
};

}  // namespace quilmet
