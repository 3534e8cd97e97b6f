// The one-line text form of properties and property sets.
//
// A property text is items "key=value" separated by commas; a set text is property texts each
// followed by ";". Texts the writer puts in double quotes (ids, text values, option texts) may hold
// any character, a quote written twice: every split here (";" between properties, "," between
// items and option parts, "|" between options, the first "=" of an item) ignores what lies inside
// quotes, so whatever the writer produces reads back unchanged.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "internal/props_impl.h"
#include "rcvlib/props/textform.h"

namespace corvel {

using pellard::ustring;
using pellard::Variant;
using pellard::VARTYPE;

namespace {

[[noreturn]] void Malformed(const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, kPropertiesCategory, 87, what);
}

bool IsSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

enum class Braces { Ignore, Nest };

// Splits at sep where it lies outside double quotes (and, with Braces::Nest, outside braces). A
// right brace without its left one raises 87, as does a quote left open; an unclosed left brace
// keeps the rest in one piece.
std::vector<std::wstring_view> SplitTopLevel(std::wstring_view text, wchar_t sep, Braces braces) {
  std::vector<std::wstring_view> pieces;
  bool quoted = false;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const wchar_t c = text[k];
    if (c == L'"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (braces == Braces::Nest && c == L'{') {
      ++depth;
    } else if (braces == Braces::Nest && c == L'}') {
      if (--depth < 0) Malformed(L"a right brace without its left brace");
    } else if (c == sep && depth <= 0) {
      pieces.push_back(text.substr(start, k - start));
      start = k + 1;
    }
  }
  if (quoted) Malformed(L"a double quote left open");
  pieces.push_back(text.substr(start));
  return pieces;
}

// Key and value at the first "=" outside quotes, both trimmed; false when there is none.
bool SplitItem(std::wstring_view item, std::wstring_view& key, std::wstring_view& value) {
  bool quoted = false;
  for (std::size_t k = 0; k < item.size(); ++k) {
    if (item[k] == L'"') quoted = !quoted;
    if (item[k] == L'=' && !quoted) {
      key = Trim(item.substr(0, k));
      value = Trim(item.substr(k + 1));
      return true;
    }
  }
  return false;
}

bool IsQuoted(std::wstring_view s) {
  return s.size() >= 2 && s.front() == L'"' && s.back() == L'"';
}

// A quoted text without its quotes and with doubled quotes single; anything else as it is.
ustring Unquote(std::wstring_view s) {
  if (!IsQuoted(s)) return ustring(s);
  ustring out;
  const std::wstring_view inner = s.substr(1, s.size() - 2);
  for (std::size_t k = 0; k < inner.size(); ++k) {
    out.push_back(inner[k]);
    if (inner[k] == L'"' && k + 1 < inner.size() && inner[k + 1] == L'"') ++k;
  }
  return out;
}

std::optional<long long> ParseDecimal(std::wstring_view s) {
  std::string narrow;
  for (wchar_t c : s) {
    if (c <= 0 || c >= 0x80) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  long long v = 0;
  const char* first = narrow.data() + (!narrow.empty() && narrow[0] == '+' ? 1 : 0);
  if (first != narrow.data() && narrow.size() > 1 && narrow[1] == '-') return std::nullopt;
  const auto r = std::from_chars(first, narrow.data() + narrow.size(), v);
  if (r.ec != std::errc() || r.ptr != narrow.data() + narrow.size() || first == r.ptr) return std::nullopt;
  return v;
}

// A value, bound or option value read as its VARTYPE. An empty unquoted text is VT_EMPTY (what
// the writer writes for an absent value); a quoted text is taken without its quotes.
Variant ReadValue(std::wstring_view text, VARTYPE vt, bool emptyIsAbsent) {
  if (text.empty() && emptyIsAbsent) return Variant();
  Variant v(Unquote(text));
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, vt, v, 0)) Malformed(L"a value that does not convert");
  return v;
}

// The value as the writer puts it: VT_EMPTY as nothing, a text in quotes, anything else through
// the invariant conversion (a value without a text form raises ComError).
ustring WriteValue(const Variant& value) {
  if (value.isEmpty()) return {};
  if (value.vt() == pellard::VT_BSTR) return QuotePropertyText(value.bstrVal());
  Variant text = value;
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, text, 0, true);
  return text.bstrVal();
}

// The text of one option item: the value, the display text and the tag.
void ReadOption(std::wstring_view piece, VARTYPE vt, COptionSet& options) {
  piece = Trim(piece);
  if (piece.size() < 2 || piece.front() != L'{' || piece.back() != L'}')
    Malformed(L"an option without its braces");
  while (!piece.empty() && piece.front() == L'{') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == L'}') piece.remove_suffix(1);
  const std::vector<std::wstring_view> parts = SplitTopLevel(piece, L',', Braces::Nest);
  if (parts.size() > 3) Malformed(L"an option of more than three parts");
  const Variant value = ReadValue(Trim(parts[0]), vt, false);
  const ustring text = parts.size() > 1 ? Unquote(Trim(parts[1])) : ustring();
  std::uint8_t tag = 0;
  if (parts.size() > 2) {
    const std::optional<long long> n = ParseDecimal(Trim(parts[2]));
    if (!n) Malformed(L"an option tag that is no number");
    tag = static_cast<std::uint8_t>(*n & 0xFF);
  }
  options.AddValue(COption(value, pellard::VT_EMPTY, text, {}, tag), pellard::LCID_EN_US);
}

