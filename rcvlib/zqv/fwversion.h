// A receiver firmware version: four numbers compared one by one.
//
// Thread safety: a value.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

#include "pellard/ustring.h"

namespace corvel::zqv {

struct FW_VERSION {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::uint32_t patch = 0;

  // The leading "a.b[.c[.d]]" of a version text ("4.2.1 Jan,15,2024" is 4.2.1.0); the rest of
  // the text is ignored, missing numbers are 0, and a number too large for 32 bits ends the
  // reading there. A text without a leading number is 0.0.0.0.
  static FW_VERSION Parse(std::wstring_view text);
  // -1, 0 or 1 as this version is older than, the same as or newer than the other.
  int Compare(const FW_VERSION& other) const;
  pellard::ustring ToString() const;

  friend auto operator<=>(const FW_VERSION&, const FW_VERSION&) = default;
};

// FW_VERSION::Parse of the text, and whether the text has a version form at all: false, with a
// zero version, when no number leads it ("4.2.1 Jan,15,2024" gives true and 4.2.1.0).
bool ParseVersion(std::wstring_view text, FW_VERSION& version);

// The same type under the name the firmware pages use.
using CReceiverVersion = FW_VERSION;

}  // namespace corvel::zqv
