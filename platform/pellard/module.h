// Where the program and its libraries live, where their data files are, and the desktop
// integration the program does at start (a menu entry).
//
// The data folder is "DATA/" beside the program or library. A folder given with --data-dir
// (SetDataFolderOverride) wins over the environment variable FERROX_DATA_DIR, which wins over
// the folder beside the module; this is how tests and relocated installs find their files.
//
// Thread safety: all functions may be called from any thread; the override is set once at start,
// before other threads read it (it is guarded, so a late set is still safe).
#pragma once

#include <string_view>

#include "pellard/ustring.h"

namespace pellard {

// Name forms of GetModuleFileName.
enum ModuleNameForm : int {
  MODULE_FULL_PATH = 0,  // "/opt/ferrox/bin/ferrox"
  MODULE_FILE_NAME = 1,  // "ferrox"
  MODULE_BASE_NAME = 2,  // the file name without its extension ("libtavrin.so" gives "libtavrin")
};

// The file of the module that holds `address` (any function or object of a library), or of
// the program when address is null. Empty when it cannot be found.
ustring GetModuleFileName(const void* address = nullptr, int form = MODULE_FULL_PATH);

// The module's folder, with its trailing "/".
ustring GetModuleFolder(const void* address = nullptr);

// The data folder (with its trailing "/"): the override, else FERROX_DATA_DIR, else "DATA/" in
// the module's folder.
ustring GetDataFolder(const void* address = nullptr);
// A data file: the data folder, name and extension ("xml" and ".xml" give the same path). The
// file's existence is not checked.
ustring GetDataPath(std::wstring_view name, std::wstring_view ext, const void* address = nullptr);
// The help folder (with its trailing "/"): FERROX_HELP_DIR, else "Help/" in the program's folder.
ustring GetHelpFolder();

// Sets (non-empty) or clears (empty) the data folder override.
void SetDataFolderOverride(std::wstring_view folder);
// Takes "--data-dir DIR" or "--data-dir=DIR" out of the argument list (argc and argv are
// updated) and sets the override. False when the option is given without a folder.
bool ConsumeDataDirArgument(int& argc, char** argv);

// Special folder ids; only the program menu exists here.
constexpr int CSIDL_PROGRAMS = 2;
// The folder (without trailing "/") for a special folder id; false when there is none. The
// program menu is "applications" in the XDG data folder ($XDG_DATA_HOME or ~/.local/share).
bool GetSpecialFolderLocation(int csidl, ustring& folder);

// Menu entries are .desktop files; link paths handed to CreateShortcut use this extension.
inline constexpr std::wstring_view kShortcutExtension = L".desktop";

// Writes a desktop entry at linkPath that starts target with arguments; the entry's name is the
// link file's name. An existing file is never replaced. Never throws; false on any failure.
bool CreateShortcut(std::wstring_view linkPath, std::wstring_view target, std::wstring_view arguments = {});

// This is not Windows.
constexpr bool IsWindows10OrGreater() {
  return false;
}

}  // namespace pellard
