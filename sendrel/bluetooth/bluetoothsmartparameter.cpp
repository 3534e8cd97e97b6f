/*
 * Turns one setting into a command line and the module's reply back into a value. Reading sends
 * the read command and gathers data lines until the closing "OK"; writing formats the stored
 * value, quoted for free text and bare for an option, and checks the single reply line. Both
 * directions leave the meaning of a reply line to CheckReply, which raises the module's errors as
 * exceptions. The test for characters that would break the quoting is shared by the setter and the
 * writer.
 */
#include "sendrel/bluetooth/bluetoothsmartparameter.h"

#include "pellard/exception.h"
#include "sendrel/bluetooth/checkreply.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::CC2541 {

namespace {

// Derives the access from the write command, so a setting without one cannot be offered as
// writable.
int BluetoothsmartparameterAccessOf(std::wstring_view writeCommand) {
  return writeCommand.empty() ? CProperty::ACCESS_READ_ONLY : CProperty::ACCESS_FULL;
}

}  // namespace

CBluetoothSmartParameter::CBluetoothSmartParameter(std::wstring_view id, std::wstring_view readCommand,
                                                   std::wstring_view writeCommand, int minLength, int maxLength,
                                                   int flags)
    : CModemParameter(0, id, BluetoothsmartparameterAccessOf(writeCommand), pellard::VT_BSTR, flags, 0, pellard::Variant::Int(minLength),
                      pellard::Variant::Int(maxLength)),
      m_read(readCommand),
      m_write(writeCommand) {}

CBluetoothSmartParameter::CBluetoothSmartParameter(std::wstring_view id, std::wstring_view readCommand,
                                                   std::wstring_view writeCommand)
    : CModemParameter(0, id, BluetoothsmartparameterAccessOf(writeCommand), pellard::VT_BSTR, 0, 0), m_read(readCommand), m_write(writeCommand) {}

CBluetoothSmartParameter::CBluetoothSmartParameter(std::wstring_view id, std::wstring_view readCommand,
                                                   std::wstring_view writeCommand, std::uint8_t pl,
                                                   std::span<const ValueEntry> table)
    : CModemParameter(0, id, BluetoothsmartparameterAccessOf(writeCommand), pellard::VT_BSTR, 0, pl, table, true),
      m_read(readCommand),
      m_write(writeCommand) {}

bool CBluetoothSmartParameter::IsSafeText(std::wstring_view text) {
  for (wchar_t c : text) {
    // Characters from 0x80 up pass, so accented letters are allowed, and so is an empty text.
    if (c == L'"' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool CBluetoothSmartParameter::IsFreeText() const {
  // Options exist only where a value table was given, so an empty option list marks a text that
  // has to be quoted.
  return GetVarType() == pellard::VT_BSTR && GetOptions()->GetCount() == 0;
}

bool CBluetoothSmartParameter::SetValue(const pellard::Variant& value, pellard::LCID lcid) {
  // Only values that arrive as text are tested here; other types go to the base class, and the
  // writer tests the final text again.
  if (IsFreeText() && value.vt() == pellard::VT_BSTR && !IsSafeText(value.bstrVal())) return false;
  return CModemParameter::SetValue(value, lcid);
}

std::shared_ptr<IProperty> CBluetoothSmartParameter::Clone() const {
  return std::make_shared<CBluetoothSmartParameter>(*this);
}

void CBluetoothSmartParameter::ReadFromModem(CModemStream& stream) {
  if (m_read.empty()) return;
  stream.WriteLine(m_read);
  pellard::ustring value;
  for (;;) {
    pellard::ustring line;
    stream.ReadLine(line);
    if (CheckReply(line, m_read, true) == REPLY_DONE) break;
    // Data lines are joined without a separator. An error line throws inside CheckReply, so the
    // value stored before the read stays as it was.
    value += line;
  }
  // Takes off the quotes that the writer puts on, so a value that is read and written back is not
  // quoted twice.
  if (GetVarType() == pellard::VT_BSTR) value.unwrap(L'"', L'"');
  SetValueForced(pellard::Variant(value));
}

void CBluetoothSmartParameter::WriteToModem(CModemStream& stream) {
  if (m_write.empty()) return;
  const pellard::ustring text = GetValueString(pellard::LCID_EN_US);
  pellard::ustring line;
  if (IsFreeText()) {
    // Needed besides the setter's test, because ReadFromModem stores what the module sent through
    // SetValueForced and not through SetValue.
    if (!IsSafeText(text)) {
      throw pellard::CWinException(PELLARD_HERE, L"CC2541", 87, GetId() + L" holds a quote or a control character");
    }
    line = pellard::ustring::format(L"%ls \"%ls\"", m_write.c_str(), text.c_str());
  } else {
    line = pellard::ustring::format(L"%ls %ls", m_write.c_str(), text.c_str());
  }
  stream.WriteLine(line);
  pellard::ustring reply;
  stream.ReadLine(reply);
  CheckReply(reply, line, true);
}

}  // namespace corvel::CC2541
