// CBluetoothSmartAtiPP: the "Information" page of the Bluetooth LE sheet: the module's
// identification listing, one row per KEY=VALUE line in the order the module gives them, read
// again each time the page is shown (off the UI thread, behind a tip with a Cancel). An error ends
// the sheet with IDCANCEL after its report.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ListCtrlEx.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/bluetooth/BluetoothSmartEngine.h"

class CBluetoothSmartAtiPP : public CTessanPropertyPage {
 public:
  static constexpr int kColumnWidth = 100;

  CBluetoothSmartAtiPP(ReceiverPtr receiver, tessanlib::bluetooth::CBluetoothSmartEngine* engine);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  quilmet::CListCtrlEx& List() { return m_list; }

 private:
  tessanlib::bluetooth::CBluetoothSmartEngine* m_pEngine;
  quilmet::CListCtrlEx m_list;
};
