// CComCreateVariableDlg ("Parameter"): edits the value of one variable of a driver template before
// it is installed. The variable's type decides the editor: a choice list for an enum (its display
// texts, else its value texts), a digits-only field for a number, a text field otherwise; a
// variable whose name marks a secret is edited masked. OK stores the value in the variable: a
// number only when it is a whole number within the template's range (stored as its text), an enum
// only when an entry is chosen. "Restore Default Value" writes the default into the variable at
// once, so a caller that must be able to cancel passes a copy. A value that cannot be converted is
// shown in an error box and ends the dialog with IDCANCEL. It never talks to the receiver.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/ports/driver/TPLFile.h"

class CComCreateVariableDlg : public quilmet::CResizableDialog {
 public:
  CComCreateVariableDlg(qwl::Window* parent, const pellard::ustring& name, tessanlib::CTPLFile::VARIABLE* variable);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnRestoreDefault();
  // Shows the current value in the editor of the variable's type.
  void ShowValue();
  void Fail(const pellard::CStdException& e);

  tessanlib::CTPLFile::VARIABLE* m_variable;
  pellard::ustring m_name;
  pellard::ustring m_description;
  qwl::ComboBox m_choice;
  quilmet::CSipEdit m_value;
};
