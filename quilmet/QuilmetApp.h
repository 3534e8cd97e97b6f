// The library's application object and module instance.
//
// The module instance ("Quilmet") holds the library's resources; its string table gives the
// sheets their button texts (4001 "OK", 4002 "Cancel", 4003 "< &Back", 4004 "&Next >",
// 4005 "&Finish", 4006 "Apply", 4011 "Help").
//
// Thread safety: built during static initialisation; read-only afterwards.
#pragma once

#include <qwl/resources.h>

#include <string_view>

namespace quilmet {

inline constexpr std::string_view kModuleName = "Quilmet";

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
