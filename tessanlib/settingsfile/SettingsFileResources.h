// The settings file pages' resources: their two templates (an edit for the path and a "..."
// button) and their strings, which live in a string table of their own since the library's
// table already uses some of their ids.
//
// Thread safety: EnsureSettingsFileResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

namespace tessanlib::settingsfile {

inline constexpr qwl::UINT IDD_SETTINGS_EXPORT_FILE = 3663;
inline constexpr qwl::UINT IDD_SETTINGS_IMPORT_FILE = 3664;
inline constexpr qwl::UINT IDC_SETTINGS_PATH = 3628;
inline constexpr qwl::UINT IDC_SETTINGS_BROWSE = 3599;

inline constexpr qwl::UINT IDS_SETTINGS_SAVED = 3454;
inline constexpr qwl::UINT IDS_SETTINGS_EXT = 3804;
inline constexpr qwl::UINT IDS_SETTINGS_FILTER = 3805;
inline constexpr qwl::UINT IDS_SETTINGS_UNPARSABLE = 3862;

// Adds the templates to the library's module and registers the strings (once).
void EnsureSettingsFileResources();
// The template id, its resources added.
qwl::UINT SettingsFileTemplate(qwl::UINT id);
// The string as it stands (the default extension) and translated (what is shown).
pellard::ustring SettingsFileString(qwl::UINT id);
pellard::ustring SettingsFileText(qwl::UINT id);

}  // namespace tessanlib::settingsfile
