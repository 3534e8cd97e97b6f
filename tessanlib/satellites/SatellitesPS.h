// CSatellitesPS: the "Satellites" sheet, where the user chooses which satellite systems, signals
// and satellites the receiver tracks and uses, and how it takes SBAS, L-band and OmniSTAR
// corrections.
//
// The sheet holds one object of every page it can show and decides in DoModal, by asking the
// receiver, which pages to add: always Constellations, Signals, GPS and GLONASS; Galileo, BeiDou
// and NavIC when the receiver has their satellite sets; the legacy SBAS page when the receiver
// answers "waas/numb", else the new one; QZSS; OmniSTAR and L-band when their parameters answer.
// Each probe is guarded on its own: a refused or unanswered probe only leaves its page out. The
// sheet itself sends no settings; each page reads on its first activation and writes on OK. When
// the sheet ends without OK, the L-band page puts back the service it switched the receiver to.
//
// Thread safety: UI thread only; the probes wait on it without pumping.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/satellites/Satellites_BeiDouPP.h"
#include "tessanlib/satellites/Satellites_ConstellationsPP.h"
#include "tessanlib/satellites/Satellites_GLONASSPP.h"
#include "tessanlib/satellites/Satellites_GPSPP.h"
#include "tessanlib/satellites/Satellites_GalileoPP.h"
#include "tessanlib/satellites/Satellites_IRNSSPP.h"
#include "tessanlib/satellites/Satellites_LBandPP.h"
#include "tessanlib/satellites/Satellites_OmniSTARPP.h"
#include "tessanlib/satellites/Satellites_QZSSPP.h"
#include "tessanlib/satellites/Satellites_SBAS_LegacyPP.h"
#include "tessanlib/satellites/Satellites_SBAS_NewPP.h"
#include "tessanlib/satellites/Satellites_SignalsPP.h"

class CSatellitesPS : public CTessanPropertySheet {
 public:
  CSatellitesPS(ReceiverPtr receiver, qwl::Window* parent);

  // IDOK when the user closed the sheet with OK; IDCANCEL when cancelled or when the pages could
  // not be chosen (reported over the parent).
  qwl::INT_PTR DoModal() override;

  // Chooses the pages by asking the receiver (what DoModal does before the sheet shows).
  void ChoosePages();

 private:
  CSatellites_ConstellationsPP m_pageConstellations;
  CSatellites_SignalsPP m_pageSignals;
  CSatellites_GPSPP m_pageGPS;
  CSatellites_GLONASSPP m_pageGLONASS;
  CSatellites_GalileoPP m_pageGalileo;
  CSatellites_BeiDouPP m_pageBeiDou;
  CSatellites_SBAS_LegacyPP m_pageSbasLegacy;
  CSatellites_SBAS_NewPP m_pageSbasNew;
  CSatellites_QZSSPP m_pageQZSS;
  CSatellites_IRNSSPP m_pageIRNSS;
  CSatellites_OmniSTARPP m_pageOmniSTAR;
  CSatellites_LBandPP m_pageLBand;
  qwl::Window* m_parent;
};
