// The dialect's settings as rows: CUhfParameter is the one reader and writer of a dialect value
// ("print,<prefix><key>" and "set,<prefix><key>,<value>" in the member's strict or tolerant form),
// CChannel the same setting read as a channel number. A model's settings are a constexpr table of
// DialectRow, each option table a constexpr array of DialectValue; MakeParameter turns a row into
// its object (the landed ValueEntry holds a Variant, so the rows are plain values).
//
// A write sends the value as the property's text (hexadecimal settings as upper-case digits),
// never one holding a control character (87, nothing sent), and notes that the radio took it, so
// a driver can follow a new port rate only when this pass wrote it.
//
// Thread safety: as CModemParameter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sendrel/modem/modemparameter.h"

namespace corvel::dialect {

enum class DialectForm : std::uint8_t { Strict, Tolerant };

// One option: a number (or false/true) with its display text, command text and level.
struct DialectValue {
  int value;
  bool boolean;  // the value is VT_BOOL (0 false, else true)
  const wchar_t* text;
  const wchar_t* command;  // may be null
  std::uint8_t level;
};

std::vector<CModemParameter::ValueEntry> EntriesOf(std::span<const DialectValue> values);

// Where a row's options come from: its own table, or the radio's channel list and the model's
// version-picked tables (the driver supplies those when it makes the row).
enum class DialectOptions : std::uint8_t { None, Table, Power, Spacings, Channels, Protocols, Modulations, SatelModes };
// What the row is to its driver beyond a value: a group heading, the port rate, the port flow.
enum class DialectRole : std::uint8_t { Value, Group, PortRate, PortFlow };

struct DialectRow {
  int order;
  const wchar_t* key;  // the path after the prefix (empty for a group)
  const wchar_t* id;
  int access;
  pellard::VARTYPE vt;
  int flags;
  std::uint8_t pl;
  DialectOptions options;
  std::span<const DialectValue> table;
  bool ranged;  // min and max bound the value (a text: its length)
  int min;
  int max;
  bool channel;  // read as a channel number
  DialectRole role;
};

class CUhfParameter : public CModemParameter {
 public:
  // source: the driver's unit; prefix: "modem/uhf/", "modem/fh/", "modem/"; key: the path after it.
  CUhfParameter(const DialectRow& row, std::wstring_view key, int access, std::wstring_view source,
                std::wstring_view prefix, DialectForm form, const std::vector<ValueEntry>* options);

  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

  const pellard::ustring& GetKey() const { return m_key; }
  // The value the last write sent and the radio took (none before one, or after a refused one).
  const std::optional<pellard::Variant>& Written() const { return m_written; }
  void ForgetWritten() { m_written.reset(); }

 protected:
  pellard::ustring Command(std::wstring_view verb) const;
  // For a write of its own: the value went out and the radio took it.
  void NoteWritten(const pellard::Variant& value) { m_written = value; }
  const pellard::ustring m_key;
  const pellard::ustring m_source;
  const pellard::ustring m_prefix;
  const DialectForm m_form;

 private:
  std::optional<pellard::Variant> m_written;
};

// A channel number: a whole unsigned decimal text sets it (VT_UINT, the property converts it),
// any other text leaves it empty; an empty text is channel 0.
class CChannel : public CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
};

// Where a model's settings live on the wire.
struct DialectPlace {
  std::wstring_view source;  // the driver's unit, the errors' category
  std::wstring_view prefix;  // "modem/uhf/", "modem/fh/", "modem/"
  DialectForm form;
};

// The row's object: a group heading (a plain read-only parameter) or a CUhfParameter / CChannel
// under key (empty: the row's). options stand for the row's own table where given.
std::shared_ptr<CModemParameter> MakeParameter(const DialectRow& row, const DialectPlace& place, std::wstring_view key,
                                               int access,
                                               const std::vector<CModemParameter::ValueEntry>* options = nullptr);

}  // namespace corvel::dialect
