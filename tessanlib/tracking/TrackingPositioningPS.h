// The "Tracking & Positioning" sheet: it probes the receiver, adds the pages the receiver can
// serve in a fixed order (antenna, observables, general, base, RTK, PPP, HD2, Kelda, advanced)
// and runs them. A page that ends the sheet with 4 asked for a soft reset: the sheet resets the
// receiver after it has closed and passes the 4 on (reconnect). A refused reset is told to the
// user; a reset that gets no answer is not (a resetting receiver does not answer).
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/tracking/TrackingPositioning_AdvPP.h"
#include "tessanlib/tracking/TrackingPositioning_AntPP.h"
#include "tessanlib/tracking/TrackingPositioning_BasePP.h"
#include "tessanlib/tracking/TrackingPositioning_GeneralPP.h"
#include "tessanlib/tracking/TrackingPositioning_HD2PP.h"
#include "tessanlib/tracking/TrackingPositioning_KeldaPP.h"
#include "tessanlib/tracking/TrackingPositioning_ObsPP.h"
#include "tessanlib/tracking/TrackingPositioning_ObsRTK3PP.h"
#include "tessanlib/tracking/TrackingPositioning_PPP_PP.h"
#include "tessanlib/tracking/TrackingPositioning_RTKPP.h"

class CTrackingPositioningPS : public CTessanPropertySheet {
 public:
  static constexpr int kResetResult = 4;
  static constexpr int kLineProbe = 95;

  CTrackingPositioningPS(ReceiverPtr receiver, qwl::Window* parent);
  ~CTrackingPositioningPS() override;

  qwl::INT_PTR DoModal() override;

 private:
  void AddPages(corvel::CZqvReceiverMate& mate);
  void ResetReceiver();

  // In construction order; destroyed in reverse.
  CTrackingPositioning_AntPP m_antenna;
  CTrackingPositioning_ObsPP m_obs;
  CTrackingPositioning_ObsRTK3PP m_obsRtk3;
  CTrackingPositioning_GeneralPP m_general;
  CTrackingPositioning_BasePP m_base;
  CTrackingPositioning_RTKPP m_rtk;
  CTrackingPositioning_PPP_PP m_ppp;
  CTrackingPositioning_HD2PP m_hd2;
  CTrackingPositioning_KeldaPP m_kelda;
  CTrackingPositioning_AdvPP m_advanced;
};
