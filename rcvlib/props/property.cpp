// Properties: construction, the value rules and equality.
#include "rcvlib/props/property.h"

#include "pellard/exception.h"
#include "pellard/redact.h"
#include "pellard/translator.h"
#include "internal/props_impl.h"

namespace corvel {

using pellard::LCID;
using pellard::ustring;
using pellard::Variant;
using pellard::VARTYPE;

namespace {

// Restores a property's access when the value call it wraps returns or throws.
class AccessOverride {
 public:
  AccessOverride(int& access, int value) : m_access(access), m_saved(access) { m_access = value; }
  ~AccessOverride() { m_access = m_saved; }
  AccessOverride(const AccessOverride&) = delete;
  AccessOverride& operator=(const AccessOverride&) = delete;

 private:
  int& m_access;
  int m_saved;
};

}  // namespace

CProperty::CProperty(std::wstring_view id, int access, VARTYPE vt, int flags, std::uint8_t pl,
                     const Variant& value)
    : m_id(id),
      m_access(access),
      m_kind(KIND_FREE),
      m_vt(vt),
      m_flags(flags),
      m_pl(pl),
      m_options(vt, false) {
  Init(value, true);
}

CProperty::CProperty(std::wstring_view id, int access, VARTYPE vt, int flags, std::uint8_t pl,
                     const Variant& value, const Variant& min, const Variant& max)
    : m_id(id),
      m_access(access),
      m_kind(KIND_RANGE),
      m_vt(vt),
      m_flags(flags),
      m_pl(pl),
      m_min(min),
      m_max(max),
      m_options(vt, false) {
  Init(value, true);
}

CProperty::CProperty(std::wstring_view id, int access, VARTYPE vt, int flags, std::uint8_t pl,
                     const Variant& value, const COptionSet& options)
    : m_id(id),
      m_access(access),
      m_kind(KIND_OPTIONS),
      m_vt(vt),
      m_flags(flags),
      m_pl(pl),
      m_options(vt, false) {
  m_options.Assign(options);
  Init(value, false);
}

CProperty::CProperty(std::wstring_view id, int access, VARTYPE vt, int flags, std::uint8_t pl,
                     const Variant& value, const std::shared_ptr<const COptionSet>& options)
    : m_id(id),
      m_access(access),
      m_kind(KIND_OPTIONS),
      m_vt(vt),
      m_flags(flags),
      m_pl(pl),
      m_options(vt, false) {
  if (options) m_options.Assign(*options);
  Init(value, false);
}

CProperty::CProperty(std::wstring_view text) : CProperty(L"", ACCESS_FULL, pellard::VT_EMPTY, 0, 0) {
  FromString(text);
}

CProperty& CProperty::operator=(const CProperty& other) {
  if (this != &other) {
    m_id = other.m_id;
    m_access = other.m_access;
    m_kind = other.m_kind;
    m_vt = other.m_vt;
    m_flags = other.m_flags;
    m_pl = other.m_pl;
    m_value = other.m_value;
    m_min = other.m_min;
    m_max = other.m_max;
    // The option list comes with its own type: it must match the VARTYPE copied above.
    m_options = other.m_options;
    m_dependencies = other.m_dependencies;
    m_fileExt = other.m_fileExt;
    m_fileFilter = other.m_fileFilter;
  }
  return *this;
}

void CProperty::Init(const Variant& value, bool booleanOptions) {
  {
    AccessOverride writable(m_access, ACCESS_FULL);
    SetValue(value, pellard::LCID_EN_US);  // a refused value leaves VT_EMPTY
  }
  if (booleanOptions && m_vt == pellard::VT_BOOL) {
    m_options.Reset(pellard::VT_BOOL);
    m_options.AddOption(Variant(false));
    m_options.AddOption(Variant(true));
    m_kind = KIND_OPTIONS;
  }
}

unsigned short CProperty::ConversionFlags() const {
  return (m_flags & 1) ? pellard::VARIANT_HEX : 0;
}

bool CProperty::SetValue(const Variant& value, LCID lcid) {
  Variant v = value;
  const unsigned short flags = ConversionFlags();
  if (m_access == ACCESS_READ_ONLY) {
    if (!pellard::VariantChangeType(lcid, m_vt, v, flags)) return false;
    return pellard::VariantEqual(v, m_value);
  }
  if (v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL) {
    m_value = v;
    return true;
  }
  if (m_kind == KIND_OPTIONS && m_vt != pellard::VT_BSTR && v.vt() == pellard::VT_BSTR) {
    const ustring& text = v.bstrVal();
    const COption* byAlias =
        m_options.Find([&text](const COption& o) { return pellard::CompareNoCase(o.GetAlias(), text) == 0; });
    if (byAlias) v = byAlias->Value();
  }
  if (!pellard::VariantChangeType(lcid, m_vt, v, flags)) return false;
  switch (m_kind) {
    case KIND_OPTIONS: {
      const COption* match = nullptr;
      if (m_vt == pellard::VT_BSTR) {
        const ustring& text = v.bstrVal();
        match = m_options.Find([&](const COption& o) {
          Variant t = o.Value();
          return pellard::VariantChangeType(lcid, pellard::VT_BSTR, t, 0) && t.bstrVal() == text;
        });
      } else {
        match = m_options.Find([&v](const COption& o) { return pellard::VariantEqual(o.Value(), v); });
      }
      if (!match) return false;
      m_value = match->Value();
      return true;
    }
    case KIND_RANGE: {
      if (m_vt == pellard::VT_BSTR) {
        Variant least = m_min, most = m_max;
        pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UINT, least, 0, true);
        pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UINT, most, 0, true);
        const std::size_t length = v.bstrVal().utf16Length();
        if (length < least.uintVal() || length > most.uintVal()) return false;
      } else if (pellard::CompareValues(v, m_min, kPropertiesCategory) < 0 ||
                 pellard::CompareValues(v, m_max, kPropertiesCategory) > 0) {
        return false;
      }
      m_value = v;
      return true;
    }
    default:
      m_value = v;
      return true;
  }
}

