// CLumoToolsCompassPP ("Compass"): the handheld's own compass, live on a compass rose. The page
// powers the compass each time it becomes active and off when it goes; "Calibrate" pauses the
// rose for the calibration dialog. A power failure on activation is reported (source
// LumoToolsCompassPP) and ends the sheet; one on the way out is ignored.
//
// Thread safety: UI thread only; the rose's reading thread shares the hardware through it.
#pragma once

#include "brackel/brackel.h"
#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/sensors/CompassCtrlLumo.h"

class CLumoToolsCompassPP : public quilmet::CResizablePropertyPage {
 public:
  CLumoToolsCompassPP();
  ~CLumoToolsCompassPP() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  CCompassCtrlLumo& Compass() { return m_compass; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnDestroy();
  void OnCalibrate();

  brackel::CUniversalLumo m_lumo;
  CCompassCtrlLumo m_compass{&m_lumo};
};
