// CPowerOnCaptureToolTip: the pop-up over the installation page that asks the user to power-cycle
// the device while the loader waits to capture it; the word-wrapped text as wide as the page.
//
// Thread safety: UI thread.
#pragma once

#include "quilmet/CustomToolTip.h"

class CPowerOnCaptureToolTip : public quilmet::CCustomToolTip {
 protected:
  bool DrawContent(QPainter& dc, qwl::SIZE& size) override;
};
