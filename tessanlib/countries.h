// CCountryCodeRegistry: the ISO 3166-1 country list (name, alpha-2, alpha-3 and numeric codes)
// from the data file CountryCodesISO3166-1.xml, and three-letter codes packed into one int.
//
//   <Countries> <Country XLATE_Name="Germany" Alpha2="DE" Alpha3="DEU" Numeric="276"/> ...
//
// A country is taken only with a three-character alpha-3 code and a numeric code other than 0;
// a "Numeric" that does not convert ends the load at that country. Two countries with one
// alpha-3 code both stay in the list; the code finds the later. Codes are matched exactly.
// Read once, when the registry is built.
//
// Thread safety: not changed after construction; lookups may run on any thread at once.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "pellard/ustring.h"

class CCountryCodeRegistry {
 public:
  struct Country {
    pellard::ustring name;  // untranslated
    pellard::ustring alpha2;
    pellard::ustring alpha3;
    std::uint32_t numeric = 0;
  };
  // One entry of a country list: the packed alpha-3 code, the translated name, and -1.
  struct Item {
    int value = 0;
    pellard::ustring text;
    int data = -1;
  };

  CCountryCodeRegistry();

  // Three characters from bits 16-23, 8-15 and 0-7.
  static pellard::ustring UnpackCode(int packed);
  // 0 unless the code has exactly three characters; each character is taken as its 16-bit code
  // unit, so characters above 255 spill into the higher fields.
  static int PackCode(const pellard::ustring& code);

  bool FindName(const wchar_t* alpha3, Country& out) const;
  // One item per country in file order.
  void GetCountries(std::vector<Item>& out) const;

  std::size_t Size() const { return m_countries.size(); }

 private:
  std::vector<Country> m_countries;
  std::map<pellard::ustring, std::size_t> m_byAlpha3;
};
