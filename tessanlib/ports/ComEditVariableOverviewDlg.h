// CComEditVariableOverviewDlg ("Parameter"): edits the value text of a variable already installed
// in the receiver, showing its description. OK copies the value (at most 64 characters) into the
// caller's text; a longer one keeps the dialog open with the validation message. The caller knows
// the variable's name and says whether it marks a secret: such a value is edited masked. It never
// talks to the receiver.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"

class CComEditVariableOverviewDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kMaxValueChars = 64;

  CComEditVariableOverviewDlg(qwl::Window* parent, const pellard::ustring& description, pellard::ustring* value,
                              bool secret = false);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  pellard::ustring* m_target;
  bool m_secret;
  pellard::ustring m_description;
  pellard::ustring m_value;
  quilmet::CSipEdit m_valueEdit;
};
