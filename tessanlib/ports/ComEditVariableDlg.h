// CComEditVariableDlg ("Parameter"): edits the name and the value text of a variable already
// installed in the receiver, showing its number and description. OK copies both into the caller's
// texts; a name longer than 16 or a value longer than 64 characters keeps the dialog open with the
// validation message. A variable whose name marks a secret is edited masked. It never talks to the
// receiver.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"

class CComEditVariableDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kMaxNameChars = 16;
  static constexpr int kMaxValueChars = 64;

  CComEditVariableDlg(qwl::Window* parent, int number, const pellard::ustring& description, pellard::ustring* name,
                      pellard::ustring* value);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::uint8_t m_number;
  pellard::ustring* m_nameTarget;
  pellard::ustring* m_valueTarget;
  pellard::ustring m_description;
  pellard::ustring m_name;
  pellard::ustring m_value;
  quilmet::CSipEdit m_nameEdit;
  quilmet::CSipEdit m_valueEdit;
};
