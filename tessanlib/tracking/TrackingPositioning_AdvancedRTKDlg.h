// The "Adv. RTK" dialog: VRS mode, IF baseline, weighting by residuals, the maximum residual and
// the AMP mode of the RTK engine. It edits only the record its caller read from the receiver and
// sends nothing itself; OK stores the user's values in the record, Cancel leaves it as it was.
// A setting the receiver did not answer has its control disabled and stays empty.
//
// The AMP list offers Bridge and Rare from firmware 5.4 on and VHD only with the heading L2
// switch. A current mode the list cannot offer stays as it is (and unwritten by the page) unless
// the user picks an entry.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "tessanlib/TessanDialog.h"
#include "tessanlib/tracking/AdvancedRTKStruct.h"

class CTrackingPositioning_AdvancedRTKDlg : public CTessanDialog {
 public:
  static constexpr double kMaxIfBaseline = 999999.8;
  static constexpr int kMaxResidual = 1000;

  CTrackingPositioning_AdvancedRTKDlg(ReceiverPtr receiver, qwl::Window* parent, AdvancedRTKStruct& record);

  // Whether the AMP list shows this processing mode for the record's receiver.
  static bool OffersAmpMode(const AdvancedRTKStruct& record, int value);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  AdvancedRTKStruct& m_record;
  int m_vrs = 0;
  double m_ifBaseline = 0.0;
  int m_weight = 0;
  int m_maxResidual = 0;
  qwl::ComboBox m_cbAmpMode;
};
