/*
 * Runs a dialog from a scaled template and puts a caption bar and a layout engine around the
 * platform's own handling. Construction picks the template, DoModal hands it to the platform, and
 * OnInitDialog prepares the window. Each message then passes through the caption, the engine and
 * the platform in that order, and m_bInitialized holds back layout until set-up is complete.
 */
#include "quilmet/ResizableDialog.h"

#include "qwl/screen.h"

namespace quilmet {

CResizableDialog::CResizableDialog() : CResizableWndMFC<CDialogCE>() {}

CResizableDialog::CResizableDialog(UINT nIDTemplate, qwl::Window* pParent, UINT nIDCaptionIcon,
                                   HINSTANCE hCaptionIconInst)
    : CResizableWndMFC<CDialogCE>(nIDTemplate, pParent, 0),
      pellard::CCaptionEnabledWindow(pellard::CCaptionCtrl::GetDefaultMode()),
      m_nIDCaptionIcon(nIDCaptionIcon),
      m_hCaptionIconInst(hCaptionIconInst),
      m_dlgTemplate(nIDTemplate, L"Tahoma", 8) {}

CResizableDialog::CResizableDialog(UINT nIDPortrait, UINT nIDWide, qwl::Window* pParent, UINT nIDCaptionIcon,
                                   HINSTANCE hCaptionIconInst)
    : CResizableDialog(pellard::IsWideScreen() ? nIDWide : nIDPortrait, pParent, nIDCaptionIcon,
                       hCaptionIconInst) {}

QWL_BEGIN_MESSAGE_MAP(CResizableDialog, CDialogCE)
m.OnContextMenu(&CResizableDialog::OnContextMenuMsg);
m.OnInitMenuPopup(&CResizableDialog::OnInitMenuPopupMsg);
m.Message(qwl::WM_MEASUREITEM, &CResizableDialog::OnMeasureItemMessage);
m.OnSize(&CResizableDialog::OnSize);
m.Message(qwl::WM_DESTROY, &CResizableDialog::OnDestroy);
m.Message(qwl::WM_HELP, &CResizableDialog::OnHelp);
m.Message(qwl::WM_CONTEXT_HELP, &CResizableDialog::OnHelp);
QWL_END_MESSAGE_MAP()

INT_PTR CResizableDialog::DoModal() {
  // The platform runs the dialog from the rewritten template in memory.
  m_nIDTemplate = 0;
  InitModalIndirect(m_dlgTemplate.GetTemplate(), m_pParentWnd);
  return CDialogCE::DoModal();
}

BOOL CResizableDialog::OnInitDialog() {
  // Size messages that arrive during set-up must not start a layout, because OnSize tests this
  // flag.
  m_bInitialized = false;
  pellard::XlateWnd(this);
  DWORD style = 0x20;
  // Bit 0x2 of m_dwFlags is inverted on its way into the style, bit 0x4 is copied. Flags of 0 give
  // 0x22, 0x4 gives 0x26 and 0x2 gives 0x20.
  if (!(m_dwFlags & 0x2)) style |= 0x2;
  if (m_dwFlags & 0x4) style |= 0x4;
  const HINSTANCE iconModule = m_hCaptionIconInst ? m_hCaptionIconInst : qwl::AfxGetResourceHandle();
  GetCaptionCtrl().Create(this, m_nIDCaptionIcon, iconModule, style, 0);
  m_bFullScreen = qwl::TRUE;
  // Needs the caption created first, since its mode and height are passed on.
  Initialize(GetCaptionCtrl().GetMode(), GetCaptionCtrl().GetHeight());
  CDialogCE::OnInitDialog();
  m_resizableWnd.SetupFullScreenMode(true, true);
  m_bInitialized = true;
  m_resizableWnd.OnResizeClientArea(-1, -1, true, false);
  return qwl::TRUE;
}

LRESULT CResizableDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A message the caption consumes ends here with the caption's result; neither the engine nor the
  // platform sees it.
  if (pellard::CCaptionEnabledWindow::OnWindowProc(msg, wParam, lParam, result)) return result;
  CResizableWndMFC<CDialogCE>::OnWindowProc(msg, wParam, lParam);
  // The engine has handled these; the platform's own handling of dialogs must not run.
  if (msg == qwl::WM_ACTIVATE || msg == qwl::WM_SETTINGCHANGE) return 0;
  return CResizableWndMFC<CDialogCE>::WindowProc(msg, wParam, lParam);
}

void CResizableDialog::OnSize(UINT, int, int) {
  // A dialog that covers the screen lays out against the screen; a box of its own size (the
  // About box) against that size, or its controls would reach past its edges.
  const int w = m_bFullScreen ? pellard::GetSystemMetrics(qwl::SM_CXSCREEN) : -1;
  const int h = m_bFullScreen ? pellard::GetSystemMetrics(qwl::SM_CYSCREEN) : -1;
  // The platform deals with the size change before the controls are placed.
  Default();
  if (m_bInitialized) m_resizableWnd.OnResizeClientArea(w, h, false, false);
}

void CResizableDialog::OnDestroy() {
  Default();
}

LRESULT CResizableDialog::OnHelp(WPARAM, LPARAM) {
  // The help page is looked up by the runtime class name, so renaming a dialog class also changes
  // the key it asks for.
  const pellard::ustring key = GetRuntimeClassName();
  OpenHelp(this, key.c_str());
  return qwl::TRUE;
}

}  // namespace quilmet
