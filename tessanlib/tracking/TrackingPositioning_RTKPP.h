// The "RTK" page of the tracking and positioning sheet: delayed or extrapolated RTK output, the
// extrapolation time (at most 60 s before firmware 5.1, 600 s from it on), the base corrections
// period, the rover dynamics and the ambiguity fixing level, and the advanced RTK dialog, whose
// record the page reads with its own settings and writes after them on the sheet's OK.
//
// The RTK engine's generation decides where the dynamics and the IF baseline live: generation 2
// under pos/pd (dynamics a number, 0 static to 1 kinematic), generation 3 under pos/rtk; other
// generations have neither. A dynamics value no entry stands for is not written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "tessanlib/tracking/AdvancedRTKStruct.h"
#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_RTKPP : public CTrackingPage {
 public:
  explicit CTrackingPositioning_RTKPP(ReceiverPtr receiver);

  static constexpr int kLineRead = 183;
  static constexpr int kLineWrite = 258;
  static constexpr int kDelay = 0;
  static constexpr int kExtrapolation = 1;

  // The longest extrapolation time the firmware allows, in seconds.
  static double MaxExtrapolationTime(const corvel::zqv::FW_VERSION& firmware);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  const AdvancedRTKStruct& Advanced() const { return m_advanced; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read(corvel::CZqvReceiverMate& mate);
  void Write(corvel::CZqvReceiverMate& mate);
  void UpdateEnabling();
  void OnAdvanced();

  bool m_readDone = false;
  AdvancedRTKStruct m_advanced;
  int m_outputMode = kDelay;
  double m_extrapolationTime = 0.0;
  double m_maxExtrapolationTime = 60.0;
  double m_correctionsPeriod = 0.0;
  qwl::ComboBox m_cbDynamics;
  qwl::ComboBox m_cbFixingLevel;
};
