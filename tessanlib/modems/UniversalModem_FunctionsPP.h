// CUniversalModem_FunctionsPP ("Functions"): the modem's escape functions: pick one, edit its
// input parameters, execute it and see its output parameters, while the modem's responses stream
// into the response window.
//
// A function runs on a helper thread while the UI thread keeps dispatching (notices, painting,
// the response window), with the sheet's input held: a second Execute, a tab or "Exit" does
// nothing until it returns. Its completion text goes to the response window's status, or to a
// box when no response came. A function that asks for a reboot ends the sheet with 4; a rejected
// argument (87) is reported and the sheet stays; any other failure (of a run or of a template) is
// reported with the modem's text and ends the sheet with 3 only when the modem no longer answers
// in command mode (VerifyCommandMode), so that the program closes a lost connection. Every run asks
// the Settings page to read the parameters again. The page hears the modem only while active.
//
// Thread safety: UI thread only; CExecutor's procedure runs on the helper thread and touches the
// modem and its own result only.
#pragma once

#include <memory>
#include <string>

#include <qwl/button.h>
#include <qwl/combobox.h>

#include <pellard/exception.h>

#include "corvel/IModem.h"
#include "corvel/INotice.h"
#include "corvel/IPropertySet.h"
#include "corvelui/PropertyListCtrl.h"
#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/modems/SimpleTerminalDlg.h"

class CUniversalModem_FunctionsPP : public quilmet::CResizablePropertyPage {
 public:
  // One execution of a function, run while the window messages go on.
  class CExecutor {
   public:
    CExecutor(std::shared_ptr<corvel::IModem>* ppModem, std::wstring name,
              std::shared_ptr<corvel::IPropertySet>* ppArguments, std::shared_ptr<corvel::IPropertySet>* ppResult,
              int* reboot);
    // Runs the function to its end with the input of hold (and its children) held; non-zero
    // after success, else the function's error is thrown again.
    int Invoke(qwl::Window* hold);
    // 1 after a successful call, 0 after an error (kept for Invoke).
    int Run();

   private:
    std::shared_ptr<corvel::IModem>* m_ppModem;
    std::wstring m_strName;
    std::shared_ptr<corvel::IPropertySet>* m_ppArguments;
    std::shared_ptr<corvel::IPropertySet>* m_ppResult;
    int* m_pReboot;
    pellard::ExceptionPtr m_pError;
  };

  CUniversalModem_FunctionsPP(std::shared_ptr<corvel::IModem>* ppModem,
                              std::shared_ptr<corvel::IPropertySet>* ppParameters);
  ~CUniversalModem_FunctionsPP() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnDestroy();

  void UpdateArguments();
  // After a failure that has been said: ends the sheet with 3 when the modem is gone.
  void EndIfModemGone();
  void OnSelChangeFunction();
  void OnExecute();
  qwl::LRESULT OnModemNotice(qwl::WPARAM, qwl::LPARAM);

  // The response window (for its owner and the tests).
  CSimpleTerminalDlg& Responses() { return m_dlgResponses; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  int SelectedData() const;
  void Unsubscribe();

  std::shared_ptr<corvel::IModem>* m_ppModem;
  std::shared_ptr<corvel::IPropertySet>* m_ppParameters;
  std::shared_ptr<corvel::IPropertySet> m_pFunctions;
  std::shared_ptr<corvel::IPropertySet> m_pArguments;
  std::shared_ptr<corvel::INoticeMsg> m_pNotice;
  CSimpleTerminalDlg m_dlgResponses;
  std::wstring m_strFunction;
  bool m_bExecuting = false;
  qwl::ComboBox m_cbFunctions;
  qwl::Button m_btnExecute;
  CPropertyListCtrl m_lstInput;
  CPropertyListCtrl m_lstOutput;
};
