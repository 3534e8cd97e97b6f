// The wait cursor: CWaitCursor shows it for its scope through the WaitCursor service (the program
// sets Qt's override cursor; tests count it).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/services.h>

#include <memory>

namespace qwl {

class WaitCursor {
 public:
  virtual ~WaitCursor() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
  static std::shared_ptr<WaitCursor> CreateDefault();
};
using WaitCursorService = Service<WaitCursor>;

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  // Whether a CWaitCursor shows the cursor now.
  static bool Shown();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  std::shared_ptr<WaitCursor> m_service;
};

}  // namespace qwl
