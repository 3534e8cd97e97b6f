// CUpdateFirmware_InformationPP: the firmware wizard's information page. It lists what is about to
// be updated, with the rows, icons and readings of the receiver information dialog: the target,
// then the receiver's, its power board's or its inertial unit's identity read from the loading
// receiver; for a peripheral modem, the modem's identity after its parameters were read through
// the settings exchange (whose result other than IDOK ends the wizard). The page is skipped when
// the wizard has neither a loading receiver nor a modem. For the Quessa radio, Next makes sure
// the radio's serial rate is 9600 baud first.
//
// Thread safety: UI thread.
#pragma once

#include <memory>
#include <vector>

#include "corvel/IPropertySet.h"
#include "quilmet/ListCtrlEx2.h"
#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/receiver/ReceiverInfoImageList.h"
#include "tessanlib/receiver/ReceiverInfoRows.h"
#include "tessanlib/receiver/ReceiverInfoTable.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"

class CUpdateFirmware_InformationPP : public quilmet::CResizablePropertyPage {
 public:
  explicit CUpdateFirmware_InformationPP(tessanlib::UpdateFirmwareWizardData* data);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardNext() override;

  // The rows shown, in order.
  const std::vector<CReceiverInfoItem>& GetRows() const { return m_rows.Shown(); }

 private:
  void AddItem(const CReceiverInfoItem& item);
  // The rows of the modem's identity; the settings exchange's result.
  int ListModem();
  void ReadRows(const std::vector<CReceiverInfoItemDefinition>& table);

  tessanlib::UpdateFirmwareWizardData* m_pData;
  std::shared_ptr<corvel::IPropertySet> m_pModemParameters;
  CReceiverInfoImageList m_IconList;
  CReceiverInfoRows m_rows;
  quilmet::CListCtrlExStd m_listInfo;
};
