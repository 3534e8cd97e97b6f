// The application's setup sheet: the global settings and the log server's options on five pages
// (UI, Receiver, Status, Modems, Advanced). It needs no receiver and has no Apply button.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/SetupAdvancedPP.h"
#include "tessanlib/SetupModemsPP.h"
#include "tessanlib/SetupReceiverPP.h"
#include "tessanlib/SetupStatusPP.h"
#include "tessanlib/SetupUIPP.h"

class CSetupPS : public quilmet::CResizablePropertySheet {
 public:
  CSetupPS(qwl::Window* parent, qwl::UINT selectPage);

  CSetupUIPP m_UIPage;
  CSetupReceiverPP m_ReceiverPage;
  CSetupStatusPP m_StatusPage;
  CSetupModemsPP m_ModemsPage;
  CSetupAdvancedPP m_AdvancedPage;
};
