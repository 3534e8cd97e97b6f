// The "Positioning" page of the tracking and positioning sheet: the positioning mode, the DION
// mode and the standalone and DGNSS solutions, with the two radio groups kept consistent while
// the user clicks (a DION mode rules out some positioning modes and the RTK modes rule out some
// DION modes). A mode the receiver reports that the page does not know shows no button checked
// and is written only when the user picks one.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <array>

#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_GeneralPP : public CTrackingPage {
 public:
  explicit CTrackingPositioning_GeneralPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 225;
  static constexpr int kLineWrite = 282;

 protected:
  void OnModeClicked();
  void OnOffClicked();
  void UpdateDionButtons();
  void UpdateModeButtons();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read(corvel::CZqvReceiverMate& mate);

  int m_mode = -1;       // the checked mode button, -1 for none
  int m_dionMode = -1;   // the checked DION button, -1 before the read
  std::array<int, 4> m_solutions{};
  bool m_readDone = false;
  bool m_dionPresent = false;
  bool m_hd2BaseAllowed = false;
  bool m_rtkDion = false;
};
