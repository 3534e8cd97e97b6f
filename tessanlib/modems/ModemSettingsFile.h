// The modem settings file: a modem's parameter set saved as XML and imported back into a set.
//
//   <?xml version="1.0" encoding="UTF-8"?><ModemConfigurationFile>
//     <Modem Manufacturer="…" Model="…"/><Configuration><Property Name="id">value</Property>…
//   </Configuration></ModemConfigurationFile>            (written with no whitespace at all)
//
// Values are the properties' own text forms under LCID 1033 (a point as decimal mark, booleans
// True/False, hexadecimal where the property is shown in hexadecimal), so that the property's
// SetValue(text, 1033) gives the value back whatever the user's locale. An empty or null value,
// and a byte array (which has no text form), is written as an element without text, which the
// import skips.
//
// Secrets (corvel::IsSecretProperty: flagged by the driver or named so, a SIM PIN, a password) are never
// written, and an import never changes them, so a file can be handed on without leaking them.
//
// Thread safety: pure functions; the set passed in is used by the calling thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "corvel/IPropertySet.h"
#include "pellard/ustring.h"
#include "pellard/xml.h"

class CModemSettingsFile {
 public:
  CModemSettingsFile() = delete;

  // The document of the set, in the set's order, read-only properties included.
  static pellard::xml::Document Build(std::wstring_view manufacturer, std::wstring_view model,
                                      const corvel::IPropertySet& parameters);
  static std::string ToBytes(std::wstring_view manufacturer, std::wstring_view model,
                             const corvel::IPropertySet& parameters);
  // Writes the file whole or not at all: an existing file is replaced only once the new one is
  // complete. Raises pellard::ComError when it cannot be written.
  static void Save(std::wstring_view path, std::wstring_view manufacturer, std::wstring_view model,
                   const corvel::IPropertySet& parameters);

  // A deep copy of `current` with the file's values taken in, or empty when the document is not
  // a modem settings file of this manufacturer and model (root, maker and model compared ignoring
  // case). Only elements named exactly "Property" count; ids the set lacks are skipped, a value a
  // property refuses leaves it as it was, and of a repeated id the later value wins.
  static std::shared_ptr<corvel::IPropertySet> Import(const pellard::xml::Document& document,
                                                      std::wstring_view manufacturer, std::wstring_view model,
                                                      const corvel::IPropertySet& current);
  // As Import, reading the file; a file that does not load gives empty as well.
  static std::shared_ptr<corvel::IPropertySet> ImportFile(std::wstring_view path, std::wstring_view manufacturer,
                                                          std::wstring_view model,
                                                          const corvel::IPropertySet& current);
};
