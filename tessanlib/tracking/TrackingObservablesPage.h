// What the two "Obs" pages share: the elevation masks (tracking, position and, for the RTK engine
// of generation 3, RTK) and the PDOP masks, read when the page window is made and written on OK
// in the order read. The variant names the masks it has; a value out of range keeps the user on
// the page with the standard message and nothing is written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/tracking/TrackingPage.h"

class CTrackingObservablesPage : public CTrackingPage {
 public:
  struct VARIANT_INFO {
    bool rtk3;  // the RTK mask and RTK PDOP mask too
    const wchar_t* source;
    int lineRead;
    int lineWrite;
  };
  CTrackingObservablesPage(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId,
                           const VARIANT_INFO& variant);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  const VARIANT_INFO& m_variant;
  int m_trackingMask = 0;
  int m_positionMask = 0;
  double m_rtkMask = 0;
  double m_pdopMask = 0;
  double m_rtkPdopMask = 0;
};
