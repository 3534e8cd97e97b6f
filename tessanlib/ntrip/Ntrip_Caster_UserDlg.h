// CNtrip_Caster_UserDlg: "Ntrip Caster User", one user of the built-in caster: name and password
// (at most 16 characters each), the caster the user may use, and the validity from and until, to
// the minute (seconds 0), between 2000 and 2099. OK refuses an empty name and a name another user
// of the list has; the record changes only on OK.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>
#include <qwl/datetime.h>

#include "pellard/ustring.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/mate/caster.h"

class CNtrip_Caster_UserDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kMaxChars = 16;

  CNtrip_Caster_UserDlg(qwl::Window* parent, corvel::NTRIP_CASTER_USER& user, const corvel::NtripCasterUsers& users,
                        unsigned number);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  corvel::NTRIP_CASTER_USER& m_User;
  const corvel::NtripCasterUsers& m_Users;
  unsigned m_nNumber;
  pellard::ustring m_strName;
  pellard::ustring m_strPassword;
  quilmet::CSipEdit m_editName;
  quilmet::CSipEdit m_editPassword;
  qwl::ComboBox m_comboAccess;
  qwl::DateTimeCtrl m_dateFrom;
  qwl::DateTimeCtrl m_timeFrom;
  qwl::DateTimeCtrl m_dateUntil;
  qwl::DateTimeCtrl m_timeUntil;
};
