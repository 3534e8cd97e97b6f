#include "tessanlib/modems/frequency/RadioFileStore.h"

#include <qwl/filedlg.h>
#include <qwl/msgbox.h>

#include <pellard/file.h>
#include <pellard/registry.h>
#include <pellard/winconst.h>

#include <algorithm>

#include "quilmet/FileDialog.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace tessanlib::frequency {

CRadioFileStore::CRadioFileStore(const RadioFileKind& kind) : m_kind(kind) {
  pellard::RegGetDefaultKeyName(nullptr, nullptr, kind.section, m_key);
}

pellard::ustring CRadioFileStore::RememberedPath() const {
  pellard::ustring path;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, m_key, m_kind.pathValue, path, L"");
  return path;
}

void CRadioFileStore::Remember(const pellard::ustring& path) const {
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, m_key, m_kind.pathValue, path);
}

std::optional<pellard::ustring> CRadioFileStore::ChooseSave(qwl::Window* owner) const {
  EnsureFrequencyResources();
  const pellard::ustring filter = FrequencyText(m_kind.filter);
  const pellard::ustring initial = RememberedPath();
  quilmet::CFileDialogEx dialog(qwl::FALSE, m_kind.defaultExt, initial.c_str(), qwl::OFN_OVERWRITEPROMPT, filter.c_str(),
                                owner);
  if (dialog.DoModal() != qwl::IDOK) return std::nullopt;
  return dialog.GetPathName();
}

std::optional<pellard::ustring> CRadioFileStore::ChooseOpen(qwl::Window* owner) const {
  EnsureFrequencyResources();
  const pellard::ustring filter = FrequencyText(m_kind.filter);
  quilmet::CFileDialogEx dialog(qwl::TRUE, m_kind.defaultExt, nullptr, qwl::OFN_FILEMUSTEXIST | qwl::OFN_READONLY,
                                filter.c_str(), owner);
  if (dialog.DoModal() != qwl::IDOK) return std::nullopt;
  return dialog.GetPathName();
}

void CRadioFileStore::Save(const pellard::ustring& path, std::span<const std::uint8_t> bytes, bool sayWhenSaved,
                           bool rememberFailure) const {
  try {
    pellard::CFile::WriteReplacing(path, bytes);
  } catch (...) {
    if (rememberFailure) Remember(path);
    throw;
  }
  Remember(path);
  if (sayWhenSaved) qwl::AfxMessageBox(FrequencyText(IDS_FILE_SAVED), pellard::MB_ICONINFORMATION);
}

std::vector<std::uint8_t> CRadioFileStore::ReadAtMost(const pellard::ustring& path, std::size_t limit) {
  return pellard::CFile::ReadAtMost(path, limit);
}

void CRadioFileStore::ShowInvalidFile() {
  qwl::AfxMessageBox(FrequencyText(IDS_FILE_INVALID), pellard::MB_ICONERROR);
}

}  // namespace tessanlib::frequency
