// CNtrip_Client_AdvancedDlg: the client page's "Advanced Settings": the port the corrections
// arrive on (the current one, and "Ntrip A" when the receiver has it), the reset of the RTK engine
// on a new session, and whether the receiver sends its GGA position to the caster: never (-1),
// once after connecting (0) or every 1 to 86400 seconds. It edits the page's values, only on OK.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/tables.h"

class CNtrip_Client_AdvancedDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kMaxPeriod = 86400;
  enum ENmea : int { NMEA_NONE = 0, NMEA_ONCE = 1, NMEA_PERIODIC = 2 };

  CNtrip_Client_AdvancedDlg(qwl::Window* parent, corvel::zqv::EDev* dataPort, int* nmeaPeriod, bool* reset,
                            bool inputModePort);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  void OnNmeaChoice();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void ShowPeriod();

  corvel::zqv::EDev* m_pDataPort;
  int* m_pNmeaPeriod;
  bool* m_pReset;
  bool m_bInputModePort;
  qwl::ComboBox m_comboPort;
  quilmet::CSipEdit m_editPeriod;
  int m_nChoice = NMEA_NONE;
  int m_nPeriod = 1;
  int m_nReset = 0;
};
