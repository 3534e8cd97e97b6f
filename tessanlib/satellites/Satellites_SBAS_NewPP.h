// The satellites sheet's new "SBAS" page (receivers without "waas/numb"): the SBAS satellites
// tracked, with the QZSS SAIF satellites after them, and those used for positioning, as the
// satellite-set pages show them; and how SBAS channel 1 reads message type 0 and takes
// ionospheric corrections.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <qwl/combobox.h>
#include <qwl/spinbutton.h>

#include "quilmet/SipEdit.h"
#include "tessanlib/satellites/SatelliteSetPage.h"

class CSatellites_SBAS_NewPP : public CSatelliteSetPage {
 public:
  explicit CSatellites_SBAS_NewPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

 protected:
  void LoadMore(corvel::CZqvReceiverMate& mate) override;
  void WriteMore(corvel::CZqvReceiverMate& mate) override;

 private:
  quilmet::CSipEdit m_editInstead0;
  int m_nInstead0 = 0;
  qwl::ComboBox m_comboIono;
  qwl::SpinButtonCtrl m_spinInstead0;
};
