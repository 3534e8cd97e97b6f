// CLumoToolsPS ("HVL Tools"): the handheld's own hardware: its internal receiver, its internal
// modem (only on the model that has one) and its compass. It talks to no receiver.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/sensors/LumoToolsCompassPP.h"
#include "tessanlib/sensors/LumoToolsModemPP.h"
#include "tessanlib/sensors/LumoToolsReceiverPP.h"

class CLumoToolsPS : public quilmet::CResizablePropertySheet {
 public:
  CLumoToolsPS(qwl::Window* parent, qwl::UINT selectPage);
  ~CLumoToolsPS() override;

  qwl::BOOL OnInitDialog() override;

 private:
  std::unique_ptr<CLumoToolsReceiverPP> m_receiverPage;
  std::unique_ptr<CLumoToolsModemPP> m_modemPage;  // null without an internal modem
  std::unique_ptr<CLumoToolsCompassPP> m_compassPage;
};
