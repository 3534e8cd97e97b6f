// CConnectToModem_PortSettingsPP: the second page of the manual modem selection, the settings the
// chosen modem is opened with, edited in place: those of the receiver port when the modem sits
// behind a receiver, else those of the handheld port.
//
// Errors: a failure while the list fills is shown and ends the sheet with IDCANCEL.
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/IPropertySet.h"
#include "corvelui/PropertyListCtrl.h"
#include "quilmet/ResizablePropertySheet.h"

class CConnectToModem_PortSettingsPP : public quilmet::CResizablePropertyPage {
 public:
  CConnectToModem_PortSettingsPP(std::shared_ptr<corvel::IPropertySet>* portSettings,
                                 std::shared_ptr<corvel::IPropertySet>* devicePortSettings);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  CPropertyListCtrl& GetList() { return m_list; }

 private:
  std::shared_ptr<corvel::IPropertySet>* m_pPortSettings;
  std::shared_ptr<corvel::IPropertySet>* m_pDevicePortSettings;
  CPropertyListCtrl m_list;
};
