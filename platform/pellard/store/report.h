// Where the store's own faults go when the owner installed no reporter.
//
// Thread safety: may be called from any thread.
#pragma once

#include <string_view>

namespace pellard::store_detail {

// One line on standard error. Callers pass texts that name keys and values, never their data.
void DefaultReport(std::wstring_view text) noexcept;

}  // namespace pellard::store_detail
