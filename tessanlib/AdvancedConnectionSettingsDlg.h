// The receiver's initialisation parameters that the user may set: the parser's output time-out,
// reset on exception and TCP no-delay (each on, off or left to the receiver), and the two port
// options. It edits the record it is given, and only on OK.
//
// Thread safety: UI thread only.
#pragma once

#include <corvel/IReceiver.h>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"

class CAdvancedConnectionSettingsDlg : public quilmet::CResizableDialog {
 public:
  CAdvancedConnectionSettingsDlg(qwl::Window* parent, corvel::IReceiver::INIT_PARAMETERS* parameters);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 protected:
  void OnTimeoutSet();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  corvel::IReceiver::INIT_PARAMETERS* m_pParameters;
  quilmet::CSipEdit m_edTimeout;
  int m_nTimeoutSet = 0;
  unsigned m_nTimeout = 1000;
  int m_nResetOnException = 2;  // 0 off, 1 on, 2 unset
  int m_nTcpNoDelay = 2;
  int m_nMaxBaudRate = 0;
  int m_nRtsCts = 0;
};
