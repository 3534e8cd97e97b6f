// The view the frame holds until the device-action view is built: the program's empty form with
// its caption bar, which shows the view's title.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/caption.h>

#include "quilmet/ResizableFormView.h"

class CStandInView : public quilmet::CResizableFormView, public pellard::CCaptionEnabledWindow {
 public:
  CStandInView();

  void OnInitialUpdate() override;
  qwl::LRESULT WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) override;
};
