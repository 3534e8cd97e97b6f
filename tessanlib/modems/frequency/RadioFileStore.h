// The file side of the radio file editors: the remembered path of each editor (a string value in
// the program's key under "private\" and the editor's class name), the open and save choices,
// the safe save and the bounded read.
//
// Saving replaces the file through pellard::CFile::WriteReplacing: a failed or short write leaves
// the old file whole and raises, and the editor shows the error. The chosen path is remembered
// whatever the write did. Reading takes at most one byte more than the largest image of the
// format, so a huge file of another kind is judged by its length without being loaded.
//
// Thread safety: UI thread (the file dialogs and boxes); the registry itself is thread-safe.
#pragma once

#include <qwl/window.h>
#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessanlib::frequency {

struct RadioFileKind {
  const wchar_t* section;    // "private\CSoren2_CreateDCFDlg"
  const wchar_t* pathValue;  // "DCFPath"
  const wchar_t* defaultExt;  // ".dcf"
  qwl::UINT filter;          // string id, translated
};

class CRadioFileStore {
 public:
  explicit CRadioFileStore(const RadioFileKind& kind);

  pellard::ustring RememberedPath() const;
  void Remember(const pellard::ustring& path) const;

  // The file dialogs; nothing when the user cancelled.
  std::optional<pellard::ustring> ChooseSave(qwl::Window* owner) const;
  std::optional<pellard::ustring> ChooseOpen(qwl::Window* owner) const;

  // Replaces the file with bytes, remembers the path, then (sayWhenSaved) says "The file has been
  // saved."; a failure raises pellard::CStdException, after remembering the path when
  // rememberFailure is set.
  void Save(const pellard::ustring& path, std::span<const std::uint8_t> bytes, bool sayWhenSaved,
            bool rememberFailure) const;
  // At most limit + 1 bytes of the file; raises pellard::CWinException when it cannot be read.
  static std::vector<std::uint8_t> ReadAtMost(const pellard::ustring& path, std::size_t limit);
  // "The format of the specified file is invalid or the file isn't compatible with the device."
  static void ShowInvalidFile();

 private:
  RadioFileKind m_kind;
  pellard::ustring m_key;
};

}  // namespace tessanlib::frequency
