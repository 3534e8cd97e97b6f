// The "Kelda" page of the tracking and positioning sheet: the two-antenna heading engine on or
// off, L2 for VHD, the initialisation type and the antenna separation (the manual value, 0 to
// 10 m, the value the receiver computed and whether it saves it), and the advanced Kelda dialog,
// whose record the page reads with its own settings and writes after them on the sheet's OK.
// What the receiver does not answer is disabled or hidden and not written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "tessanlib/tracking/AdvancedKeldaStruct.h"
#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_KeldaPP : public CTrackingPage {
 public:
  explicit CTrackingPositioning_KeldaPP(ReceiverPtr receiver);

  static constexpr int kLineRead = 204;
  static constexpr int kLineWrite = 249;
  static constexpr double kMaxSeparation = 10.0;

  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  const AdvancedKeldaStruct& Advanced() const { return m_advanced; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read(corvel::CZqvReceiverMate& mate);
  void Write(corvel::CZqvReceiverMate& mate);
  void FillInitTypeCombo(int value);
  void UpdateControls();
  void OnAdvanced();

  bool m_readDone = false;
  bool m_l2Present = false;
  bool m_saveShown = true;
  int m_enabled = 0;
  int m_useL2 = 0;
  int m_saveComputed = 0;
  double m_manualSeparation = 1.0;
  double m_computedSeparation = 0.0;
  AdvancedKeldaStruct m_advanced;
  qwl::ComboBox m_cbInitType;
};