bool KeyIs(std::wstring_view key, const wchar_t* name) {
  return pellard::CompareNoCase(key, name) == 0;
}

}  // namespace

ustring QuotePropertyText(std::wstring_view text) {
  ustring out = L"\"";
  for (wchar_t c : text) {
    out.push_back(c);
    if (c == L'"') out.push_back(c);
  }
  out.push_back(L'"');
  return out;
}

void CProperty::FromString(std::wstring_view text) {
  const std::vector<std::wstring_view> items = SplitTopLevel(text, L',', Braces::Nest);

  std::optional<VARTYPE> vt;
  for (std::wstring_view item : items) {
    std::wstring_view key, value;
    if (!SplitItem(Trim(item), key, value)) Malformed(L"an item that is not key=value");
    if (!vt && KeyIs(key, L"vt")) {
      VARTYPE named = 0;
      if (!pellard::VarTypeFromName(value, named)) {
        throw pellard::CWinException(PELLARD_HERE, kPropertiesCategory, 1630, L"an unknown VARTYPE name");
      }
      vt = named;
    }
  }
  if (!vt) Malformed(L"no vt item");

  ustring id;
  int access = ACCESS_FULL, flags = 0;
  std::uint8_t pl = 0;
  Variant value, min, max;
  bool hasOptions = false, hasRange = false;
  COptionSet options(*vt, true);
  // The bounds of a text property are lengths, not texts.
  const VARTYPE boundType = *vt == pellard::VT_BSTR ? VARTYPE{pellard::VT_INT} : *vt;

  for (std::wstring_view item : items) {
    std::wstring_view key, text;
    SplitItem(Trim(item), key, text);
    if (KeyIs(key, L"Id")) {
      id = Unquote(text);
    } else if (KeyIs(key, L"AP")) {
      if (KeyIs(text, L"full"))
        access = ACCESS_FULL;
      else if (KeyIs(text, L"read-only"))
        access = ACCESS_READ_ONLY;
      else
        Malformed(L"an access other than full or read-only");
    } else if (KeyIs(key, L"Flags") || KeyIs(key, L"PL")) {
      const std::optional<long long> n = ParseDecimal(text);
      if (!n || *n < -2147483648LL || *n > 4294967295LL) Malformed(L"Flags or PL that is no number");
      if (KeyIs(key, L"PL"))
        pl = static_cast<std::uint8_t>(*n & 0xFF);
      else
        flags = static_cast<int>(static_cast<std::uint32_t>(*n));
    } else if (KeyIs(key, L"Value")) {
      value = ReadValue(text, *vt, true);
    } else if (KeyIs(key, L"Min")) {
      min = ReadValue(text, boundType, true);
      hasRange = true;
    } else if (KeyIs(key, L"Max")) {
      max = ReadValue(text, boundType, true);
      hasRange = true;
    } else if (KeyIs(key, L"Options")) {
      if (*vt == pellard::VT_EMPTY) Malformed(L"options for a heading");
      options.Reset(*vt);
      hasOptions = true;
      for (std::wstring_view piece : SplitTopLevel(text, L'|', Braces::Nest)) {
        if (!Trim(piece).empty()) ReadOption(piece, *vt, options);
      }
    }
  }

  if (hasOptions) {
    *this = CProperty(id, access, *vt, flags, pl, value, options);
  } else if (hasRange) {
    *this = CProperty(id, access, *vt, flags, pl, value, min, max);
  } else {
    *this = CProperty(id, access, *vt, flags, pl, value);
  }
}

ustring CProperty::ToString() const {
  ustring out = L"Id=" + QuotePropertyText(m_id);
  if (m_access != ACCESS_FULL) {
    if (m_access != ACCESS_READ_ONLY) {
      throw pellard::CWinException(PELLARD_HERE, kPropertiesCategory, 1630, L"an access without a name");
    }
    out += L",AP=read-only";
  }
  const wchar_t* name = pellard::VarTypeName(m_vt);
  if (!name)
    throw pellard::CWinException(PELLARD_HERE, kPropertiesCategory, 1630, L"a VARTYPE without a name");
  const ustring value = WriteValue(m_value);
  out += ustring::format(L",vt=%ls,Flags=%u,PL=%u,Value=", name, static_cast<unsigned>(m_flags),
                         static_cast<unsigned>(m_pl));
  out += value;
  if (m_kind == KIND_OPTIONS) {
    out += L",Options=";
    for (unsigned k = 0; k < m_options.GetCount(); ++k) {
      const IOption* o = m_options.GetAt(k);
      if (k > 0) out += L"|";
      out += L"{" + WriteValue(o->GetValue()) + L"," + QuotePropertyText(o->GetText(pellard::LCID_EN_US)) +
             ustring::format(L",%d}", static_cast<int>(o->GetTag()));
    }
  } else if (m_kind == KIND_RANGE) {
    out += L",Min=" + WriteValue(m_min) + L",Max=" + WriteValue(m_max);
  }
  return out;
}

void CPropertySet::FromString(std::wstring_view text) {
  Clear();
  for (std::wstring_view piece : SplitTopLevel(text, L';', Braces::Ignore)) {
    if (Trim(piece).empty()) continue;
    AddCopy(CProperty(piece));
  }
}

ustring CPropertySet::ToString() const {
  ustring out;
  for (const std::shared_ptr<IProperty>& p : m_items) out += p->ToString() + L";";
  return out;
}

}  // namespace corvel
