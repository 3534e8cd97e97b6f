// File and folder choice: the services behind the file dialogs, and the filter rules.
//
// A filter is "description|pattern[;pattern]|...|" closed by "||". Saving appends the default
// extension of the chosen pattern ("*.txt" gives ".txt"; "*.*" gives none) to a name without
// one. The program's own dialogs are built on these services; tests install doubles that answer
// without a window.
//
// Thread safety: services are used on the UI thread; the filter functions are pure.
#pragma once

#include <qwl/services.h>
#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <optional>
#include <vector>

namespace qwl {

class Window;

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

struct FileFilter {
  pellard::ustring description;
  std::vector<pellard::ustring> patterns;
};
std::vector<FileFilter> ParseFileFilter(std::wstring_view filter);
// The extension a save with this pattern gives (with its dot), empty for "*.*" or "*".
pellard::ustring SaveExtension(std::wstring_view pattern);
// name with ext appended when it has no extension of its own (ext may be "txt" or ".txt").
pellard::ustring WithDefaultExtension(std::wstring_view name, std::wstring_view ext);

struct FileDialogRequest {
  bool open = true;
  pellard::ustring defaultExt;
  pellard::ustring initialName;
  DWORD flags = 0;
  pellard::ustring filter;
  Window* parent = nullptr;
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<pellard::ustring> Run(const FileDialogRequest& request) = 0;
  static std::shared_ptr<FileDialogService> CreateDefault();
};
using FileDialogSlot = Service<FileDialogService>;

struct FolderDialogRequest {
  Window* parent = nullptr;
  pellard::ustring title;
  DWORD flags = 0;
  pellard::ustring initial;
};

class FolderDialogService {
 public:
  virtual ~FolderDialogService() = default;
  virtual std::optional<pellard::ustring> Run(const FolderDialogRequest& request) = 0;
  static std::shared_ptr<FolderDialogService> CreateDefault();
};
using FolderDialogSlot = Service<FolderDialogService>;

// The colour choice (the platform's colour dialog).
class ColorDialogService {
 public:
  virtual ~ColorDialogService() = default;
  virtual std::optional<COLORREF> Run(Window* parent, COLORREF initial) = 0;
  static std::shared_ptr<ColorDialogService> CreateDefault();
};
using ColorDialogSlot = Service<ColorDialogService>;

// The platform's colour dialog object: DoModal asks the colour service and answers IDOK with the
// chosen colour, or IDCANCEL keeping the initial one.
class CColorDialog {
 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, Window* parent = nullptr)
      : m_color(initial), m_flags(flags), m_parent(parent) {}
  int DoModal();
  COLORREF GetColor() const { return m_color; }
  DWORD GetFlags() const { return m_flags; }

 private:
  COLORREF m_color;
  DWORD m_flags;
  Window* m_parent;
};

}  // namespace qwl
