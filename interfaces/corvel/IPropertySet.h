// An ordered set of properties, by position and by id (ids are case-sensitive and unique).
//
// The set shares its properties: GetItem and GetItemById hand out the set's own objects, so a
// change through them changes the set. Clone gives an independent deep copy.
//
// Thread safety: none. A set is used by one thread at a time; it crosses threads as a Clone or
// after the thread that built it has let it go.
#pragma once

#include <memory>
#include <string_view>

#include "corvel/IProperty.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

// Not thread-safe: one thread at a time; hand a Clone to another thread.
class IPropertySet {
 public:
  virtual ~IPropertySet() = default;
  virtual unsigned GetCount() const = 0;
  virtual void Clear() = 0;
  // Appends the property (shared, not copied); false when its id is present.
  virtual bool Add(std::shared_ptr<IProperty> property) = 0;
  // Empty when index >= GetCount().
  virtual std::shared_ptr<IProperty> GetItem(unsigned index) const = 0;
  // Empty when no property has exactly this id.
  virtual std::shared_ptr<IProperty> GetItemById(std::wstring_view id) const = 0;
  // Copy the property's value into *out; an absent property gives VT_EMPTY and false.
  virtual bool GetValue(unsigned index, pellard::Variant* out) const = 0;
  virtual bool GetValueById(std::wstring_view id, pellard::Variant* out) const = 0;
  // The property's SetValue(value, 1033); false when the property is absent.
  virtual bool SetValue(unsigned index, const pellard::Variant& value) = 0;
  virtual bool SetValueById(std::wstring_view id, const pellard::Variant& value) = 0;
  // Same count and pairwise equal properties (IProperty::IsEqual) in position order.
  virtual bool IsEqual(const IPropertySet& other, bool compareValues) const = 0;
  virtual std::shared_ptr<IPropertySet> Clone() const = 0;
  // Replaces the contents with the properties of a set text (each property text followed by
  // ";"). A property whose id is present already is dropped. An error raises CWinException 87
  // or 1630 and keeps the properties read before it.
  virtual void FromString(std::wstring_view text) = 0;
  virtual pellard::ustring ToString() const = 0;

  // A new set read from a set text; an empty text gives an empty set. Raises like FromString.
  static std::shared_ptr<IPropertySet> CreateInstance(std::wstring_view text = {});
};

}  // namespace corvel
