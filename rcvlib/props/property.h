// The property class of the property model. Device drivers derive their parameters from it and
// append their own virtual operations after its last one.
//
// Thread safety: none; see corvel/IProperty.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "corvel/IProperty.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"
#include "rcvlib/props/dependency.h"
#include "rcvlib/props/option.h"

namespace corvel {

// Not thread-safe (see IProperty); its option set is not safe even for const use.
class CProperty : public IProperty {
 public:
  enum EAccess : int { ACCESS_FULL = 0, ACCESS_READ_ONLY = 1 };
  // Flags bits: the value entered and shown as hexadecimal text; the value a secret (a PIN, a
  // password), shown masked and kept out of logs and error texts (IsSecretProperty).
  enum EFlags : int { FLAG_HEX = 1 << 0, FLAG_SECRET = 1 << 1 };
  enum EKind : int { KIND_FREE = 0, KIND_OPTIONS = 1, KIND_RANGE = 2 };

  // Every constructor sets the initial value with SetValue(value, 1033) as if writable; a value
  // the property refuses leaves it VT_EMPTY (no error). A VT_BOOL property built without an option
  // set receives the options VARIANT_FALSE and VARIANT_TRUE and becomes kind 1.
  //
  // Kind 0: any value of the type.
  CProperty(std::wstring_view id, int access, pellard::VARTYPE vt, int flags, std::uint8_t pl,
            const pellard::Variant& value = {});
  // Kind 2: min and max are kept as given (for VT_BSTR they bound the text length).
  CProperty(std::wstring_view id, int access, pellard::VARTYPE vt, int flags, std::uint8_t pl,
            const pellard::Variant& value, const pellard::Variant& min, const pellard::Variant& max);
  // Kind 1: the options are taken with COptionSet::Assign, converted to vt (a value that does not
  // convert raises CWinException 87).
  CProperty(std::wstring_view id, int access, pellard::VARTYPE vt, int flags, std::uint8_t pl,
            const pellard::Variant& value, const COptionSet& options);
  CProperty(std::wstring_view id, int access, pellard::VARTYPE vt, int flags, std::uint8_t pl,
            const pellard::Variant& value, const std::shared_ptr<const COptionSet>& options);
  // Reads the property text form (see FromString).
  explicit CProperty(std::wstring_view text);

  CProperty(const CProperty& other) = default;
  CProperty& operator=(const CProperty& other);
  ~CProperty() override = default;

  // --- IProperty ------------------------------------------------------------------------------
  pellard::ustring GetId() const override { return m_id; }
  void SetAccess(int access) override { m_access = access; }
  int GetAccess() const override { return m_access; }
  int GetKind() const override { return m_kind; }
  pellard::VARTYPE GetVarType() const override { return m_vt; }
  int GetFlags() const override { return m_flags; }
  std::uint8_t GetPL() const override { return m_pl; }
  pellard::Variant GetValue() const override { return m_value; }
  pellard::Variant GetMin() const override { return m_min; }
  pellard::Variant GetMax() const override { return m_max; }
  pellard::ustring GetValueString(pellard::LCID lcid) const override;
  pellard::ustring GetValueText(pellard::LCID lcid) const override;
  bool SetValue(const pellard::Variant& value, pellard::LCID lcid) override;
  const IOptionSet* GetOptions() const override { return &m_options; }
  std::shared_ptr<IDependencySet> GetDependencies() const override;
  bool IsEqual(const IProperty& other, bool compareValues) const override;
  pellard::ustring GetFileExt() const override { return m_fileExt; }
  pellard::ustring GetFileFilter() const override { return m_fileFilter; }
  std::shared_ptr<IProperty> Clone() const override;
  void FromString(std::wstring_view text) override;
  pellard::ustring ToString() const override;

  // --- this class only ------------------------------------------------------------------------
  virtual void SetFileExt(std::wstring_view ext) { m_fileExt = ext; }
  // Pairs of description and pattern separated by "|", closed by "||".
  virtual void SetFileFilter(std::wstring_view filter) { m_fileFilter = filter; }
  virtual COptionSet& GetOptionSet() { return m_options; }
  virtual const COptionSet& GetOptionSet() const { return m_options; }
  // SetValue(value, 1033) as if writable: drivers store what they read into read-only properties.
  virtual bool SetValueForced(const pellard::Variant& value);

  // Replaces the dependencies this property carries by a copy of the given set.
  void SetDependencies(const CDependencySet& dependencies) { m_dependencies = dependencies; }
  const CDependencySet& GetDependencySet() const { return m_dependencies; }
  void SetDefaultExtension(std::wstring_view ext) { SetFileExt(ext); }

 private:
  void Init(const pellard::Variant& value, bool booleanOptions);
  unsigned short ConversionFlags() const;

  pellard::ustring m_id;
  int m_access = ACCESS_FULL;
  int m_kind = KIND_FREE;
  pellard::VARTYPE m_vt = pellard::VT_EMPTY;
  int m_flags = 0;
  std::uint8_t m_pl = 0;
  pellard::Variant m_value;
  pellard::Variant m_min;
  pellard::Variant m_max;
  COptionSet m_options;
  CDependencySet m_dependencies;
  pellard::ustring m_fileExt;
  pellard::ustring m_fileFilter;
};

// A secret: flagged so by its driver, or an id that the system's name rule for secrets names
// (pellard::IsSecretPath: "PIN", "modem/pin", "Password", ...).
bool IsSecretProperty(const IProperty& property);

}  // namespace corvel
