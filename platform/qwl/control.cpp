/*
 * Sends a control's notifications and draw requests to its parent window as messages, the
 * notifications stamped with the control's own id and handle, and picks the object class for a
 * template control.
 */
#include "qwl/control.h"

#include "qwl/windowclass.h"

namespace qwl {

std::unique_ptr<Window> CreateStandardControlObject(const ControlTemplate& t) {
  if (ObjectMaker make = FindClassObjectMaker(t.className)) return make();
  return std::make_unique<Control>();
}

void Control::Notify(Window* ctl, UINT code) {
  if (!ctl || !ctl->m_hWnd) return;
  Window* parent = ctl->GetParent();
  if (!parent) return;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(ctl->GetDlgCtrlID()), code),
                      static_cast<LPARAM>(ParamFromHandle(ctl->m_hWnd)));
}

LRESULT Control::NotifyHdr(Window* ctl, NMHDR& hdr, UINT code) {
  if (!ctl || !ctl->m_hWnd) return 0;
  Window* parent = ctl->GetParent();
  if (!parent) return 0;
  // These three fields are overwritten here, so a caller needs to fill only what follows the
  // header in its own structure.
  hdr.hwndFrom = ctl->m_hWnd;
  hdr.idFrom = static_cast<std::uintptr_t>(static_cast<unsigned>(ctl->GetDlgCtrlID()));
  hdr.code = code;
  return parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void Control::DrawItem(DRAWITEMSTRUCT* dis) {
  if (Window* parent = GetParent())
    parent->SendMessage(WM_DRAWITEM, dis->CtlID, reinterpret_cast<LPARAM>(dis));
}

}  // namespace qwl
