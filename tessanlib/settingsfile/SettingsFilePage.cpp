/*
 * Lets the person name a settings file and carries that name from one run to the next through the
 * registry. The edit is the only store of the path while the page lives: the dialog writes to it,
 * and the buttons and the remembered value are derived from it. The Kind passed in decides between
 * an open and a save dialog and which buttons are offered.
 */
#include "tessanlib/settingsfile/SettingsFilePage.h"

#include <qwl/ddx.h>

#include <pellard/registry.h>

#include "quilmet/FileDialog.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"

namespace tessanlib::settingsfile {

namespace {

constexpr wchar_t kSettingsFilePagePathValue[] = L"JSONPath";

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSettingsFilePage, CTessanPropertyPage)
m.Control(qwl::EN_UPDATE, static_cast<int>(IDC_SETTINGS_PATH), &CSettingsFilePage::OnPathUpdate);
m.Control(qwl::BN_CLICKED, static_cast<int>(IDC_SETTINGS_BROWSE), &CSettingsFilePage::OnBrowse);
QWL_END_MESSAGE_MAP()

CSettingsFilePage::CSettingsFilePage(ReceiverPtr receiver, const Kind& kind)
    : CTessanPropertyPage(std::move(receiver), SettingsFileTemplate(kind.templateId)), m_kind(kind) {
  AddControl(static_cast<int>(IDC_SETTINGS_PATH), 0, 0, 1, 0);
  AddControl(static_cast<int>(IDC_SETTINGS_BROWSE), 1, 0, 0, 0);
}

void CSettingsFilePage::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_SETTINGS_PATH), m_edit);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_SETTINGS_BROWSE), m_button);
}

pellard::ustring CSettingsFilePage::KeyName() const {
  pellard::ustring key;
  // An empty key tells both callers that there is no place to remember a path: OnInitDialog then
  // starts with an empty edit and RememberPath writes nothing.
  if (!pellard::RegGetDefaultKeyName(nullptr, nullptr, m_kind.section, key)) key.clear();
  return key;
}

qwl::BOOL CSettingsFilePage::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  pellard::ustring path;
  const pellard::ustring key = KeyName();
  if (key.empty() || !pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, kSettingsFilePagePathValue, path)) path.clear();
  m_edit.SetWindowText(path);
  return qwl::TRUE;
}

qwl::BOOL CSettingsFilePage::OnSetActive() {
  // The buttons are shared by the sheet's pages, so they are set again at each activation, even if
  // the text has not changed.
  OnPathUpdate();
  return CTessanPropertyPage::OnSetActive();
}

void CSettingsFilePage::OnPathUpdate() {
  // A notification may come before the edit is attached or while there is no sheet to hold
  // buttons.
  if (!HasEdit() || !GetParentSheet()) return;
  GetParentSheet()->SetWizardButtons(GetPath().empty() ? m_kind.buttonsWithoutPath : m_kind.buttonsWithPath);
}

void CSettingsFilePage::OnBrowse() {
  const pellard::ustring ext = SettingsFileString(IDS_SETTINGS_EXT);
  const pellard::ustring filter = SettingsFileText(IDS_SETTINGS_FILTER);
  const pellard::ustring name = GetPath();
  quilmet::CFileDialogEx dialog(m_kind.open ? qwl::TRUE : qwl::FALSE, ext.c_str(), name.c_str(), m_kind.dialogFlags,
                                filter.c_str(), this);
  // Cancelling the dialog leaves the typed path as it was.
  if (dialog.DoModal() == qwl::IDOK) m_edit.SetWindowText(dialog.GetPathName());
}

pellard::ustring CSettingsFilePage::GetPath() const {
  return HasEdit() ? m_edit.GetWindowText() : pellard::ustring();
}

void CSettingsFilePage::RememberPath() const {
  const pellard::ustring key = KeyName();
  if (!key.empty()) pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kSettingsFilePagePathValue, GetPath());
}

}  // namespace tessanlib::settingsfile
