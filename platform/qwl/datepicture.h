// The platform's date and time pictures (yyyy MM dd HH hh mm ss tt, quoted text) as Qt formats,
// for the date picker and for the user's date formatter, which this file installs into the core
// with the hooks (hooks.h).
//
// Thread safety: a pure function.
#pragma once

#include <QString>
#include <string_view>

namespace qwl {

QString QtFormatFromPicture(std::wstring_view picture);

}  // namespace qwl
