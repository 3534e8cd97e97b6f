// PROGRESS_INFO: what a progress window shows and the routines that drive it: a caption, a line
// of text, two values handed unchanged to every routine, and the start, progress and cancel
// routines, all called on the UI thread. A value type: copies carry their own strings.
//
// Thread safety: a value.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/IReceiver.h"
#include "pellard/ustring.h"

// What the operation has to do and what it has done, in its own units (bytes for a file copy).
struct PROGRESS_PAIR {
  std::uint64_t total = 0;
  std::uint64_t done = 0;
};

struct PROGRESS_INFO {
  using StartRoutine = void (*)(std::shared_ptr<corvel::IReceiver> receiver, std::int32_t parameter, void* user);
  using ProgressRoutine = PROGRESS_PAIR (*)(std::shared_ptr<corvel::IReceiver> receiver, std::int32_t parameter,
                                            void* user);
  // True lets the window close; the routine reports its own errors.
  using CancelRoutine = bool (*)(std::shared_ptr<corvel::IReceiver> receiver, std::int32_t parameter, void* user);

  // The window ends itself with IDOK once done reaches a total above 0.
  bool autoClose = false;
  pellard::ustring caption;
  pellard::ustring text;
  std::int32_t parameter = 0;
  void* user = nullptr;
  // Start and progress must be set; without a cancel routine the user cannot cancel.
  StartRoutine start = nullptr;
  ProgressRoutine progress = nullptr;
  CancelRoutine cancel = nullptr;
};
