// The "Adv. Kelda" dialog: the Kelda engine's initial heading and inclination, their shifts and
// four switches, edited in the Kelda page's record. It sends nothing; OK stores the values in the
// record, Cancel leaves it as it was. A setting the receiver did not answer is disabled.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanDialog.h"
#include "tessanlib/tracking/AdvancedKeldaStruct.h"

class CTrackingPositioning_AdvancedKeldaDlg : public CTessanDialog {
 public:
  CTrackingPositioning_AdvancedKeldaDlg(ReceiverPtr receiver, qwl::Window* parent, AdvancedKeldaStruct& record);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  AdvancedKeldaStruct& m_record;
  double m_heading;
  double m_inclination;
  double m_headingShift;
  double m_inclinationShift;
  int m_lineBiases;
  int m_cable;
  int m_smoothing;
  int m_headingOnly;
};
