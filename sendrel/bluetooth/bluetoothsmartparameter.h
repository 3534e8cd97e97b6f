// CC2541::CBluetoothSmartParameter: one setting of the Bluetooth Smart module, read with its read
// command ("BT FNAME") and written as "<write command> <value>": a free text in double quotes
// ("BT FNAME \"Two words\""), an option value bare ("BT&F RADIO ON"). An empty read command is
// never asked; an empty write command makes the setting read-only.
//
// A free text that holds a double quote or a control character would end the quoted value and
// carry commands of its own: the property refuses it, and a write of such a stored value raises
// pellard::CWinException 87 before anything is sent.
//
// Thread safety: as CModemParameter.
#pragma once

#include <span>
#include <string_view>

#include "sendrel/modem/modemparameter.h"

namespace corvel::CC2541 {

class CBluetoothSmartParameter : public CModemParameter {
 public:
  // A free text of minLength to maxLength characters; flags as the property model's (a PIN is
  // CProperty::FLAG_SECRET).
  CBluetoothSmartParameter(std::wstring_view id, std::wstring_view readCommand, std::wstring_view writeCommand,
                           int minLength, int maxLength, int flags = 0);
  // A text without limits.
  CBluetoothSmartParameter(std::wstring_view id, std::wstring_view readCommand, std::wstring_view writeCommand);
  // One of the table's values.
  CBluetoothSmartParameter(std::wstring_view id, std::wstring_view readCommand, std::wstring_view writeCommand,
                           std::uint8_t pl, std::span<const ValueEntry> table);

  bool SetValue(const pellard::Variant& value, pellard::LCID lcid) override;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

  // Whether the text may stand between the quotes of a command.
  static bool IsSafeText(std::wstring_view text);

 private:
  bool IsFreeText() const;

  const pellard::ustring m_read;
  const pellard::ustring m_write;
};

}  // namespace corvel::CC2541
