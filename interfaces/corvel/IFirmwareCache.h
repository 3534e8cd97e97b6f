// The read side of a receiver's parameter cache: the parts of the receiver's parameter tree that
// earlier "list" replies and "print ...:on" replies have shown, kept by the receiver object.
//
// Paths are absolute receiver paths ("/par/dev/ser"); a relative or malformed path is never
// cached. Names compare exactly (the receiver's names are case-sensitive).
//
// Thread safety: every operation takes the cache's own lock and may be called from any thread.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"

namespace corvel {

class IFirmwareCache {
 public:
  virtual ~IFirmwareCache() = default;
  // The names of the cached nodes directly below the path, in the order the receiver gave them.
  // False (names emptied) when the path holds no cached content.
  virtual bool GetDirectChildrenNames(std::wstring_view path, std::vector<pellard::ustring>& names) const = 0;
  // The raw value text cached at the path; absent when the path is not cached or holds no value.
  virtual std::optional<pellard::ustring> GetRawParameterValue(std::wstring_view path) const = 0;
};

}  // namespace corvel
