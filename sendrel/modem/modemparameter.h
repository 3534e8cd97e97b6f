// CModemParameter: one modem setting as a property of the modem's parameter set, able to read
// and write itself over the modem stream. The drivers derive from it and override ReadFromModem
// and WriteToModem; the base reads and writes nothing.
//
// Parameters are handled in ascending order number, those with equal numbers in the order they
// were added to the set (CModemParameterPass).
//
// A value table gives the option list: each row one option, its value converted to the
// parameter's type (87 when it cannot be), the display text as the option's text, the command
// text as its alias and the flag as its tag; ordered keeps the table's order, otherwise the
// options are sorted by value; a row whose value is already listed is dropped.
//
// Thread safety: as a property; a parameter belongs to the modem's parameter set and is used
// under the modem's operation lock.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "corvel/IPropertyNote.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/property.h"

namespace corvel {

class CModemStream;

class CModemParameter : public CProperty, public IPropertyNote {
 public:
  struct ValueEntry {
    pellard::Variant value;
    pellard::ustring text;     // display text, may be empty
    pellard::ustring command;  // the text the device uses for this value
    std::uint8_t flag = 0;
  };

  CModemParameter(int order, std::wstring_view id, int access, pellard::VARTYPE vt, int flags, std::uint8_t pl);
  CModemParameter(int order, std::wstring_view id, int access, pellard::VARTYPE vt, int flags, std::uint8_t pl,
                  const pellard::Variant& min, const pellard::Variant& max);
  CModemParameter(int order, std::wstring_view id, int access, pellard::VARTYPE vt, int flags, std::uint8_t pl,
                  std::span<const ValueEntry> table, bool ordered);

  int GetOrder() const { return m_order; }

  // The option list a value table gives (as the table constructor takes it).
  static COptionSet OptionsOf(pellard::VARTYPE vt, std::span<const ValueEntry> table, bool ordered);

  // Asks the device for the value and stores it (SetValueForced); a pellard::CCommException
  // means the device does not know it (the pass then sets VT_NULL).
  virtual void ReadFromModem(CModemStream& stream);
  // Sends the stored value to the device.
  virtual void WriteToModem(CModemStream& stream);

  // What the last read or write of this setting met, for the list that shows it ("not read: no
  // answer"); empty after an exchange that went well. The parameter passes clear it first.
  pellard::ustring GetNote() const override { return m_note; }
  void SetNote(pellard::ustring note) {
    m_note = std::move(note);
    m_lasting = false;
  }
  // A note on what a write met (refused, or taken for later): it stays through the reads until the
  // next write.
  void SetLastingNote(pellard::ustring note) {
    m_note = std::move(note);
    m_lasting = true;
  }
  bool IsLastingNote() const { return m_lasting; }

 private:
  const int m_order;
  pellard::ustring m_note;
  bool m_lasting = false;
};

}  // namespace corvel
