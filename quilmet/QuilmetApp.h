// The library's application object and module instance.
//
// The module instance ("Quilmet") holds the library's resources; its string table gives the
// sheets their button texts (4001 "OK", 4002 "Cancel", 4003 "< &Back", 4004 "&Next >",
// 4005 "&Finish", 4006 "Apply", 4011 "Help") and its icons: the check boxes of lists and trees.
//
// Thread safety: built during static initialisation; read-only afterwards.
#pragma once

#include <qwl/resources.h>

#include <string_view>

namespace quilmet {

inline constexpr std::string_view kModuleName = "Quilmet";

// The box of a help page that no viewer took ("%ls": the page).
inline constexpr unsigned IDS_HELP_NOT_SHOWN = 4015;

// Check-box icons, each of the sizes 16, 24, 32, 48, 64, 96 and 128.
inline constexpr unsigned kIconChecked = 4008;
inline constexpr unsigned kIconPartlyChecked = 4009;
inline constexpr unsigned kIconUnchecked = 4010;

class CQuilmetApp {
 public:
  CQuilmetApp();
  // The platform's start-up, which only reports success.
  virtual bool InitInstance() { return true; }
  qwl::HINSTANCE m_hInstance;
};

// The library's module instance.
qwl::HINSTANCE QuilmetModule();
CQuilmetApp& GetQuilmetApp();

}  // namespace quilmet
