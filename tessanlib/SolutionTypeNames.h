// The display names of the receiver's solution types, from the library's string table: empty for
// 0 (no solution), "Unknown" for a type without a name of its own.
//
// Thread safety: any thread.
#pragma once

#include <corvel/IStatusListener.h>

#include <pellard/ustring.h>

pellard::ustring GetSolutionTypeText(corvel::IStatusListener::ESolutionType type);
