// Dependencies between the properties of one set.
//
// A dependency set hangs on one property (the controlling property). It holds one dependency per
// restricted property, filed under that property's id; each dependency maps values of the
// controlling property (trigger values) to links that list the values the restricted property may
// take meanwhile. A dependency without a link for the controlling value falls back to its default
// link (trigger VT_EMPTY), and without that allows every value.
//
// Thread safety: none; dependencies are values used by one thread at a time. A dependency the set
// hands out is the set's own, which nothing changes: reading it is as reading a copy.
#pragma once

#include <memory>
#include <string_view>

#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

// Not thread-safe: a value used by one thread at a time.
class IDependency {
 public:
  virtual ~IDependency() = default;
  // The id of the restricted property.
  virtual pellard::ustring GetPropertyId() const = 0;
  // Number of links.
  virtual unsigned GetCount() const = 0;
  // Whether the restricted property may take candidate while the controlling property holds
  // controlling.
  virtual bool IsAllowed(const pellard::Variant& controlling, const pellard::Variant& candidate) const = 0;

  pellard::ustring GetId() const { return GetPropertyId(); }
};

// Not thread-safe: a value used by one thread at a time.
class IDependencySet {
 public:
  virtual ~IDependencySet() = default;
  virtual unsigned GetCount() const = 0;
  // The dependency filed under id (case-sensitive), or empty.
  virtual std::shared_ptr<IDependency> GetItemById(std::wstring_view id) const = 0;
  // The dependency at that position in id order, or empty.
  virtual std::shared_ptr<IDependency> GetItem(unsigned index) const = 0;
};

}  // namespace corvel
