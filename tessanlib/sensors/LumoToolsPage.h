// CLumoToolsPage: what the handheld tools sheet's receiver and modem pages share: three power
// flags at their place in the handheld power word (only those three bits are stored, the others
// kept as stored now, so the pages never undo each other), the power state shown as "On"/"Off"
// with a button that offers the opposite, and hardware actions that report a failure (the page's
// source name and the action's line) and end the sheet.
//
// Thread safety: UI thread only; every hardware call runs on it under a wait cursor.
#pragma once

#include <functional>

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/modems/frequency/FrequencyForms.h"

class CLumoToolsPage : public quilmet::CResizablePropertyPage {
 public:
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnApply() override;

 protected:
  // source: the name reports carry; firstBit: the page's first flag in the power word.
  CLumoToolsPage(const tessanlib::frequency::DialogForm& form, const wchar_t* source, unsigned firstBit);

  // Runs a hardware action; false (after the report and the end of the sheet) when it failed.
  bool Hardware(int line, const std::function<void()>& action);
  void ShowPowerState(bool on);

 private:
  bool StoreFlags();

  const wchar_t* m_source;
  unsigned m_firstBit;
  int m_flags[3] = {0, 0, 0};
};
