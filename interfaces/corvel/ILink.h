// A link of a dependency: while the controlling property holds the trigger value, the restricted
// property may take only the link's values.
//
// Thread safety: none; a link is a value used by one thread at a time.
#pragma once

#include <set>

#include "pellard/variant.h"

namespace corvel {

// The values of a link are numbers compared across integer and real types, because driver tables
// list VT_INT values for properties of VT_UI1 and other integer types.
using LinkValues = std::set<pellard::Variant, pellard::VariantNumericLess>;

// Not thread-safe: a value used by one thread at a time.
class ILink {
 public:
  virtual ~ILink() = default;
  // A copy of the trigger value.
  virtual pellard::Variant GetValue() const = 0;
  virtual const LinkValues& GetValues() const = 0;
  // Whether the link lists this value (compared with VariantCompare(…, true); not converted).
  virtual bool Contains(pellard::Variant value) const = 0;
};

}  // namespace corvel
