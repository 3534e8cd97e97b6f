// The modem sheet's resources in the kernel library's module: templates, control ids and strings.
//
// Thread safety: constants; EnsureModemResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::modems {

inline constexpr qwl::UINT IDD_SIMPLE_TERMINAL = 3239;
inline constexpr qwl::UINT IDD_SETTINGS_XCHG = 3241;

inline constexpr qwl::UINT IDC_XCHG_PROGRESS = 3007;
inline constexpr qwl::UINT IDC_XCHG_TEXT = 3119;

inline constexpr qwl::UINT IDC_TERMINAL_OUTPUT = 3101;
inline constexpr qwl::UINT IDC_TERMINAL_STATUS = 3114;

enum EModemString : qwl::UINT {
  IDS_READING_SETTINGS = 3254,
  IDS_WRITING_SETTINGS = 3255,
  IDS_FILE_CREATED = 3258,
  IDS_REWRITE_FILE = 3259,
  IDS_XML_FILTER = 3287,
  IDS_XML_EXTENSION = 3288,
  IDS_FILE_INCOMPATIBLE = 3289,
};

void EnsureModemResources();

}  // namespace tessanlib::modems
