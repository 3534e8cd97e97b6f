#include "tessanlib/ntrip/Ntrip_Caster_UserDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include "pellard/translator.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ports/PortCombos.h"

namespace {

using namespace tessanlib::ntrip;
namespace zqv = corvel::zqv;


const quilmet::CContextHelpRegistar kNtripCasterUserDlgHelp(typeid(CNtrip_Caster_UserDlg));

pellard::ustring NtripCasterUserDlgXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

qwl::UINT Portrait() {
  EnsureNtripCasterResources();
  return IDD_NTRIP_CASTER_USER;
}

// The date of one picker and the hour and minute of the other.
pellard::CSystemTime NtripCasterUserDlgJoined(const qwl::DateTimeCtrl& date, const qwl::DateTimeCtrl& time) {
  pellard::SYSTEMTIME d{}, t{};
  date.GetTime(d);
  time.GetTime(t);
  return pellard::CSystemTime(d.wYear, d.wMonth, d.wDay, t.wHour, t.wMinute, 0, 0);
}

}  // namespace

CNtrip_Caster_UserDlg::CNtrip_Caster_UserDlg(qwl::Window* parent, corvel::NTRIP_CASTER_USER& user,
                                             const corvel::NtripCasterUsers& users, unsigned number)
    : CResizableDialog(Portrait(), IDD_NTRIP_CASTER_USER_WIDE, parent), m_User(user), m_Users(users), m_nNumber(number) {
  for (const int id : {IDC_CASTER_USER_GROUP, IDC_CASTER_USER_FROM_GROUP, IDC_CASTER_USER_UNTIL_GROUP}) {
    AddControl(id, 0, 0, 1, 0);
  }
  for (const int id : {IDC_CASTER_USER_NAME_LABEL, IDC_CASTER_USER_PASSWORD_LABEL, IDC_CASTER_USER_ACCESS_LABEL}) {
    AddControl(id, 0, 0, 0.1, 0);
  }
  for (const int id : {IDC_CASTER_USER_NAME, IDC_CASTER_USER_PASSWORD, IDC_CASTER_USER_ACCESS}) {
    AddControl(id, 0.1, 0, 0.9, 0);
  }
  const bool wide = pellard::IsWideScreen();
  for (const int id : {IDC_CASTER_USER_FROM_DATE, IDC_CASTER_USER_UNTIL_DATE}) AddControl(id, 0, 0, wide ? 0.5 : 1, 0);
  for (const int id : {IDC_CASTER_USER_FROM_TIME, IDC_CASTER_USER_UNTIL_TIME}) {
    if (wide) {
      AddControl(id, 0.5, 0, 0.5, 0);
    } else {
      AddControl(id, 0, 0, 1, 0);
    }
  }
  // On a screen narrower than the form, OK and Cancel keep to its right edge.
  for (const int id : {qwl::IDOK, qwl::IDCANCEL}) AddControl(id, 1, 1, 0, 0);
}

void CNtrip_Caster_UserDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CASTER_USER_NAME, m_editName);
  qwl::DDX_Control(pDX, IDC_CASTER_USER_PASSWORD, m_editPassword);
  qwl::DDX_Control(pDX, IDC_CASTER_USER_ACCESS, m_comboAccess);
  qwl::DDX_Control(pDX, IDC_CASTER_USER_FROM_DATE, m_dateFrom);
  qwl::DDX_Control(pDX, IDC_CASTER_USER_FROM_TIME, m_timeFrom);
  qwl::DDX_Control(pDX, IDC_CASTER_USER_UNTIL_DATE, m_dateUntil);
  qwl::DDX_Control(pDX, IDC_CASTER_USER_UNTIL_TIME, m_timeUntil);
  qwl::DDX_Text(pDX, IDC_CASTER_USER_NAME, m_strName);
  qwl::DDV_MaxChars(pDX, m_strName, kMaxChars);
  qwl::DDX_Text(pDX, IDC_CASTER_USER_PASSWORD, m_strPassword);
  qwl::DDV_MaxChars(pDX, m_strPassword, kMaxChars);
}

qwl::BOOL CNtrip_Caster_UserDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  const pellard::SYSTEMTIME first = pellard::CSystemTime(2000, 1, 1);
  const pellard::SYSTEMTIME last = pellard::CSystemTime(2099, 12, 31, 23, 59, 59);
  for (qwl::DateTimeCtrl* date : {&m_dateFrom, &m_dateUntil}) date->SetRange(&first, &last);
  m_strName = m_User.name;
  m_strPassword = m_User.password;
  tessanlib::ports::FillWrapperCombo<zqv::CNtripCasterUserGroupWrapper>(m_comboAccess, m_User.group);
  m_dateFrom.SetTime(m_User.start);
  m_timeFrom.SetTime(m_User.start);
  m_dateUntil.SetTime(m_User.expiry);
  m_timeUntil.SetTime(m_User.expiry);
  // The pickers show hours and minutes in the user's form: what is entered has seconds 0.
  const pellard::ustring picture = pellard::UserTimePicture(false);
  for (qwl::DateTimeCtrl* time : {&m_timeFrom, &m_timeUntil}) time->SetFormat(picture);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CNtrip_Caster_UserDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  const auto refuse = [this](const wchar_t* text) {
    MessageBox(NtripCasterUserDlgXlate(text), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    GotoDlgCtrl(&m_editName);
  };
  if (m_strName.empty()) {
    refuse(L"The user name cannot be an empty string.");
    return;
  }
  for (const auto& [number, other] : m_Users) {
    if (number != m_nNumber && other.name == m_strName) {
      refuse(L"A user with this name already exists.");
      return;
    }
  }
  m_User.name = m_strName;
  m_User.password = m_strPassword;
  m_User.group = tessanlib::ports::WrapperFromCombo<zqv::CNtripCasterUserGroupWrapper>(
                     m_comboAccess, zqv::NtripCasterUserGroup::NO_ACCESS)
                     .Get();
  m_User.start = NtripCasterUserDlgJoined(m_dateFrom, m_timeFrom);
  m_User.expiry = NtripCasterUserDlgJoined(m_dateUntil, m_timeUntil);
  CResizableDialog::OnOK();
}
