#include "tessanlib/satellites/SatellitesPS.h"

#include <qwl/uiwait.h>

#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;

constexpr unsigned kSatellitesPSMateFactor = 5;
constexpr wchar_t kSatellitesPSSource[] = L"SatellitesPS";

std::shared_ptr<corvel::IReceiver>&& SatellitesPSResources(std::shared_ptr<corvel::IReceiver>&& receiver) {
  EnsureSatellitesResources();
  return std::move(receiver);
}

// Whether the probe answers; a refusal, a time-out or a cancel only says no.
template <class Probe>
bool Answers(Probe probe) {
  try {
    return probe();
  } catch (const pellard::CStdException&) {
    return false;
  }
}

}  // namespace

CSatellitesPS::CSatellitesPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet(SatellitesPSResources(std::move(receiver)), IDS_SATELLITES, parent, 0, IDI_SATELLITES,
                           nullptr),
      m_pageConstellations(m_pReceiver),
      m_pageSignals(m_pReceiver),
      m_pageGPS(m_pReceiver),
      m_pageGLONASS(m_pReceiver),
      m_pageGalileo(m_pReceiver),
      m_pageBeiDou(m_pReceiver),
      m_pageSbasLegacy(m_pReceiver),
      m_pageSbasNew(m_pReceiver),
      m_pageQZSS(m_pReceiver),
      m_pageIRNSS(m_pReceiver),
      m_pageOmniSTAR(m_pReceiver),
      m_pageLBand(m_pReceiver),
      m_parent(parent) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

void CSatellitesPS::ChoosePages() {
  // The probes run while the UI thread repaints; the pages are added on it afterwards.
  struct Found {
    bool galileo = false, beidou = false, legacySbas = false, irnss = false, omnistar = false, lband = false;
  };
  const Found found = qwl::UiWait::WhilePainting([this] {
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesPSMateFactor);
    Found f;
    f.galileo = Answers([&] { return mate.HasGalileoLock(); });
    f.beidou = Answers([&] { return mate.HasBeiDouLock(); });
    f.legacySbas = Answers([&] {
      mate.GetWaasTruePrnNumbers();
      return true;
    });
    f.irnss = Answers([&] { return mate.GetIrnssLockKind() != 0; });
    f.omnistar = Answers([&] {
      mate.GetOmniBeamFrequency();
      return true;
    });
    f.lband = Answers([&] {
      mate.GetLBandStatLock();
      return true;
    });
    return f;
  });
  while (GetPageCount() != 0) RemovePage(0);
  AddPage(&m_pageConstellations);
  AddPage(&m_pageSignals);
  AddPage(&m_pageGPS);
  AddPage(&m_pageGLONASS);
  if (found.galileo) AddPage(&m_pageGalileo);
  if (found.beidou) AddPage(&m_pageBeiDou);
  AddPage(found.legacySbas ? static_cast<qwl::PropertyPage*>(&m_pageSbasLegacy) : &m_pageSbasNew);
  AddPage(&m_pageQZSS);
  if (found.irnss) AddPage(&m_pageIRNSS);
  if (found.omnistar) AddPage(&m_pageOmniSTAR);
  if (found.lband) AddPage(&m_pageLBand);
}

qwl::INT_PTR CSatellitesPS::DoModal() {
  try {
    ChoosePages();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_parent ? m_parent->m_hWnd : nullptr, pellard::MB_ICONERROR, kSatellitesPSSource, __LINE__);
    return qwl::IDCANCEL;
  }
  const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  // However the sheet ended without OK (a page's error, the receiver closing), the L-band service
  // the user tried goes back; the user has seen the reason the sheet ended already.
  if (result != qwl::IDOK) m_pageLBand.RestoreService(false);
  return result;
}
