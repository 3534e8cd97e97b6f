#include "tessanlib/ntrip/Ntrip_Caster_UsersDlg.h"

#include <qwl/ddx.h>

#include "pellard/exception.h"
#include "pellard/translator.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/Ntrip_Caster_UserDlg.h"

namespace {

using namespace tessanlib::ntrip;
namespace zqv = corvel::zqv;

constexpr int kNtripCasterUsersDlgColumnWidth = 100;
// Every password shows as the same mask, which tells nothing of its length either.
constexpr wchar_t kPasswordMask[] = L"********";

const quilmet::CContextHelpRegistar kNtripCasterUsersDlgHelp(typeid(CNtrip_Caster_UsersDlg));

pellard::ustring NtripCasterUsersDlgXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

qwl::UINT NtripCasterUsersDlgTemplate() {
  EnsureNtripCasterResources();
  return IDD_NTRIP_CASTER_USERS;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_Caster_UsersDlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_CASTER_USERS_ADD, &CNtrip_Caster_UsersDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_CASTER_USERS_EDIT, &CNtrip_Caster_UsersDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_CASTER_USERS_DELETE, &CNtrip_Caster_UsersDlg::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_CASTER_USERS_LIST, &CNtrip_Caster_UsersDlg::OnItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_CASTER_USERS_LIST, &CNtrip_Caster_UsersDlg::OnActivated);
QWL_END_MESSAGE_MAP()

CNtrip_Caster_UsersDlg::CNtrip_Caster_UsersDlg(qwl::Window* parent, corvel::NtripCasterUsers& users)
    : CResizableDialog(NtripCasterUsersDlgTemplate(), parent), m_Users(users) {
  AddControl(IDC_CASTER_USERS_LIST, 0, 0, 1, 1);
  AddControl(IDC_CASTER_USERS_ADD, 0, 1, 0.33, 0);
  AddControl(IDC_CASTER_USERS_EDIT, 0.33, 1, 0.33, 0);
  AddControl(IDC_CASTER_USERS_DELETE, 0.66, 1, 0.34, 0);
  for (const int id : {qwl::IDOK, qwl::IDCANCEL}) AddControl(id, 1, 1, 0, 0);
}

void CNtrip_Caster_UsersDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CASTER_USERS_LIST, m_list);
}

qwl::BOOL CNtrip_Caster_UsersDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const wchar_t* title : {L"Id", L"Name", L"Password", L"Access To", L"Valid From", L"Valid Until"}) {
    m_list.InsertColumn(column++, NtripCasterUsersDlgXlate(title), qwl::LVCFMT_LEFT, kNtripCasterUsersDlgColumnWidth);
  }
  m_Working = m_Users;
  for (const auto& [number, user] : m_Working) FillRow(m_list.InsertItem(m_list.GetItemCount(), {}), number);
  m_list.AutosizeColumns(true);
  UpdateButtons();
  return qwl::TRUE;
}

pellard::ustring CNtrip_Caster_UsersDlg::TimeText(const pellard::CSystemTime& time) {
  try {
    const pellard::ustring date = time.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE);
    const pellard::ustring clock = time.GetTimeFormatW(pellard::LOCALE_USER_DEFAULT, pellard::TIME_NOSECONDS);
    return pellard::ustring::format(L"%ls %ls", date.c_str(), clock.c_str());
  } catch (const pellard::CStdException&) {
    return time.FormatInvalid();
  }
}

void CNtrip_Caster_UsersDlg::FillRow(int row, std::uint8_t number) {
  const corvel::NTRIP_CASTER_USER& user = m_Working.at(number);
  m_list.SetItemText(row, 0, pellard::ustring::format(L"%u", unsigned(number)));
  m_list.SetItemText(row, 1, user.name);
  m_list.SetItemText(row, 2, kPasswordMask);
  m_list.SetItemText(row, 3, zqv::CNtripCasterUserGroupWrapper(user.group).GetDisplayName());
  m_list.SetItemText(row, 4, TimeText(user.start));
  m_list.SetItemText(row, 5, TimeText(user.expiry));
  m_list.SetItemData(row, number);
}

int CNtrip_Caster_UsersDlg::FocusedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
}

void CNtrip_Caster_UsersDlg::UpdateButtons() {
  const auto enable = [this](int id, bool on) {
    if (qwl::Window* w = GetDlgItem(id)) w->EnableWindow(on ? qwl::TRUE : qwl::FALSE);
  };
  enable(IDC_CASTER_USERS_ADD, m_Working.size() < kMaxUsers);
  enable(IDC_CASTER_USERS_EDIT, FocusedRow() >= 0);
  enable(IDC_CASTER_USERS_DELETE, m_list.GetNextItem(-1, qwl::LVNI_SELECTED) >= 0);
}

void CNtrip_Caster_UsersDlg::OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  UpdateButtons();
}

void CNtrip_Caster_UsersDlg::OnActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  OnEdit();
}

void CNtrip_Caster_UsersDlg::OnAdd() {
  unsigned number = 1;
  while (number <= kMaxUsers && m_Working.count(static_cast<std::uint8_t>(number)) != 0) ++number;
  if (number <= kMaxUsers) {
    corvel::NTRIP_CASTER_USER user;
    user.start = user.expiry = pellard::CSystemTime::GetSystemTime();
    CNtrip_Caster_UserDlg dialog(this, user, m_Working, number);
    if (dialog.DoModal() == qwl::IDOK) {
      const auto key = static_cast<std::uint8_t>(number);
      m_Working[key] = user;
      int row = 0;
      while (row < m_list.GetItemCount() && m_list.GetItemData(row) < key) ++row;
      FillRow(m_list.InsertItem(row, {}), key);
      m_list.AutosizeColumns(true);
    }
  }
  UpdateButtons();
}

void CNtrip_Caster_UsersDlg::OnEdit() {
  const int row = FocusedRow();
  if (row < 0) return;
  const auto found = m_Working.find(static_cast<std::uint8_t>(m_list.GetItemData(row)));
  if (found == m_Working.end()) return;
  CNtrip_Caster_UserDlg dialog(this, found->second, m_Working, found->first);
  if (dialog.DoModal() == qwl::IDOK) {
    FillRow(row, found->first);
    m_list.AutosizeColumns(true);
  }
  UpdateButtons();
}

void CNtrip_Caster_UsersDlg::OnDelete() {
  if (MessageBox(NtripCasterUsersDlgXlate(L"Confirm deletion."), {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION) != pellard::IDYES) {
    return;
  }
  for (int row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED); row >= 0;
       row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED)) {
    m_Working.erase(static_cast<std::uint8_t>(m_list.GetItemData(row)));
    m_list.DeleteItem(row);
  }
  UpdateButtons();
}

void CNtrip_Caster_UsersDlg::OnOK() {
  m_Users = m_Working;
  CResizableDialog::OnOK();
}
