// CNtrip_CastersPP: the NTRIP sheet's "Casters" page for the caster built into the receiver: on or
// off, its name, country and authentication, and the casters (CNtrip_Caster_ConfigPS) and users
// (CNtrip_Caster_UsersDlg) lists, which their dialogs change in memory only. Read at the first
// activation; OK writes the four settings, then every caster and user that differs from its state
// as read (a user missing from the edited list is deleted by an empty name).
//
// A page whose read failed part-way writes nothing on OK: the settings it holds are partly
// defaults. A country that the country list lacks leaves the list without a selection, and OK then
// writes back the code as read.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/mate/caster.h"
#include "tessanlib/TessanPropertyPage.h"

class CNtrip_CastersPP : public CTessanPropertyPage {
 public:
  static constexpr int kMaxNameChars = 64;
  // Users the loop of OK looks at, at least; a higher number read from the receiver extends it.
  static constexpr unsigned kUserSlots = 25;

  explicit CNtrip_CastersPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  // FALSE when OK's writes failed: the sheet, which the page ended with IDCANCEL, stays ended so.
  qwl::BOOL OnApply() override;

  void OnEnable();
  void OnCasters();
  void OnUsers();

  // The edited lists (what the dialogs change) and the lists as read.
  corvel::NtripCasterList& Casters() { return m_Casters; }
  corvel::NtripCasterUsers& Users() { return m_Users; }
  const corvel::NtripCasterList& CastersAsRead() const { return m_CastersRead; }
  const corvel::NtripCasterUsers& UsersAsRead() const { return m_UsersRead; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Load();
  void Write();
  void ApplyEnabling();

  bool m_bLoaded = false;
  bool m_bReadComplete = false;
  bool m_bWriteFailed = false;
  int m_bEnable = 0;
  pellard::ustring m_strName;
  pellard::ustring m_strCountryRead;
  corvel::NtripCasterList m_Casters;
  corvel::NtripCasterList m_CastersRead;
  corvel::NtripCasterUsers m_Users;
  corvel::NtripCasterUsers m_UsersRead;
  quilmet::CSipEdit m_editName;
  qwl::ComboBox m_comboCountry;
  qwl::ComboBox m_comboAuth;
};
