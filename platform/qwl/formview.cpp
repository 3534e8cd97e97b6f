/*
 * Turns a dialog template into a child view: it restyles a copy of the template, creates the
 * window from it, records its size and only then moves it to the caller's rectangle.
 */
#include "qwl/formview.h"

namespace qwl {

BOOL FormView::Create(DWORD style, const RECT& rect, Window* parent, UINT id) {
  if (!parent || !parent->GetWidget() || m_hWnd) return FALSE;
  const DialogTemplate* t = ResolveTemplate();
  if (!t) return FALSE;
  if (style == 0) style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  DialogTemplate copy = *t;
  copy.style = (copy.style & ~(WS_POPUP | WS_CAPTION | WS_BORDER | WS_DLGFRAME)) | WS_CHILD |
               (style & (WS_BORDER | WS_DLGFRAME));
  CreateDialogWindow(copy, parent->GetWidget(), true);
  SetDlgCtrlID(static_cast<int>(id));
  // Read before MoveWindow, so the scroll sizes hold the template's size, not rect's.
  const QSize s = GetWidget()->size();
  SetScrollSizes(MM_TEXT, SIZE{s.width(), s.height()});
  ExecuteDlgInit(copy.dlgInit);
  MoveWindow(rect, FALSE);
  if (style & WS_VISIBLE) GetWidget()->show();
  return TRUE;
}

void FormView::OnInitialUpdate() {
  UpdateData(FALSE);
}

}  // namespace qwl
