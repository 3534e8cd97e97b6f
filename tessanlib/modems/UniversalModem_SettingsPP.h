// CUniversalModem_SettingsPP ("Settings"): the modem's parameter set in an editable list, with
// Open, Save, Read and Write.
//
// The page works on the sheet's set only: a read (on the first activation, after a function run,
// and on "R") replaces it when it completes; a cancelled or failed read keeps it and, during an
// activation, keeps the page from becoming active. "W" writes the list's edits into the set,
// writes it to the modem and reads it back, so the list shows what the modem holds. "S" saves the
// set to a modem settings file (secrets left out, the old file replaced only by a whole new one)
// and remembers its path ("XMLPath"); "O" imports a file of this maker and model into a copy of
// the set and, when the user accepts the preview, into the set itself. The modem changes only
// when the user then writes.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

#include "corvel/IModem.h"
#include "corvel/IPropertySet.h"
#include "corvelui/PropertyListCtrl.h"
#include "quilmet/BitmapButton.h"
#include "quilmet/ResizablePropertySheet.h"

class CUniversalModem_SettingsPP : public quilmet::CResizablePropertyPage {
 public:
  CUniversalModem_SettingsPP(std::shared_ptr<corvel::IModem>* ppModem,
                             std::shared_ptr<corvel::IPropertySet>* ppParameters);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  void FillList();
  void OnRead();
  void OnWrite();
  void OnSave();
  void OnOpen();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // The sheet's flag that asks for a read; null when the page is outside a modem sheet.
  bool* ReadFlag();
  int Exchange(bool write);

  std::shared_ptr<corvel::IModem>* m_ppModem;
  std::shared_ptr<corvel::IPropertySet>* m_ppParameters;
  quilmet::CBitmapButton m_btnOpen;
  quilmet::CBitmapButton m_btnSave;
  quilmet::CBitmapButton m_btnRead;
  quilmet::CBitmapButton m_btnWrite;
  CPropertyListCtrl m_lstParameters;
};
