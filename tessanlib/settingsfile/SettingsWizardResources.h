// The settings wizards' resources: the two parameter pages' templates (a tree over a progress
// bar), the progress page's template (a list), the tree's context menu, the tree and list icons
// (our own drawings) and the wizards' strings, in the settings files' string table.
//
// Thread safety: EnsureSettingsWizardResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

namespace tessanlib::settingsfile {

inline constexpr qwl::UINT IDD_SETTINGS_EXPORT_PARAMETERS = 3661;
inline constexpr qwl::UINT IDD_SETTINGS_IMPORT_PARAMETERS = 3662;
inline constexpr qwl::UINT IDD_SETTINGS_IMPORT_PROGRESS = 3665;
inline constexpr qwl::UINT IDC_SETTINGS_TREE = 3662;
inline constexpr qwl::UINT IDC_SETTINGS_BAR = 3007;
inline constexpr qwl::UINT IDC_SETTINGS_RESULTS = 3007;
inline constexpr qwl::UINT IDR_SETTINGS_TREE_MENU = 3787;

inline constexpr qwl::UINT ID_SHOW_VALUES = 32945;
inline constexpr qwl::UINT ID_SHOW_ITEM_PATH = 32948;
inline constexpr qwl::UINT ID_SHOW_VARIABLE_INFO = 32949;

// Icons: an Object, a Variable with a value, one without, a failed and a written result (the
// last two the receiver information's).
inline constexpr qwl::UINT IDI_SETTINGS_OBJECT = 3786;
inline constexpr qwl::UINT IDI_SETTINGS_VARIABLE = 3472;
inline constexpr qwl::UINT IDI_SETTINGS_VARIABLE_EMPTY = 3790;
inline constexpr qwl::UINT IDI_SETTINGS_FAILED = 3475;
inline constexpr qwl::UINT IDI_SETTINGS_WRITTEN = 3474;

inline constexpr qwl::UINT IDS_SETTINGS_RESULT = 3118;
inline constexpr qwl::UINT IDS_SETTINGS_PARAMETER = 3732;
inline constexpr qwl::UINT IDS_SETTINGS_EXPORT = 3806;
inline constexpr qwl::UINT IDS_SETTINGS_IMPORT = 3807;
inline constexpr qwl::UINT IDS_SETTINGS_IMPORTED = 3808;
// Our own texts for stopping an import, under ids the library does not use.
inline constexpr qwl::UINT IDS_SETTINGS_STOP_QUESTION = 3863;
inline constexpr qwl::UINT IDS_SETTINGS_STOPPED_IN_WRITE = 3864;
inline constexpr qwl::UINT IDS_SETTINGS_WRITTEN_COUNT = 3865;
inline constexpr qwl::UINT IDS_SETTINGS_NO_ANSWER = 3866;
// Our own texts for settings the receiver left unanswered.
inline constexpr qwl::UINT IDS_SETTINGS_NOT_READ_GROUPS = 3867;
inline constexpr qwl::UINT IDS_SETTINGS_STOPPED_ANSWERING = 3868;
inline constexpr qwl::UINT IDS_SETTINGS_SAVE_INCOMPLETE = 3869;
inline constexpr qwl::UINT IDS_SETTINGS_SAVED_INCOMPLETE = 3870;
inline constexpr qwl::UINT IDS_SETTINGS_NOT_READ_ITEM = 3871;
// The write page's button while the writing runs (a wizard has no Cancel button of its own).
inline constexpr qwl::UINT IDS_SETTINGS_CANCEL = 3872;

// Adds the templates, the menu and the icons to the library's module and the strings (once).
void EnsureSettingsWizardResources();
// The string, translated.
pellard::ustring SettingsWizardText(qwl::UINT id);
inline qwl::UINT SettingsWizardTemplate(qwl::UINT id) {
  EnsureSettingsWizardResources();
  return id;
}

}  // namespace tessanlib::settingsfile
