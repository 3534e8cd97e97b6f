// The satellites sheet's "L-Band" page: the receiver's L-band correction service (none,
// OmniSTAR, Calyra Live) and the satellite it listens to: chosen automatically, one of the
// receiver's own list, or a user-defined one (frequency, symbol rate, service id, scrambler).
//
// A change of service is sent at once, because the receiver's satellite list depends on it. The
// service read on the first activation goes back on every end of the sheet without OK (Cancel, a
// page error, the receiver closing), and only when the receiver holds another one by then. The
// user-defined values are checked when the page is left: the frequency as a whole number in
// 1525000000-1560000000 Hz, the service id and scrambler as up to four hexadecimal digits. A
// symbol rate is written only when it was read as one of the five rates or chosen.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <qwl/combobox.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "quilmet/SipEdit.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanPropertyPage.h"

class CSatellites_LBandPP : public CTessanPropertyPage {
 public:
  explicit CSatellites_LBandPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void OnCancel() override;

  void OnServiceChanged();
  void OnSatelliteChanged();

  // Puts the service read on the first activation back when the page switched the receiver to
  // another one and it holds another one still; true when nothing was left to do or it was done.
  // report: show a failure to the user.
  bool RestoreService(bool report);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Report(const pellard::CStdException& e, int line);

  quilmet::CSipEdit m_editFrequency;
  quilmet::CSipEdit m_editServiceId;
  quilmet::CSipEdit m_editScrambler;
  qwl::ComboBox m_comboService;
  qwl::ComboBox m_comboSatellite;
  qwl::ComboBox m_comboSymbolRate;
  pellard::ustring m_strFrequency;
  pellard::ustring m_strServiceId;
  pellard::ustring m_strScrambler;

  bool m_bLoaded = false;
  bool m_bHasOmniHp = false;
  std::optional<corvel::zqv::LBandService::ELBandService> m_initialService;
  // The service the receiver has now (what was read, then what the page sent).
  std::optional<corvel::zqv::LBandService::ELBandService> m_receiverService;
  // The page switched the receiver to another service than the first one read.
  bool m_switched = false;
  // The sheet ended with OK: the service chosen stands.
  bool m_committed = false;
  std::vector<corvel::CZqvReceiverMate::LBAND_SATELLITE> m_satellites;
  corvel::zqv::LBandService::ELBandService m_service = corvel::zqv::LBandService::NONE;
  pellard::ustring m_satName;
  std::uint32_t m_frequency = 0;
  std::optional<std::uint16_t> m_symbolRate;
  std::uint16_t m_serviceId = 0;
  std::uint16_t m_scrambler = 0;
};
