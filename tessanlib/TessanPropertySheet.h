// CTessanPropertySheet: the base of the kernel library's receiver sheets (see TessanBaseWnd.h).
// Its pages of the same family hear the receiver's events each for themselves; whichever handles
// the end of the I/O thread first ends the sheet.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanBaseWnd.h"

class CTessanPropertySheet : public CTessanBaseWnd<quilmet::CResizablePropertySheet> {
 public:
  // The caption string, the owner, the page shown first, the caption icon and the module of the
  // icon (null: the current one).
  CTessanPropertySheet(ReceiverPtr receiver, qwl::UINT captionId, qwl::Window* parent, qwl::UINT selectPage,
                       qwl::UINT captionIcon, qwl::HINSTANCE resources);
};
