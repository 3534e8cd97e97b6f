// The platform's date and time pictures (yyyy MM dd HH hh mm ss tt, quoted text) as Qt formats,
// for the date picker, and the user's date formatter the core formats dates with (the system
// locale's short and long forms, or a picture).
//
// Thread safety: QtFormatFromPicture is pure; the formatter may be used from any thread.
#pragma once

#include <pellard/systime.h>

#include <QString>
#include <memory>
#include <string_view>

namespace qwl {

QString QtFormatFromPicture(std::wstring_view picture);

// The formatter of the user's dates and times (installed into the core by the hooks).
std::shared_ptr<const pellard::DateFormatter> CreateLocaleDateFormatter();

}  // namespace qwl
