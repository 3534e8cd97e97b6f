// The setup sheet's "Modems" page: whether a modem connection first detects the modem.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/SetupPage.h"

class CSetupModemsPP : public CSetupPage {
 public:
  CSetupModemsPP();

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnAutoDetection();

 protected:
  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool Store() override;

  int m_nDetection = 0;  // 0 automatic, 1 manual
};
