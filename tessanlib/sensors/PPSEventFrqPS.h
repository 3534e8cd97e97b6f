// The "Input & Output Pulses" sheet: the receiver's pulse outputs, event inputs and external
// frequency. Each run drops the cached timing values and builds its page list afresh from the
// trees the receiver has: a pulse page per "dev/pps/a" and "dev/pps/b", an event page per
// "dev/event/a" and "dev/event/b", and one frequency page when it has "frq" or "osc". The
// parameter cache is on while the sheet runs. A failure before the sheet shows is reported and
// gives IDCANCEL; a receiver with none of the trees gets the message that the hardware lacks the
// function, rather than an empty sheet.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/sensors/EventPP.h"
#include "tessanlib/sensors/FrqPP.h"
#include "tessanlib/sensors/PPS_PP.h"

class CPPSEventFrqPS : public CTessanPropertySheet {
 public:
  static constexpr int kLineProbe = 66;

  CPPSEventFrqPS(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;

 private:
  CPPS_PP m_ppsA;
  CPPS_PP m_ppsB;
  CEventPP m_eventA;
  CEventPP m_eventB;
  CFrqPP m_frq;
};
