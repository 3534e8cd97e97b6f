// CTessanDialog: the base of the kernel library's receiver dialogs (see TessanBaseWnd.h).
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanBaseWnd.h"

class CTessanDialog : public CTessanBaseWnd<quilmet::CResizableDialog> {
 public:
  // The template, the owner and the caption icon (0: none); icons come from the current module.
  CTessanDialog(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent, qwl::UINT captionIcon);
  // The wide template on a wide screen, else the portrait one.
  CTessanDialog(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId, qwl::Window* parent,
                qwl::UINT captionIcon);
};
