// The setup sheet's "Receiver" page: the coordinate system and, through the advanced connection
// dialog, the receiver's initialisation parameters (both stored only when the sheet ends with OK).
//
// Thread safety: UI thread only.
#pragma once

#include <corvel/IReceiver.h>

#include "tessanlib/SetupPage.h"

class CSetupReceiverPP : public CSetupPage {
 public:
  CSetupReceiverPP();

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnAdvancedConnectionSettings();

 protected:
  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool Store() override;

  int m_nCoordSystem = 0;
  corvel::IReceiver::INIT_PARAMETERS m_InitParameters;
};
