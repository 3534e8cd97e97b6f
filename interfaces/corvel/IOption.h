// Options: the allowed values of a property and the list that holds them.
//
// An option is one allowed value with a display text, an alias (the text a device or a table uses
// for the value, also called its description) and a tag byte (the creator's; the editors read it as
// the option's privilege level). Options order and compare by value alone.
//
// Thread safety: none. An option set, its options and its enumerations are used by one thread at
// a time; enumeration cookies allow nested walks on one thread, not walks from two threads.
#pragma once

#include <cstdint>

#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

// Not thread-safe: used by one thread at a time, like the set that holds it.
class IOption {
 public:
  virtual ~IOption() = default;
  // A copy of the value, of the VARTYPE of the option set that holds it.
  virtual pellard::Variant GetValue() const = 0;
  // The display text; without one, the value as text in the given locale ("???" when it does not
  // convert).
  virtual pellard::ustring GetText(pellard::LCID lcid) const = 0;
  virtual pellard::ustring GetAlias() const = 0;
  virtual std::uint8_t GetTag() const = 0;
  // Equal values and equal GetText(1033); aliases and tags are not compared.
  virtual bool IsEqual(const IOption& other) const = 0;

  // The names the editors use for the same slots.
  pellard::ustring GetDescription() const { return GetAlias(); }
  std::uint8_t GetPL() const { return GetTag(); }
};

// The option list of one property: either sorted by value or in insertion order, one option per
// value. Enumeration: GetFirst hands out a cookie (never 0) for a walk; GetNext moves that walk on;
// EndEnum ends it. A cookie of 0 means no walk was opened. Option pointers and cookies stay valid
// until the set changes.
// Not thread-safe: one thread at a time; walks of one thread may nest.
class IOptionSet {
 public:
  virtual ~IOptionSet() = default;
  virtual unsigned GetCount() const = 0;
  virtual pellard::VARTYPE GetVarType() const = 0;
  // The option at that position of the enumeration order; null when index >= GetCount().
  virtual const IOption* GetAt(unsigned index) const = 0;
  // Null for an empty set (the cookie is then left as it is). A null cookie peeks at the first
  // option without opening a walk.
  virtual const IOption* GetFirst(unsigned* cookie) const = 0;
  // The next option of the walk; null at its end (and for an unknown cookie).
  virtual const IOption* GetNext(unsigned cookie) const = 0;
  // False for an unknown cookie.
  virtual bool EndEnum(unsigned cookie) const = 0;
  // Same VARTYPE, same count and pairwise equal options in enumeration order.
  virtual bool IsEqual(const IOptionSet& other) const = 0;
  // Whether an option has this value, as given (not converted).
  virtual bool Contains(const pellard::Variant& value) const = 0;

  bool EndIteration(unsigned cookie) const { return EndEnum(cookie); }
};

}  // namespace corvel
