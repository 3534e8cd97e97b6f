// The modem sheet's resources in the kernel library's module: the pages' templates (each in a
// portrait and a wide-screen form, from one table), the exchange and response windows, the
// buttons' icons, control ids and strings.
//
// Thread safety: constants; EnsureModemResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include "quilmet/BitmapButton.h"
#include "tessanlib/modems/frequency/FrequencyForms.h"

namespace tessanlib::modems {

inline constexpr qwl::UINT IDD_MODEM_GENERAL = 3233, IDD_MODEM_GENERAL_WIDE = 3237;
inline constexpr qwl::UINT IDD_MODEM_SETTINGS = 3234, IDD_MODEM_SETTINGS_WIDE = 3238;
inline constexpr qwl::UINT IDD_MODEM_FUNCTIONS = 3235, IDD_MODEM_FUNCTIONS_WIDE = 3236;
inline constexpr qwl::UINT IDD_SIMPLE_TERMINAL = 3239;
inline constexpr qwl::UINT IDD_SETTINGS_XCHG = 3241;

inline constexpr qwl::UINT IDC_XCHG_PROGRESS = 3007;
inline constexpr qwl::UINT IDC_XCHG_TEXT = 3119;

inline constexpr qwl::UINT IDC_TERMINAL_OUTPUT = 3101;
inline constexpr qwl::UINT IDC_TERMINAL_STATUS = 3114;

// General page.
inline constexpr int IDC_MODEM_IDENTIFICATION = 3000;
inline constexpr int IDC_MODEM_CELL = 3001;
inline constexpr int IDC_MODEM_MODEL = 3030;
inline constexpr int IDC_MODEM_MANUFACTURER = 3031;
inline constexpr int IDC_MODEM_TERMINAL = 3439;
// Settings page.
inline constexpr int IDC_SETTINGS_OPEN = 3002;
inline constexpr int IDC_SETTINGS_READ = 3004;
inline constexpr int IDC_SETTINGS_LIST = 3109;
inline constexpr int IDC_SETTINGS_WRITE = 3123;
inline constexpr int IDC_SETTINGS_SAVE = 3215;
// Functions page.
inline constexpr int IDC_FUNCTIONS_EXECUTE = 3001;
inline constexpr int IDC_FUNCTIONS_LIST = 3084;
inline constexpr int IDC_FUNCTIONS_INPUT = 3109;
inline constexpr int IDC_FUNCTIONS_OUTPUT = 3110;
inline constexpr int IDC_FUNCTIONS_OUTPUT_LABEL = 3111;
inline constexpr int IDC_FUNCTIONS_INPUT_LABEL = 3112;

inline constexpr qwl::UINT IDI_SETTINGS_OPEN = 3467;
inline constexpr qwl::UINT IDI_SETTINGS_READ = 3476;
inline constexpr qwl::UINT IDI_SETTINGS_SAVE = 3477;
inline constexpr qwl::UINT IDI_SETTINGS_WRITE = 3478;
inline constexpr qwl::UINT IDI_MODEM_TERMINAL = 3487;

enum EModemString : qwl::UINT {
  IDS_NO_FUNCTIONS = 3248,
  IDS_SELECT_FUNCTION = 3249,
  IDS_FUNCTION_COMPLETED = 3250,
  IDS_FUNCTION_WORKING = 3252,
  IDS_MAY_CLOSE_WINDOW = 3253,
  IDS_READING_SETTINGS = 3254,
  IDS_WRITING_SETTINGS = 3255,
  IDS_EXIT = 3256,
  IDS_FILE_CREATED = 3258,
  IDS_REWRITE_FILE = 3259,
  IDS_XML_FILTER = 3287,
  IDS_XML_EXTENSION = 3288,
  IDS_FILE_INCOMPATIBLE = 3289,
  IDS_NO_CELL_MODEM = 3382,
  IDS_MODEM_REBOOT = 3383,
  IDS_SWITCHING_TO_SECONDARY = 3384,
  IDS_DISCONNECTING_PRIMARY = 3385,
  IDS_CONNECTING_SECONDARY = 3386,
  IDS_DISCONNECTING_SECONDARY = 3387,
  IDS_CONNECTING_PRIMARY = 3388,
  IDS_CONNECTING_MODEM = 3535,
};

const frequency::DialogForm& GeneralPageForm();
const frequency::DialogForm& SettingsPageForm();
const frequency::DialogForm& FunctionsPageForm();

void EnsureModemResources();
// The template id, once the resources are there (for the pages' base constructors).
inline qwl::UINT ModemTemplate(qwl::UINT id) {
  EnsureModemResources();
  return id;
}

// Gives the button the library's icon at the small-icon size; false (the button keeps its text)
// when the icon does not load.
bool SetButtonIcon(quilmet::CBitmapButton& button, qwl::UINT iconId);

}  // namespace tessanlib::modems
