// One typed setting of a device: an id, a value of one fixed VARTYPE, an access mode, a kind that
// decides which values it takes, an option list and the dependencies it carries.
//
// Access: 0 full (writable), 1 read-only. Kind: 0 any value of the type, 1 a value of the option
// list, 2 a value between GetMin() and GetMax() (for a VT_BSTR property the least and greatest
// text length in UTF-16 units). A VT_EMPTY VARTYPE marks a heading. Flags bit 0: the value is
// entered and shown as hexadecimal text. PL: the privilege level an editor needs to list it.
//
// Texts given to SetValue convert under every LCID alike ("." is the decimal mark).
//
// Thread safety: none. A property is used by one thread at a time; it crosses threads as a Clone
// or after the thread that built it has let it go.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

class IOptionSet;
class IDependencySet;

// Not thread-safe: one thread at a time; hand a Clone to another thread.
class IProperty {
 public:
  virtual ~IProperty() = default;
  virtual pellard::ustring GetId() const = 0;
  virtual void SetAccess(int access) = 0;
  virtual int GetAccess() const = 0;
  virtual int GetKind() const = 0;
  virtual pellard::VARTYPE GetVarType() const = 0;
  virtual int GetFlags() const = 0;
  virtual std::uint8_t GetPL() const = 0;
  // Copies owned by the caller. The value is VT_EMPTY, VT_NULL or of GetVarType().
  virtual pellard::Variant GetValue() const = 0;
  virtual pellard::Variant GetMin() const = 0;
  virtual pellard::Variant GetMax() const = 0;
  // The value as text (hexadecimal with flags bit 0); "" for VT_EMPTY, "BLOB: n Bytes" for a
  // byte array, "???" when it does not convert.
  virtual pellard::ustring GetValueString(pellard::LCID lcid) const = 0;
  // As GetValueString, but a kind-1 value shows the text of its option.
  virtual pellard::ustring GetValueText(pellard::LCID lcid) const = 0;
  // True when the value was taken; false leaves the value as it was. A read-only property keeps
  // its value and answers whether value, converted, equals it.
  virtual bool SetValue(const pellard::Variant& value, pellard::LCID lcid) = 0;
  // The property's own option list; lives as long as the property and is not changed through it.
  virtual const IOptionSet* GetOptions() const = 0;
  // A new copy of the dependencies this property carries, or empty when it carries none.
  virtual std::shared_ptr<IDependencySet> GetDependencies() const = 0;
  // Ids, access, kind, VARTYPE, bounds and options equal; with compareValues also the values and
  // their GetValueString(1033).
  virtual bool IsEqual(const IProperty& other, bool compareValues) const = 0;
  // The default file extension and the file-dialog filter for loading a byte-array value.
  virtual pellard::ustring GetFileExt() const = 0;
  virtual pellard::ustring GetFileFilter() const = 0;
  // A new, independent copy.
  virtual std::shared_ptr<IProperty> Clone() const = 0;
  // Replaces the whole property by the one the text form describes; raises CWinException 87 or
  // 1630 for a malformed text and then keeps the previous contents.
  virtual void FromString(std::wstring_view text) = 0;
  // The text form: Id="…",[AP=read-only,]vt=…,Flags=…,PL=…,Value=…[,Options=…|…][,Min=…,Max=…]
  virtual pellard::ustring ToString() const = 0;

  pellard::ustring GetFileExtension() const { return GetFileExt(); }
};

}  // namespace corvel
