// The "PPP" page of the tracking and positioning sheet: where the correction data come from, the
// dynamics model, integer ambiguity resolution and the QZSS health flag analysis (disabled when
// the receiver lacks it). A source or dynamics the receiver reports that the lists do not hold
// shows no entry selected and is written only when the user picks one.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_PPP_PP : public CTrackingPage {
 public:
  explicit CTrackingPositioning_PPP_PP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 106;
  static constexpr int kLineWrite = 146;

 private:
  void Read(corvel::CZqvReceiverMate& mate);

  qwl::ComboBox m_cbSource;
  qwl::ComboBox m_cbDynamics;
  bool m_readDone = false;
  int m_intResolution = 0;
  int m_alertFlag = 0;
  bool m_alertPresent = false;  // shown and enabled: the receiver answered its read
};
