// CLumoToolsModemPP ("Modem"): the handheld's internal modem: its model (empty for a model the
// page does not know), its power with a button that offers the opposite, and the power flags of
// bits 3 to 5. Model and power are read afresh each time the page becomes active.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/sensors/LumoToolsPage.h"

class CLumoToolsModemPP : public CLumoToolsPage {
 public:
  CLumoToolsModemPP();

  qwl::BOOL OnSetActive() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void RefreshModel();
  void RefreshPower();
  void OnPower();
};
