// The satellites sheet's legacy "SBAS" page (receivers with "waas/numb"): two SBAS channels set
// up by hand (on or off, the SBAS PRN received and the GPS number it is used under, how message
// type 0 is read, the ionospheric corrections) and whether the receiver reports true SBAS PRN
// numbers. Read on the first activation, every value written on OK.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <qwl/combobox.h>
#include <qwl/spinbutton.h>

#include <array>

#include "quilmet/SipEdit.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanPropertyPage.h"

class CSatellites_SBAS_LegacyPP : public CTessanPropertyPage {
 public:
  explicit CSatellites_SBAS_LegacyPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

  void OnChannel1Clicked() { OnChannelClicked(); }
  void OnChannel2Clicked() { OnChannelClicked(); }
  // Each channel's controls enabled exactly when the channel is on.
  void EnableChannelControls();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  static constexpr std::size_t kChannels = 2;

  void OnChannelClicked();
  void Load();

  bool m_bLoaded = false;
  std::array<int, kChannels> m_bChannel{};
  std::array<int, kChannels> m_nPrn{};
  std::array<int, kChannels> m_nGpsNumber{};
  std::array<int, kChannels> m_nInstead0{};
  std::array<quilmet::CSipEdit, kChannels> m_editInstead0;
  std::array<qwl::SpinButtonCtrl, kChannels> m_spinPrn;
  std::array<qwl::SpinButtonCtrl, kChannels> m_spinGpsNumber;
  std::array<qwl::SpinButtonCtrl, kChannels> m_spinInstead0;
  std::array<qwl::ComboBox, kChannels> m_comboIono;
  int m_bTrueNumbers = 0;
};
