// The satellites sheet's "OmniSTAR" page: the VBS and HP engines and the nominal beam (frequency
// in kHz and symbol rate), chosen in the satellite selection dialog; the information dialog shows
// the subscriptions.
//
// The beam's symbol rate goes back only when it was read as one of the five rates or chosen; a
// receiver without the HP engine values shows the HP group disabled and gets neither HP write.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <optional>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanPropertyPage.h"

class CSatellites_OmniSTARPP : public CTessanPropertyPage {
 public:
  explicit CSatellites_OmniSTARPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;

  void OnSelectSatellite();
  void OnInformation();
  void UpdateNominalText();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool m_bLoaded = false;
  bool m_bHasHpEngine = false;
  int m_nominalFrequency = 0;
  std::optional<corvel::zqv::OmniSymbolRate::EOmniSymbolRate> m_symbolRate;
  pellard::ustring m_symbolRateText;  // as read, for a rate that is none of the five
  int m_bVbsEngine = 0;
  int m_bHpEngine = 0;
  int m_bWaitVbs = 0;
  pellard::ustring m_strNominal;
};
