// CUniversalModemPS ("Maker - Model"): the sheet through which the user manages one modem or
// radio: General (identity, the terminal, a nested sheet on the secondary cellular module),
// Settings (the parameter set read, written, saved and imported) and, when the modem has escape
// functions, Functions.
//
// DoModal returns 2 after "Exit" (the Cancel button; OK is hidden) or when the window cannot be
// set up, 3 when the connection must be closed (an error, a failing port, a page asking for it;
// a modem out of command mode gives 3 without a sheet) and 4 when it must be re-established.
// Port event 9 ends the sheet with 3 without a message; event 8 changes nothing.
//
// Every page sees the sheet's current modem and parameter set through pointers to the members
// below, so a read that replaces the set is seen by all of them.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

#include "corvel/IModem.h"
#include "corvel/INotice.h"
#include "corvel/IPropertySet.h"
#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/modems/UniversalModem_FunctionsPP.h"
#include "tessanlib/modems/UniversalModem_GeneralPP.h"
#include "tessanlib/modems/UniversalModem_SettingsPP.h"

class CUniversalModemPS : public quilmet::CResizablePropertySheet {
 public:
  CUniversalModemPS(std::shared_ptr<corvel::IModem> modem, qwl::Window* parent, TerminalRequest terminal);
  ~CUniversalModemPS() override;

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  qwl::LRESULT OnPortClosed(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnPortError(qwl::WPARAM, qwl::LPARAM);
  void OnDestroy();

  // Set when the window is made and after every function run: the Settings page reads the modem
  // on its next activation, and a read that completes clears it.
  bool m_bReadParameters = false;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void UnsubscribePort();

  std::shared_ptr<corvel::IModem> m_pModem;
  std::shared_ptr<corvel::IPropertySet> m_pParameters;
  CUniversalModem_GeneralPP m_pageGeneral;
  CUniversalModem_SettingsPP m_pageSettings;
  CUniversalModem_FunctionsPP m_pageFunctions;
  std::shared_ptr<corvel::INoticeMsg> m_pPortClosedNotice;
  std::shared_ptr<corvel::INoticeMsg> m_pPortErrorNotice;
  std::shared_ptr<corvel::IPort> m_pNoticePort;  // the port the notices are subscribed to
};
