// CTessanPropertyPage: the base of the kernel library's receiver pages (see TessanBaseWnd.h).
// Ending the page ends the sheet that holds it.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanBaseWnd.h"

class CTessanPropertyPage : public CTessanBaseWnd<quilmet::CResizablePropertyPage> {
 public:
  CTessanPropertyPage(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId);
  CTessanPropertyPage(ReceiverPtr receiver, qwl::UINT templateId);
};
