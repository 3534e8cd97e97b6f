// The "HD2" page of the tracking and positioning sheet: the HD2 rover switch, the antenna
// separation the receiver computed (shown, never written) and whether it is kept, and the azimuth
// smoothing with its weight. Each group is enabled and written only when the receiver answered
// its read.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_HD2PP : public CTrackingPage {
 public:
  explicit CTrackingPositioning_HD2PP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 132;
  static constexpr int kLineWrite = 174;
  static constexpr double kMinWeight = 0.001;
  static constexpr double kMaxWeight = 1.0;

 protected:
  void UpdateEnabling();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read(corvel::CZqvReceiverMate& mate);

  bool m_readDone = false;
  bool m_roverPresent = false;
  bool m_separationPresent = false;
  bool m_saveModePresent = false;
  bool m_smoothingPresent = false;
  int m_rover = 0;
  double m_separation = 0.0;
  int m_saveSeparation = 0;
  int m_smoothing = 0;
  double m_smoothingWeight = 0.006;
};
