/*
 * Loads the country list from its data file into a vector in file order, with a map from alpha-3
 * code to vector index for lookups by code. The static pack and unpack functions turn a
 * three-letter code into one int and back, and GetCountries uses the packed form as each item's
 * value.
 */
#include "tessanlib/countries.h"

#include "pellard/translator.h"
#include "tessanlib/xmltree_data.h"

CCountryCodeRegistry::CCountryCodeRegistry() {
  tessanlib::ReadDataFile(L"CountryCodesISO3166-1", L"Countries", [this](const pellard::xml::Node& root) {
    tessanlib::ForEachElement(root, L"Country", [this](const pellard::xml::Node& node) {
      Country country;
      country.name = node.attrOr(L"XLATE_Name");
      country.alpha2 = node.attrOr(L"Alpha2");
      country.alpha3 = node.attrOr(L"Alpha3");
      country.numeric = node.attrAs(L"Numeric", pellard::VT_UINT).uintVal();
      // Leaves before either container is touched, so the map's indexes always match the vector.
      if (country.alpha3.size() != 3 || country.numeric == 0) return;
      // The size before push_back is the index the country is about to get. The code must be read
      // here, ahead of the move on the next line.
      m_byAlpha3[country.alpha3] = m_countries.size();
      m_countries.push_back(std::move(country));
    });
  });
}

pellard::ustring CCountryCodeRegistry::UnpackCode(int packed) {
  // Unsigned, so the shifts are plain bit moves for negative input too. 0x444555 gives 0x44, 0x45,
  // 0x55, which is "DEU".
  const auto bits = static_cast<std::uint32_t>(packed);
  pellard::ustring code;
  code += static_cast<wchar_t>((bits >> 16) & 0xFF);
  code += static_cast<wchar_t>((bits >> 8) & 0xFF);
  code += static_cast<wchar_t>(bits & 0xFF);
  return code;
}

int CCountryCodeRegistry::PackCode(const pellard::ustring& code) {
  if (code.size() != 3) return 0;
  const auto unit = [](wchar_t c) { return static_cast<std::uint32_t>(c) & 0xFFFF; };
  return static_cast<int>((unit(code[0]) << 16) | (unit(code[1]) << 8) | unit(code[2]));
}

bool CCountryCodeRegistry::FindName(const wchar_t* alpha3, Country& out) const {
  const auto it = m_byAlpha3.find(pellard::ustring(alpha3 ? alpha3 : L""));
  // out is left unchanged when the code is not found.
  if (it == m_byAlpha3.end()) return false;
  out = m_countries[it->second];
  return true;
}

void CCountryCodeRegistry::GetCountries(std::vector<Item>& out) const {
  out.assign(m_countries.size(), Item{});
  for (std::size_t i = 0; i < m_countries.size(); ++i) {
    out[i].value = PackCode(m_countries[i].alpha3);
    out[i].text = pellard::CTranslatorInstance::Ref().Xlate(m_countries[i].name);
  }
}
