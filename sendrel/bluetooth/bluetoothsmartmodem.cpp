/*
 * Describes the module to the modem framework: its settings, port needs, identify command and the
 * reading of its identity answer. The constructor registers the settings and the boot function
 * with the base class, which then reaches them through the common interface. An identity answer is
 * split into lines without blanks; the check looks at the product line and the closing mark, and
 * the identity properties are built only from an answer that passes that check. The list of
 * possible hosts is a static function, so that other models can share it.
 */
#include "sendrel/bluetooth/bluetoothsmartmodem.h"

#include <vector>

#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/bluetooth/bluetoothsmartparameter.h"
#include "sendrel/bluetooth/bootcmd.h"

namespace corvel::CC2541 {

namespace {

// The line break before "OK" is part of the mark, so the letters "OK" inside a value do not count
// as the end of the answer.
constexpr std::wstring_view kOkMark = L"\r\nOK\r\n";

const CModemParameter::ValueEntry kBluetoothsmartmodemPower[] = {
    {pellard::Variant(L"OFF"), L"Off", {}, 0},
    {pellard::Variant(L"ON"), L"On", {}, 0},
};

// The answer as text without blanks, split into its lines.
std::vector<pellard::ustring> BlankFreeLines(const std::string& answer, pellard::ustring* text = nullptr) {
  pellard::ustring all = pellard::ustring::fromUtf8(answer);
  // Blanks go before the split, so PID = "BLE" and PID="BLE" compare alike. Values taken from
  // these lines lose their inner blanks as well.
  std::erase(all, L' ');
  std::vector<pellard::ustring> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = all.find(L"\r\n", at);
    // Text after the last break is a line too, even when empty: "A\r\nB\r\n" gives "A", "B" and an
    // empty line. An empty answer gives one empty line.
    lines.emplace_back(all.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
    if (end == std::wstring::npos) break;
    at = end + 2;
  }
  if (text) *text = all;
  return lines;
}

std::shared_ptr<CProperty> BluetoothsmartmodemText(const wchar_t* id, const pellard::ustring& value) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0, pellard::Variant(value));
}

}  // namespace

CBluetoothSmartModem::CBluetoothSmartModem()
    : CModem(TYPE_RADIO),
      m_address(std::make_shared<CBluetoothSmartParameter>(L"Address", L"BT ADDR", L"")),
      m_name(std::make_shared<CBluetoothSmartParameter>(L"Name", L"BT FNAME", L"BT FNAME", 0, 20)),
      m_pin(std::make_shared<CBluetoothSmartParameter>(L"PIN", L"BT PIN", L"BT PIN", 6, 6, CProperty::FLAG_SECRET)),
      m_power(std::make_shared<CBluetoothSmartParameter>(L"Power", L"BT RADIO", L"BT&F RADIO", 2, kBluetoothsmartmodemPower)) {
  AddParameter(m_address);
  AddParameter(m_name);
  AddParameter(m_pin);
  AddParameter(m_power);
  AddEscapeFunction(std::make_shared<CBootCmd>());
}

void CBluetoothSmartModem::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  c.rtsCts = 1;
  c.baudRates = pellard::BAUD_115200;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
}

CModem::MODEMINFO* CBluetoothSmartModem::FillModemInfo(void* storage) const {
  // Built in place in the caller's storage, which must be large enough and aligned for a
  // MODEMINFO. The pointer returned refers to that storage and must not be passed to delete.
  auto* info = new (storage) MODEMINFO();
  info->id = L"Orvanta|CC2541_BLE";
  info->manufacturer = L"Orvanta";
  info->model = L"CC2541 BLE";
  info->identifyCommand = "ATI\r\n";
  info->escapeSequence = "+++";
  info->exitCommand = "ATO\r\n";
  info->guardTimeBefore = 100;
  info->guardTimeAfter = 100;
  return info;
}

// Gives 0 for a match, 1 when there is no product line or it names another product, and 2 when the
// product fits but the closing mark is not there. The quotes are part of the compared value, and
// of several product lines the last one decides.
int CBluetoothSmartModem::CheckIdentification(const std::string& answer) const {
  pellard::ustring text;
  pellard::ustring product;
  bool named = false;
  for (const pellard::ustring& line : BlankFreeLines(answer, &text)) {
    if (line.rfind(L"PID=", 0) == 0) {
      product = pellard::ustring(line.substr(4));
      named = true;
    }
  }
  if (!named || product != L"\"BLE\"") return 1;
  return text.find(kOkMark) != std::wstring::npos ? 0 : 2;
}

std::shared_ptr<IPropertySet> CBluetoothSmartModem::CreateIdentityProperties(const std::string& answer) const {
  if (CheckIdentification(answer) != 0) return nullptr;
  auto set = std::make_shared<CPropertySet>();
  set->Add(BluetoothsmartmodemText(L"UID", GetId()));
  struct Field {
    const wchar_t* prefix;
    const wchar_t* id;
  };
  constexpr Field kFields[] = {{L"VID=", L"Manufacturer"},
                               {L"PID=", L"Model"},
                               {L"SN=", L"Serial Number"},
                               {L"HW=", L"Hardware Version"},
                               {L"SW=", L"Firmware Version"}};
  for (const pellard::ustring& line : BlankFreeLines(answer)) {
    for (const Field& f : kFields) {
      const std::wstring_view prefix = f.prefix;
      if (line.rfind(prefix, 0) == 0) set->Add(BluetoothsmartmodemText(f.id, pellard::ustring(line.substr(prefix.size()))));
    }
  }
  // Starts again from the raw answer, because the lines above have lost their blanks. Should the
  // raw text not hold the mark, find gives npos and substr keeps the whole text.
  pellard::ustring whole = pellard::ustring::fromUtf8(answer);
  pellard::ustring identification(whole.substr(0, whole.find(kOkMark)));
  set->Add(BluetoothsmartmodemText(L"Identification", identification.trim()));
  return set;
}

void CBluetoothSmartModem::SetIdentification(const pellard::ustring& answer) {
  SetIdentificationText(pellard::ustring(answer.substr(0, answer.find(kOkMark))));
}

bool CBluetoothSmartModem::IsBleHost(const wchar_t* receiverModel) {
  if (!receiverModel) return false;
  const std::wstring_view model = receiverModel;
  // This name must match exactly; the receiver names below are compared ignoring case.
  if (model == L"EXT") return true;
  for (std::wstring_view host : {L"PLC6", L"Arvex Q3"}) {
    if (pellard::CompareNoCase(model, host) == 0) return true;
  }
  return false;
}

bool CBluetoothSmartModem::IsSupportedBy(const wchar_t* receiverModel, bool) const { return IsBleHost(receiverModel); }

}  // namespace corvel::CC2541
