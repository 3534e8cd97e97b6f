// qwl::Control: the base of the standard controls, and the control object a template control gets.
//
// A template control becomes the Qt widget of its class and style (CreateStandardControlWidget);
// the dialog then gives it a control object of the matching class (CreateStandardControlObject),
// unless the dialog bound its own object to the id. The control's state lives in its widget, so
// any object of the right class can take the window over (SubclassDlgItem). Controls notify their
// parent as the platform did: WM_COMMAND with (id, code) from buttons, edits, combo and list boxes,
// WM_NOTIFY from the common controls, WM_HSCROLL/WM_VSCROLL from track bars and up-down controls;
// each notification is offered to the control itself first (reflection).
//
// Programmatic changes (SetCurSel, SetCheck, SetPos) notify nothing, except the edit's text,
// whose EN_UPDATE and EN_CHANGE follow every change as on the platform.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/window.h>

#include <QIcon>
#include <memory>

namespace qwl {

using HICON = const QIcon*;

class Control : public Window {
 public:
  // Sends a notification code to ctl's parent as ctl's own (WM_COMMAND).
  static void Notify(Window* ctl, UINT code);
  static LRESULT NotifyHdr(Window* ctl, NMHDR& hdr, UINT code);
  // The owner-draw request of the control; the default passes it to the parent as WM_DRAWITEM.
  virtual void DrawItem(DRAWITEMSTRUCT* dis);
};

// Creates the control object that suits a widget made from tmpl: the object of its registered
// class, else a plain Control.
std::unique_ptr<Window> CreateStandardControlObject(const ControlTemplate& tmpl);

}  // namespace qwl
