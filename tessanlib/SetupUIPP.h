// The setup sheet's "UI" page: automatic or manual scaling of the user interface (used from the
// next start) and the precision of signal-to-noise values.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/SetupPage.h"
#include "quilmet/SipEdit.h"

class CSetupUIPP : public CSetupPage {
 public:
  CSetupUIPP();

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 protected:
  void OnAutoScaling();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool Store() override;
  void EnableRatio();

  quilmet::CSipEdit m_edRatio;
  bool m_bLoaded = false;
  int m_nAutoScaling = 1, m_nLoadedAutoScaling = 1;
  double m_fRatio = 1.0, m_fLoadedRatio = 1.0;
  int m_nSnrFraction = 0, m_nLoadedSnrFraction = 0;
};
