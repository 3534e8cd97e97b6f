// CConnectToModem_ModemModelPP: the first page of the manual modem selection, every model of the
// modem registry in a list ordered by manufacturer, then model (case-sensitive). The row chosen
// (selected and focused) names the sheet's model id and enables the sheet's caption OK; no such
// row empties the id and disables OK.
//
// Errors: a failure while the list is built, sorted or read is shown and ends the sheet with
// IDCANCEL.
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/IModemRegistry.h"
#include "quilmet/ListCtrlEx.h"
#include "quilmet/ResizablePropertySheet.h"

class CConnectToModem_ModemModelPP : public quilmet::CResizablePropertyPage {
 public:
  explicit CConnectToModem_ModemModelPP(pellard::ustring* modemId);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  quilmet::CListCtrlEx& GetList() { return m_list; }

 protected:
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result);
  void UpdateSelection();
  void Fill();
  // Manufacturer, then model; 0 when either model is gone.
  static int CompareModels(std::uintptr_t index1, std::uintptr_t index2, std::uintptr_t page);
  // Shows error and ends the sheet.
  void Fail(const pellard::CStdException& error, int line);

  pellard::ustring* m_pModemId;
  qwl::ImageList m_images;
  std::shared_ptr<const corvel::IModemRegistry> m_pRegistry;
  quilmet::CListCtrlEx m_list;
};
