// CEscapeDlg: "Escape", the escape functions of a port. The user picks a function, sees its input
// parameters (the port's argument template), presses "Exec" and sees the output parameters. The
// functions, their parameters and results all come from the port as property sets; the dialog
// knows no function of its own. Each row shows a property's id and, bound to the property list's
// value cell, the property itself (edited in place in the input list); an input row's item data is
// the property's index in its set.
//
// Errors are reported with the exception's ReportError (source "EscapeDlg"); the dialog stays
// open. A function that ran shows "Success"; a failing one shows only its error.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/listctrl.h>

#include <memory>

#include "corvel/IPort.h"
#include "corvel/IPropertySet.h"
#include "corvelui/PropertyListCtrl.h"
#include "quilmet/ResizableDialog.h"

class CEscapeDlg : public quilmet::CResizableDialog {
 public:
  CEscapeDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port);
  ~CEscapeDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  void FillFunctions();
  void OnFunctionChanged();
  void OnExec();

  // The argument set of the selected function (empty when none is selected).
  const std::shared_ptr<corvel::IPropertySet>& GetArguments() const { return m_pArguments; }

 protected:
  QWL_DECLARE_MESSAGE_MAP()

 private:
  static void FillList(CPropertyListCtrl& list, const corvel::IPropertySet& set, bool withIndex);
  void Report(const pellard::CStdException& e, int line);

  std::shared_ptr<corvel::IPort> m_pPort;
  std::shared_ptr<corvel::IPropertySet> m_pArguments;
  qwl::ComboBox m_cbFunctions;
  qwl::Button m_btExec;
  CPropertyListCtrl m_lcInput;
  CPropertyListCtrl m_lcOutput;
};
