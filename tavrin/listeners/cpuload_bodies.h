// The receiver's CL text: comma-separated "name:value" items. Items without exactly one colon are
// skipped; a value that is not a number counts as 0; a later item of the same name wins.
//
// Thread safety: pure functions.
#pragma once

#include <string_view>

#include "corvel/ICPULoadListener.h"

namespace corvel::bodies {

ICPULoadListener::CPU_LOAD ParseCL(std::wstring_view text);

}  // namespace corvel::bodies
