// What every page of the setup sheet shares: its two templates and layout from the setup tables,
// and storing on OK. The sheet's OK reaches a shown page through OnApply and OnOK; each stores
// (storing is idempotent) and a refused value keeps the sheet open with nothing stored.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizablePropertySheet.h"

class CSetupPage : public quilmet::CResizablePropertyPage {
 public:
  CSetupPage(qwl::UINT portraitTemplate, qwl::UINT wideTemplate);

  qwl::BOOL OnApply() override;
  void OnOK() override;

 protected:
  // Reads the controls and writes the settings; false when a value is refused.
  virtual bool Store() = 0;
};
