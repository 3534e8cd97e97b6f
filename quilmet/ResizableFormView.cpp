/*
 * Creates a form view from a scaled dialog template and then swaps scrolling for layout. Create
 * must run before OnInitialUpdate: it records the template's client size as the scroll size, and
 * OnInitialUpdate reads that back as the layout's starting size before setting the scroll size to
 * zero.
 */
#include "quilmet/ResizableFormView.h"

namespace quilmet {

namespace {
constexpr DWORD kDefaultStyle = qwl::WS_CHILD | qwl::WS_VISIBLE | qwl::WS_BORDER;
constexpr DWORD kFrameBits = qwl::WS_BORDER | qwl::WS_DLGFRAME;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CResizableFormView, CFormViewCE)
m.OnSize(&CResizableFormView::OnSize);
m.OnContextMenu(&CResizableFormView::OnContextMenuMsg);
m.OnInitMenuPopup(&CResizableFormView::OnInitMenuPopupMsg);
QWL_END_MESSAGE_MAP()

CResizableFormView::CResizableFormView(UINT nIDTemplate) : CResizableWndMFC<CFormViewCE>(nIDTemplate, nullptr, 0) {}

BOOL CResizableFormView::CreateFromTemplate(const wchar_t* lpszTemplateName, qwl::Window* pParentWnd,
                                            DWORD frameStyle) {
  // Only numeric resource ids are accepted, not string names, and the parent must already have a
  // widget.
  if (!lpszTemplateName || !IS_INTRESOURCE(lpszTemplateName) || !pParentWnd || !pParentWnd->GetWidget())
    return qwl::FALSE;
  const CScaledDialogTemplate scaled(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszTemplateName)));
  const qwl::DialogTemplate* t = scaled.GetTemplate();
  if (!t) return qwl::FALSE;
  // Works on a copy, as the scaled template is handed out as const.
  qwl::DialogTemplate child = *t;
  // The template's popup, caption and frame bits are removed, and only the frame bits of
  // frameStyle are put back. With the default style, just WS_BORDER gets through; CreateDlg passes
  // 0 and gets no frame.
  child.style = (child.style & ~(qwl::WS_POPUP | qwl::WS_CAPTION | kFrameBits)) | qwl::WS_CHILD | (frameStyle & kFrameBits);
  return CreateDialogWindow(child, pParentWnd->GetWidget(), true);
}

BOOL CResizableFormView::CreateDlg(const wchar_t* lpszTemplateName, qwl::Window* pParentWnd) {
  return CreateFromTemplate(lpszTemplateName, pParentWnd, 0);
}

BOOL CResizableFormView::Create(DWORD dwStyle, const qwl::RECT& rect, qwl::Window* pParentWnd, UINT nID) {
  return Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID, nullptr);
}

BOOL CResizableFormView::Create(const wchar_t*, const wchar_t*, DWORD dwStyle, const qwl::RECT& rect,
                                qwl::Window* pParentWnd, UINT nID, void*) {
  // A view that already has a window is refused.
  if (m_hWnd) return qwl::FALSE;
  const DWORD style = dwStyle ? dwStyle : kDefaultStyle;
  if (!CreateFromTemplate(MAKEINTRESOURCE(m_nIDTemplate), pParentWnd, style)) return qwl::FALSE;
  SetDlgCtrlID(static_cast<int>(nID));
  qwl::RECT client{};
  GetClientRect(&client);
  // Has to happen before MoveWindow: the client area still has the template's size here. If that
  // is 240 by 300 and the view is then moved into 480 by 272, the recorded size stays 240 by 300.
  SetScrollSizes(qwl::MM_TEXT, qwl::SIZE{client.right - client.left, client.bottom - client.top});
  const qwl::DialogTemplate* created = GetTemplate();
  if (created && !ExecuteDlgInit(created->dlgInit)) return qwl::FALSE;
  MoveWindow(rect, qwl::FALSE);
  if (style & qwl::WS_VISIBLE) ShowWindow(qwl::SW_SHOWNORMAL);
  return qwl::TRUE;
}

void CResizableFormView::OnInitialUpdate() {
  m_bInitialized = false;
  pellard::XlateWnd(this);
  Initialize(pellard::CCaptionCtrl::GetDefaultMode(), 0);
  // Read before the scroll sizes are cleared below, or the layout would start from 0 by 0.
  const qwl::SIZE total = GetTotalSize();
  SetInitialWindowSize(total);
  SetInitialClientSize(total);
  // From here on the controls are laid out instead of scrolled.
  SetScrollSizes(qwl::MM_TEXT, qwl::SIZE{0, 0});
  CFormViewCE::OnInitialUpdate();
  // Set only once the starting size is known; the call after it does the first layout.
  m_bInitialized = true;
  OnResizeClientArea(-1, -1, false, false);
}

LRESULT CResizableFormView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return EngineFirstWindowProc(msg, wParam, lParam);
}

void CResizableFormView::OnSize(UINT, int cx, int cy) {
  OnSizeOwnClient(cx, cy);
}

}  // namespace quilmet