bool CProperty::SetValueForced(const Variant& value) {
  AccessOverride writable(m_access, ACCESS_FULL);
  return SetValue(value, pellard::LCID_EN_US);
}

ustring CProperty::GetValueString(LCID lcid) const {
  if (m_value.isEmpty()) return {};
  if (m_value.isArray()) {
    const pellard::CTranslator& t = pellard::CTranslatorInstance::Ref();
    return ustring::format(L"%ls: %d %ls", t.Xlate(L"BLOB"), static_cast<int>(m_value.parray().size()),
                           t.Xlate(L"Bytes"));
  }
  return ValueAsText(m_value, lcid, ConversionFlags());
}

ustring CProperty::GetValueText(LCID lcid) const {
  if (m_value.isEmpty()) return {};
  if (m_kind == KIND_OPTIONS && !m_value.isNull()) {
    const COption* match =
        m_options.Find([this](const COption& o) { return pellard::VariantEqual(o.Value(), m_value); });
    if (match) return match->GetText(lcid);
  }
  return GetValueString(lcid);
}

std::shared_ptr<IDependencySet> CProperty::GetDependencies() const {
  if (m_dependencies.GetCount() == 0) return nullptr;
  return std::make_shared<CDependencySet>(m_dependencies);
}

bool CProperty::IsEqual(const IProperty& other, bool compareValues) const {
  if (compareValues) {
    if (!pellard::VariantEqual(m_value, other.GetValue())) return false;
    if (GetValueString(pellard::LCID_EN_US) != other.GetValueString(pellard::LCID_EN_US)) return false;
  }
  if (m_id != other.GetId() || m_access != other.GetAccess() || m_kind != other.GetKind() ||
      m_vt != other.GetVarType()) {
    return false;
  }
  if (!pellard::VariantEqual(m_min, other.GetMin()) || !pellard::VariantEqual(m_max, other.GetMax()))
    return false;
  const IOptionSet* theirs = other.GetOptions();
  const unsigned theirCount = theirs ? theirs->GetCount() : 0;
  if (m_options.GetCount() == 0 && theirCount == 0) return true;
  return theirs && m_options.IsEqual(*theirs);
}

std::shared_ptr<IProperty> CProperty::Clone() const {
  return std::make_shared<CProperty>(*this);
}

bool IsSecretProperty(const IProperty& property) {
  return (property.GetFlags() & CProperty::FLAG_SECRET) != 0 || pellard::IsSecretPath(property.GetId());
}

}  // namespace corvel
