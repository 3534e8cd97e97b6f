// CLumoToolsReceiverPP ("Receiver"): the handheld's internal GNSS receiver: its power with a
// button that offers the opposite, a reset, the clearing of its NVRAM, and the power flags of bits
// 0 to 2 (on at connect, off at disconnect, off at exit).
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/sensors/LumoToolsPage.h"

class CLumoToolsReceiverPP : public CLumoToolsPage {
 public:
  CLumoToolsReceiverPP();

  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void RefreshPower();
  void OnPower();
  // Not named OnReset: that is the page's Cancel notification.
  void OnResetReceiver();
  void OnClearNvram();
};
