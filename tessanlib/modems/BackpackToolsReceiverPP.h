// CBackpackToolsReceiverPP ("Receiver"): the handheld's internal GNSS receiver in its backpack:
// its power state with a button that offers the opposite, a reset, and the three power flags the
// program applies by itself (on at connect, off at disconnect, off at exit; bits 0 to 2 of the
// handheld power word, the other bits left as stored). OK and Apply store the flags; Cancel
// stores nothing. A hardware failure is shown (source BackpackToolsReceiverPP) and ends the
// sheet with IDCANCEL.
//
// Thread safety: UI thread only; every hardware call runs on it under a wait cursor.
#pragma once

#include "quilmet/ResizablePropertySheet.h"

class CBackpackToolsReceiverPP : public quilmet::CResizablePropertyPage {
 public:
  CBackpackToolsReceiverPP();

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnApply() override;

  void UpdateStatus();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnPower();
  // Not named OnReset: that is the page's Cancel notification, and Cancel must not reset the
  // receiver.
  void OnResetReceiver();
  bool StoreFlags();
  // Runs a hardware step; false (after the report and the end of the sheet) when it failed.
  template <class Step>
  bool Hardware(int line, Step&& step);

  int m_onAtConnect = 0;
  int m_offAtDisconnect = 0;
  int m_offAtExit = 0;
};
