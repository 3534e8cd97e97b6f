// The mate's operations on receiver ports: message output, port listings, property sets, making a
// port quiet, pass-through links and aligning the handheld's own port.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "corvel/IDeviceDescription.h"
#include "corvel/IOption.h"
#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "rcvlib/zqv/convert.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMatePortsCategory = L"ZqvReceiverMate";
// The Windows code ERROR_TIMEOUT, which SetSerialPortSettings tells apart from real refusals.
constexpr std::uint32_t kMatePortsTimeout = 1460;

// The family order of GetAllPorts.
constexpr const wchar_t* kAllPortsOrder[] = {
    L"dev/ser",       L"dev/usb", L"dev/tcp",   L"dev/tcpc",  L"dev/icomm_loc",
    L"dev/icomm_ext", L"dev/udp", L"dev/btsp",  L"dev/btc",   L"dev/btsvc",
    L"dev/bth",       L"dev/mvp", L"dev/ntrip", L"dev/modem", L"cur/file",
};

// The ports a receiver-port property set may name, in the order its "port" options show them.
constexpr auto kPropertyPorts = std::to_array<zqv::EDev>(
    {zqv::DEV_SER_A, zqv::DEV_SER_B, zqv::DEV_SER_C, zqv::DEV_SER_D, zqv::DEV_MODEM_A});

// The largest rate a receiver's serial port is offered with; receivers do not report theirs.
constexpr unsigned kLargestSerialRate = 921600;
// The table values of the children the receiver's cache holds below parent, each named
// "<family>/<child>" in the table; none without a cache.
std::set<int> TableChildren(IFirmwareCache* cache, const pellard::ustring& parent, const wchar_t* family,
                            const zqv::CValueTableHandle& table) {
  std::set<int> values;
  std::vector<pellard::ustring> names;
  // A missing cache and a parent the cache cannot list both give an empty set, not an error.
  if (!cache || !cache->GetDirectChildrenNames(parent, names)) return values;
  for (const pellard::ustring& name : names) {
    // The child is looked up with its family in front, so child "a" of "dev/ser" is searched as
    // "dev/ser/a". Names the table does not know are skipped.
    if (const zqv::VALUE_ENTRY* row = table.FindByPath(pellard::ustring::format(L"%ls/%ls", family, name)))
      values.insert(row->value);
  }
  return values;
}

// A range test, so it relies on the serial ports having consecutive values in EDev with no other
// kind of port between them.
bool MatePortsIsSerial(zqv::EDev port) {
  return port >= zqv::DEV_SER_A && port <= zqv::DEV_SER_D;
}

// The property's value converted to vt; false when the set lacks it. A value that does not convert
// raises.
bool ReadProperty(const IPropertySet& set, std::wstring_view id, pellard::VARTYPE vt,
                  pellard::Variant& value) {
  // Tells a property that is absent, which is allowed, from one that is present but unreadable,
  // which throws below. On false the caller's variant is left untouched.
  if (!set.GetItemById(id)) return false;
  set.GetValueById(id, &value);
  // The fixed en-US locale keeps the reading of numeric text independent of the handheld's
  // regional settings.
  pellard::VariantChangeType(pellard::LCID_EN_US, vt, value, 0, true);
  return true;
}

// The receiver's settings of a serial frame that the set holds, in the order rate, bits, parity,
// stops, rtscts, each as (row, value).
struct SerialValues {
  std::optional<zqv::EBaudRate> rate;
  std::optional<zqv::EByteSize> bits;
  std::optional<zqv::EParity> parity;
  std::optional<zqv::EStopBits> stops;
  std::optional<bool> rtscts;
};

// The property names a set holds a serial frame under: the receiver's own, or the handheld's
// DCB names.
struct SerialNames {
  const wchar_t* rate;
  const wchar_t* bits;
  const wchar_t* parity;
  const wchar_t* stops;
  const wchar_t* rtscts;
};
constexpr SerialNames kReceiverNames{L"rate", L"bits", L"parity", L"stops", L"rtscts"};
constexpr SerialNames kDcbNames{L"BaudRate", L"ByteSize", L"Parity", L"StopBits", L"fOutxCtsFlow"};

SerialValues ReadSerialValues(const IPropertySet& set, const SerialNames& names = kReceiverNames) {
  SerialValues values;
  pellard::Variant v;
  // The rate is a plain baud number, while bits, parity and stops use the codes of a Windows DCB;
  // that is why the rate has its own kind of converter.
  if (ReadProperty(set, names.rate, pellard::VT_UI4, v)) values.rate = zqv::BaudRateFromValue(v.ulVal());
  if (ReadProperty(set, names.bits, pellard::VT_UI1, v)) values.bits = zqv::ByteSizeFromDCB(v.bVal());
  if (ReadProperty(set, names.parity, pellard::VT_UI1, v)) values.parity = zqv::ParityFromDCB(v.bVal());
  if (ReadProperty(set, names.stops, pellard::VT_UI1, v)) values.stops = zqv::StopBitsFromDCB(v.bVal());
  // A true VARIANT_BOOL is -1, so the test is against 0 and not for 1.
  if (ReadProperty(set, names.rtscts, pellard::VT_BOOL, v)) values.rtscts = v.boolVal() != 0;
  return values;
}

enum class SerialField { Rate, RtsCts, Bits, Parity, Stops };
// The order a property set's line goes in, and the order of the port page's five sets.
constexpr SerialField kPropertyOrder[] = {SerialField::Rate, SerialField::RtsCts, SerialField::Bits,
                                          SerialField::Parity, SerialField::Stops};
constexpr SerialField kPageOrder[] = {SerialField::Rate, SerialField::RtsCts, SerialField::Stops,
                                      SerialField::Parity, SerialField::Bits};

// The set commands of the values as one ";"-joined line in the given order, sent as the rate row
// sends its own.
void ExecuteSerialLine(CZqvReceiverMate& mate, zqv::EDev port, const SerialValues& values,
                       std::span<const SerialField> order = kPropertyOrder) {
  std::vector<pellard::ustring> commands;
  // Adds the row's set command when the optional holds a value. Passing the field through the
  // switch below keeps the order of commands in the order array alone.
  auto add = [&](const mate::PARAM& row, const auto& value) {
    if (value) commands.push_back(mate::WriteCommand(row, port, mate::ToParamValue(*value)));
  };
  for (const SerialField field : order) {
    switch (field) {
      case SerialField::Rate: add(mate::P::PortRate, values.rate); break;
      case SerialField::RtsCts: add(mate::P::PortRtsCts, values.rtscts); break;
      case SerialField::Bits: add(mate::P::PortBits, values.bits); break;
      case SerialField::Parity: add(mate::P::PortParity, values.parity); break;
      case SerialField::Stops: add(mate::P::PortStops, values.stops); break;
    }
  }
  // A set without serial values is no error; without this return an empty line would go to the
  // receiver.
  if (commands.empty()) return;
  pellard::ustring line;
  for (const pellard::ustring& command : commands) {
    // The separator goes in front of all but the first command, so three commands become "a;b;c"
    // with nothing trailing.
    if (!line.empty()) line += L';';
    line += command;
  }
  // The whole frame goes out in one Execute, with the cache mode and flags of the rate row even
  // when the values hold no rate.
  mate.Execute(line, mate::P::PortRate.cacheMode, 0, mate::P::PortRate.flags);
}

// The CTS line of the port; nullopt when the port reports no lines.
std::optional<bool> ReadCts(IPort& port) {
  const std::shared_ptr<IPropertySet> status = port.GetLineStatus();
  // An unreadable line is kept apart from a low one: AdjustHostPort needs a definite low and then
  // a definite high before it trusts the wiring.
  if (!status || !status->GetItemById(L"CTS")) return std::nullopt;
  pellard::Variant v;
  status->GetValueById(L"CTS", &v);
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BOOL, v, 0, true);
  return v.boolVal() != 0;
}

// Changes the caller's set in place and gives the port a clone. The caller's set therefore keeps
// the flow settings, and the final SetSettings in AdjustHostPort applies them again instead of
// undoing them.
void SetFlowControl(IPort& port, IPropertySet& settings, bool ctsFlow, std::int32_t rtsControl) {
  settings.SetValueById(L"fOutxCtsFlow", pellard::Variant(ctsFlow));
  settings.SetValueById(L"fRtsControl", pellard::Variant::Int(rtsControl));
  port.SetSettings(settings.Clone());
}

std::shared_ptr<IProperty> OptionProperty(std::wstring_view id, int access, pellard::VARTYPE vt,
                                          const pellard::Variant& value, const COptionSet& options) {
  return std::make_shared<CProperty>(id, access, vt, 0, 0, value, options);
}

}  // namespace

void CZqvReceiverMate::DisableMessages(zqv::EDev port, std::uint32_t timeoutMs) {
  Execute(pellard::ustring::format(L"dm,/%ls", mate::PortPath(port)), ISession::CACHE_NEVER, timeoutMs,
          ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::EnableMessage(zqv::EDev port, std::wstring_view name,
                                     const zqv::MSG_SCHEDULE_OPT& schedule, zqv::MSG_SCHEDULE_OPT::Form form) {
  // An empty schedule text leaves out the ":{...}" part entirely, so the command enables the
  // message without naming a schedule. EnablePortMessage, by contrast, writes the schedule part
  // every time.
  const pellard::ustring text = schedule.ToString(form);
  const pellard::ustring bare = mate::CommandValue(name, zqv::ValueForm::Bare);
  const pellard::ustring command =
      text.empty() ? pellard::ustring::format(L"em,/%ls,%ls", mate::PortPath(port), bare)
                   : pellard::ustring::format(L"em,/%ls,%ls:{%ls}", mate::PortPath(port), bare, text);
  Execute(command, ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

CZqvReceiverMate::PORT_SETTINGS CZqvReceiverMate::GetPortSettings(zqv::EDev port) {
  pellard::ustring list = Execute(pellard::ustring::format(L"print,%ls:on", mate::PortPath(port)),
                                  ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(list).second || !zqv::SplitList(list, items, L',')) {
    throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"the port's settings do not parse");
  }
  // Finds an item by its exact, case-sensitive name and returns the trimmed text after the first
  // "=". Items without "=" are passed over, and a missing name throws, so GetPortSettings returns
  // all three settings or none.
  auto value = [&](std::wstring_view name) {
    for (const pellard::ustring& item : items) {
      const std::size_t eq = item.find(L'=');
      if (eq == pellard::ustring::npos) continue;
      pellard::ustring key = item.substr(0, eq);
      key.trim();
      if (key != name) continue;
      pellard::ustring text = item.substr(eq + 1);
      text.trim();
      return text;
    }
    throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"the port's settings lack an item");
  };
  PORT_SETTINGS out;
  zqv::CInputModeWrapper imode;
  imode.FromString(value(L"imode"));
  out.imode = imode.Get();
  zqv::CBaudRateWrapper rate;
  rate.FromString(value(L"rate"));
  out.rate = rate.Get();
  out.rtscts = zqv::ParseBoolValue(value(L"rtscts"));
  return out;
}

void CZqvReceiverMate::GetPortMessages(zqv::EDev port, std::vector<zqv::MSG>& out) {
  out.clear();
  const pellard::ustring reply = Execute(pellard::ustring::format(L"print,out/%ls:on", mate::PortPath(port)),
                                         ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  const std::size_t open = reply.find(L'{');
  // A reply with no brace counts as a port without messages and leaves out empty, while a braced
  // list that does not parse throws.
  if (open == pellard::ustring::npos) return;
  pellard::ustring list = reply.substr(open);
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(list).first || !zqv::SplitList(list, items, L',')) {
    throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"the port's message list does not parse");
  }
  for (const pellard::ustring& item : items) {
    std::vector<pellard::ustring> parts;
    // An item has to be exactly "name=schedule"; others are skipped, so one odd entry does not
    // lose the rest of the list.
    if (!zqv::SplitList(item, parts, L'=', true) || parts.size() != 2) continue;
    pellard::ustring name = parts[0];
    name.trim();
    out.emplace_back(std::move(name), zqv::MSG_SCHEDULE(parts[1]));
  }
}

// Replaces the port's messages: all are switched off first, then the given ones are enabled one at
// a time. If one command fails, the earlier messages stay enabled and the later ones are not sent.
// An empty vector just silences the port.
void CZqvReceiverMate::SetPortMessages(zqv::EDev port, const std::vector<zqv::MSG>& messages) {
  const pellard::ustring path = mate::PortPath(port);
  Execute(pellard::ustring::format(L"dm,/%ls", path), ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  for (const zqv::MSG& message : messages) EnablePortMessage(port, message);
}

void CZqvReceiverMate::EnablePortMessage(zqv::EDev port, const zqv::MSG& message) {
  Execute(pellard::ustring::format(L"em,/%ls,%ls:{%ls}", mate::PortPath(port),
                                   mate::CommandValue(message.name, zqv::ValueForm::Bare), message.schedule.ToString()),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::ApplyPortProperties(zqv::EDev port, const std::shared_ptr<IPropertySet>& settings) {
  if (!settings) throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"no port settings");
  // DEV_NULL asks for the port to be taken from the set's own "port" property, which holds a port
  // path. With another port given, that property is not looked at.
  if (port == zqv::DEV_NULL) {
    pellard::Variant name;
    if (!ReadProperty(*settings, L"port", pellard::VT_BSTR, name)) {
      throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"the port settings name no port");
    }
    const zqv::VALUE_ENTRY* row = zqv::PortTable.FindByPath(name.bstrVal());
    if (!row)
      throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"the port settings name an unknown port");
    port = static_cast<zqv::EDev>(row->value);
  }
  ExecuteSerialLine(*this, port, ReadSerialValues(*settings));
}

// Works as ApplyPortProperties does, but reads the DCB names and needs the port from the caller,
// since it looks for no "port" property.
void CZqvReceiverMate::ApplySerialSettings(zqv::EDev port, const std::shared_ptr<IPropertySet>& dcbSettings) {
  if (!dcbSettings) throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"no port settings");
  ExecuteSerialLine(*this, port, ReadSerialValues(*dcbSettings, kDcbNames));
}

void CZqvReceiverMate::SetSerialPortSettings(zqv::EDev port, zqv::EBaudRate rate, bool rtscts, zqv::EStopBits stops,
                                             zqv::EParity parity, zqv::EByteSize bits, bool connectionPort) {
  SerialValues values;
  values.rate = rate;
  values.rtscts = rtscts;
  values.stops = stops;
  values.parity = parity;
  values.bits = bits;
  try {
    ExecuteSerialLine(*this, port, values, kPageOrder);
  } catch (const pellard::CWinException& e) {
    // When the port that carries the commands changes its own frame, the answer may not be
    // readable any more, so a timeout is accepted there. It does not prove that the settings took
    // effect. On other ports, and for other errors, the exception goes on.
    if (!connectionPort || e.GetErrorCode() != kMatePortsTimeout) throw;
  }
}

void CZqvReceiverMate::GetSerialPropertySet(zqv::EDev port, std::shared_ptr<IPropertySet>& out) {
  const pellard::ustring reply = Execute(pellard::ustring::format(L"print,%ls:on", mate::PortPath(port)),
                                         ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  // Zero parity and stop bits mean no parity and one stop bit in a DCB. With the two lines below,
  // the starting frame is 115200 baud, 8 bits, which stays for each item the reply lacks.
  pellard::DCB dcb{};
  dcb.BaudRate = 115200;
  dcb.ByteSize = 8;
  pellard::ustring list = reply;
  std::vector<pellard::ustring> items;
  zqv::StripBraces(list);
  if (!zqv::SplitList(list, items, L',')) {
    throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"the port's settings do not parse");
  }
  for (const pellard::ustring& item : items) {
    const std::size_t eq = item.find(L'=');
    if (eq == pellard::ustring::npos) continue;
    pellard::ustring name = item.substr(0, eq);
    pellard::ustring value = item.substr(eq + 1);
    name.trim();
    value.trim();
    if (name == L"rate") {
      zqv::CBaudRateWrapper rate;
      rate.FromString(value);
      dcb.BaudRate = zqv::BaudRateToValue(rate.Get());
    } else if (name == L"rtscts") {
      dcb.fOutxCtsFlow = zqv::ParseBoolValue(value, L"on", L"off") ? 1 : 0;
    } else if (name == L"bits") {
      zqv::CByteSizeWrapper bits;
      bits.FromString(value);
      // The table counts from five data bits, so its value 3 means 8 bits.
      dcb.ByteSize = static_cast<std::uint8_t>(5 + bits.GetValue());
    } else if (name == L"parity") {
      zqv::CParityWrapper parity;
      parity.FromString(value);
      // Used without conversion, so the table's parity values must match the DCB codes that
      // GetPortProperties lists from 0 to 4.
      dcb.Parity = static_cast<std::uint8_t>(parity.GetValue());
    } else if (name == L"stops") {
      zqv::CStopBitsWrapper stops;
      stops.FromString(value);
      dcb.StopBits = stops.Get() == zqv::STOPBITS_2 ? pellard::TWOSTOPBITS : pellard::ONESTOPBIT;
    }
  }
  // The caller's pointer is replaced at the very end, so a reply that does not parse leaves the
  // old set in place.
  out = GetPortProperties(port, dcb, kLargestSerialRate);
}

std::shared_ptr<IPropertySet> CZqvReceiverMate::GetPortProperties(zqv::EDev port, const pellard::DCB& dcb,
                                                                  unsigned highestRate, int access) {
  auto set = std::make_shared<CPropertySet>();
  COptionSet ports(pellard::VT_BSTR, true);
  for (zqv::EDev p : kPropertyPorts) ports.AddOption(pellard::Variant(mate::PortPath(p)), zqv::DevToName(p));
  // The port itself is read-only whatever access is asked for; the caller's access applies to the
  // serial settings below.
  set->Add(OptionProperty(L"port", CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR,
                          pellard::Variant(mate::PortPath(port)), ports));
  // A port that is not serial has no frame, so its set ends with the "port" property.
  if (!MatePortsIsSerial(port)) return set;

  // Narrows access to two cases: read-only stays read-only, and every other value becomes full
  // access.
  const int settingAccess =
      access == CProperty::ACCESS_READ_ONLY ? CProperty::ACCESS_READ_ONLY : CProperty::ACCESS_FULL;
  COptionSet rates(pellard::VT_UI4, false);
  for (const zqv::VALUE_ENTRY& row : zqv::ReceiverEnumTraits<zqv::EBaudRate>::Table().Rows()) {
    const unsigned baud = zqv::BaudRateToValue(static_cast<zqv::EBaudRate>(row.value));
    // Limits the offered options, not the value: a current rate above highestRate is still stored
    // in the property below.
    if (baud <= highestRate) rates.AddOption(pellard::Variant(static_cast<std::uint32_t>(baud)), row.path);
  }
  set->Add(OptionProperty(L"rate", settingAccess, pellard::VT_UI4, pellard::Variant(dcb.BaudRate), rates));

  COptionSet bits(pellard::VT_UI1, false);
  for (std::uint8_t b = 5; b <= 8; ++b)
    bits.AddOption(pellard::Variant(b), pellard::ustring::format(L"%u", b));
  set->Add(OptionProperty(L"bits", settingAccess, pellard::VT_UI1, pellard::Variant(dcb.ByteSize), bits));

  COptionSet parity(pellard::VT_UI1, false);
  constexpr auto parityNames = std::to_array<const wchar_t*>({L"No parity", L"Odd", L"Even", L"Mark", L"Space"});
  // The index is the DCB parity code itself, so the order of parityNames is fixed: 0 is none, 1
  // odd, 2 even, 3 mark and 4 space. Reordering the names would write the wrong parity.
  for (std::uint8_t p = 0; p < parityNames.size(); ++p) parity.AddOption(pellard::Variant(p), parityNames[p]);
  set->Add(OptionProperty(L"parity", settingAccess, pellard::VT_UI1, pellard::Variant(dcb.Parity), parity));

  COptionSet stops(pellard::VT_UI1, false);
  // In a DCB one stop bit is coded 0 and two are coded 2; code 1 means one and a half, which is
  // not offered.
  stops.AddOption(pellard::Variant(pellard::ONESTOPBIT), L"1");
  stops.AddOption(pellard::Variant(pellard::TWOSTOPBITS), L"2");
  set->Add(OptionProperty(L"stops", settingAccess, pellard::VT_UI1, pellard::Variant(dcb.StopBits), stops));

  set->Add(std::make_shared<CProperty>(L"rtscts", settingAccess, pellard::VT_BOOL, 0, 0,
                                       pellard::Variant(dcb.fOutxCtsFlow != 0)));
  return set;
}

void CZqvReceiverMate::GetPorts(const wchar_t* family, std::set<zqv::EDev>& out, bool fromDevListing,
                                bool fromParDev, bool fromParOut) {
  // Cleared before the family check, so out is empty even when the call throws for a null family.
  out.clear();
  if (!family) throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"no port family");
  IReceiver* receiver = GetReceiver();
  // Without a receiver the cache is null; the list commands still run, but collect finds nothing
  // and out stays empty.
  IFirmwareCache* cache = receiver ? receiver->GetFirmwareCache() : nullptr;
  // The reply is not used here. The listing is run so that the receiver's cache holds the tree,
  // and collect then reads the children from that cache, so list must come before collect.
  auto list = [&](const wchar_t* path) {
    Execute(pellard::ustring::format(L"list,%ls", path), ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  };
  auto collect = [&](const pellard::ustring& parent) {
    // Inserting into a set joins the three sources, so a port found below both "/dev" and
    // "/par/dev" appears once.
    for (int value : TableChildren(cache, parent, family, zqv::PortTable)) out.insert(static_cast<zqv::EDev>(value));
  };
  if (fromDevListing) {
    list(L"/dev");
    // Families come from two roots, such as "dev/ser" and "cur/file", so both trees must be listed
    // before the family is looked up.
    list(L"/cur");
    collect(pellard::ustring::format(L"/%ls", family));
  }
  if (fromParDev) {
    list(L"/par/dev");
    collect(pellard::ustring::format(L"/par/%ls", family));
  }
  if (fromParOut) {
    list(L"/par/out");
    collect(pellard::ustring::format(L"/par/out/%ls", family));
  }
}

void CZqvReceiverMate::GetPorts(const wchar_t* family, std::vector<zqv::EDev>& out, bool fromDevListing,
                                bool fromParDev, bool fromParOut) {
  std::set<zqv::EDev> ports;
  out.clear();
  GetPorts(family, ports, fromDevListing, fromParDev, fromParOut);
  // The ports come out without duplicates, in ascending order of their EDev values and not in the
  // order of the listing.
  out.assign(ports.begin(), ports.end());
}

// Same pattern as GetPorts: the command loads the tree, and the children of "/par/com" are then
// matched as "com/<child>". The numbers returned are the values of ComSlotTable, not necessarily
// the children's own names.
std::set<int> CZqvReceiverMate::GetComSlots() {
  Execute(L"list,/par/com", ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  IReceiver* receiver = GetReceiver();
  return TableChildren(receiver ? receiver->GetFirmwareCache() : nullptr, L"/par/com", L"com", zqv::ComSlotTable);
}

void CZqvReceiverMate::GetAllPorts(std::vector<zqv::EDev>& out, bool fromDevListing, bool fromParDev,
                                   bool fromParOut) {
  out.clear();
  std::set<zqv::EDev> ports;
  for (const wchar_t* family : kAllPortsOrder) {
    // GetPorts clears the set on entry, so one family's ports do not carry over into the next. The
    // result follows kAllPortsOrder, and within a family the EDev values.
    GetPorts(family, ports, fromDevListing, fromParDev, fromParOut);
    out.insert(out.end(), ports.begin(), ports.end());
  }
}

void CZqvReceiverMate::QuietPort(zqv::EDev port) {
  std::vector<zqv::EDev> ports;
  GetAllPorts(ports);
  // CUR_TERM is an alias for the port in use. It has to be resolved first, because the loop
  // compares the echo and dup targets of other ports with a real port value.
  const zqv::EDev quiet = port == zqv::CUR_TERM ? GetTerminalPort() : port;
  // Failures on the port itself are not caught: it must really become quiet, whereas the other
  // ports below are handled as far as they allow.
  DisableMessages(quiet);
  SetPortEcho(quiet, zqv::DEV_NULL);
  SetPortDup(quiet, zqv::DEV_NULL);
  SetPortEchoWrap(quiet, false);
  for (zqv::EDev other : ports) {
    if (other == quiet) continue;
    try {
      // Output of another port can also arrive here through its echo or dup, so settings that
      // point at this port are cleared. Echoes to other destinations are left as they are.
      if (GetPortEcho(other) == quiet) SetPortEcho(other, zqv::DEV_NULL);
      if (GetPortDup(other) == quiet) SetPortDup(other, zqv::DEV_NULL);
    } catch (const pellard::CCommException&) {
      // A port that cannot be asked (or set) does not echo into this one as far as we can tell.
    }
  }
}

void CZqvReceiverMate::ConnectPorts(zqv::EDev host, zqv::EDev target, std::wstring_view eoff,
                                    const std::shared_ptr<IPropertySet>& serialSettings) {
  // The first steps take both ports out of any earlier link, so that no data is passed on while
  // the target is being set up.
  SetPortEchoWrap(target, false);
  SetPortEchoWrap(host, false);
  // The target's input is ignored during the set-up, while the host stays in command mode.
  SetPortInputMode(target, zqv::IMode::none);
  SetPortInputMode(host, zqv::IMode::cmd);
  SetPortEcho(host, zqv::DEV_NULL);
  // Both ports get the echo-off text before echo mode starts, so it is in force from the first
  // byte passed through.
  SetPortEchoOff(target, eoff);
  SetPortEchoOff(host, eoff);
  if (serialSettings && MatePortsIsSerial(target)) {
    // Reads the receiver's own property names ("rate", "bits"), not the DCB names. A value missing
    // from the set leaves that setting of the target unchanged.
    const SerialValues values = ReadSerialValues(*serialSettings);
    if (values.rate) SetPortRate(target, *values.rate);
    if (values.bits) SetPortBits(target, *values.bits);
    if (values.parity) SetPortParity(target, *values.parity);
    if (values.stops) SetPortStops(target, *values.stops);
    if (values.rtscts) SetPortRtsCts(target, *values.rtscts);
    // RTS is raised for a serial target even when the set held no values at all, but not when no
    // set was given.
    SetPortRts(target, true);
  }
  SetPortInputMode(target, zqv::IMode::echo);
  SetPortInputMode(host, zqv::IMode::echo);
  // The link is made of two one-way echoes: what the target receives goes to the host, and what
  // the host receives goes to the target.
  SetPortEcho(target, host);
  SetPortEcho(host, target);
}

// Flow control is settled first and the rate second; then the port settings are applied once more
// and the link is tested by pings. The steps share one settings object, so what an earlier step
// stored is still there for the last SetSettings.
void CZqvReceiverMate::AdjustHostPort(bool adjustRate, bool adjustFlow, bool capRate, RATE_CHANGE& rate,
                                      FLOW_CHANGE& flow) {
  // Both results are reset at once, so each early return below reports that nothing was changed.
  rate = RATE_CHANGE{};
  flow = FLOW_CHANGE{};
  IReceiver* receiver = GetReceiver();
  if (!receiver) throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"no receiver");
  if (const auto description = receiver->GetDeviceDescription()) {
    // A device behind another receiver's port: that receiver's port is set up already.
    if (description->GetDevicePortSettings()) return;
  }
  const std::shared_ptr<IPort> port = receiver->GetPort();
  const std::shared_ptr<const IPortAddr> address = port ? port->GetAddress() : nullptr;
  if (!address)
    throw pellard::CWinException(PELLARD_HERE, kMatePortsCategory, 87, L"the receiver's port has no address");
  // Rate and flow control have a meaning on a serial link alone; for another type of port this is
  // a normal return, not an error.
  if (GetPortType(*address) != IPortAddr::Serial) return;
  const std::shared_ptr<IPropertySet> settings = port->GetSettings();
  if (!settings || !(adjustRate || adjustFlow)) return;

  if (adjustFlow) {
    try {
      if (GetPortRtsCts(zqv::CUR_TERM)) {
        // The receiver already uses RTS/CTS, so the handheld's side just follows. The flow result
        // stays clear here; it is set when the probe below turns both ends on.
        SetFlowControl(*port, *settings, true, pellard::RTS_CONTROL_HANDSHAKE);
      } else {
        // Does the receiver's RTS line reach our CTS? Drop it and raise it, watching CTS.
        SetPortRts(zqv::CUR_TERM, false);
        const std::optional<bool> low = ReadCts(*port);
        // CTS must be seen low after the drop. A line that stays high, or cannot be read, shows no
        // wire from the receiver's RTS and ends the probe.
        if (low && !*low) {
          SetPortRts(zqv::CUR_TERM, true);
          const std::optional<bool> high = ReadCts(*port);
          // Seeing CTS follow the line back up completes the proof; one low reading could also
          // come from a line that is not connected.
          if (high && *high) {
            // While the receiver is being switched, the handheld sends without waiting for CTS and
            // holds its own RTS on. Handshake starts on this side after the receiver has accepted
            // it, so the command cannot be held back by a half-configured link.
            SetFlowControl(*port, *settings, false, pellard::RTS_CONTROL_ENABLE);
            SetPortRtsCts(zqv::CUR_TERM, true);
            SetFlowControl(*port, *settings, true, pellard::RTS_CONTROL_HANDSHAKE);
            // Set after all three steps have returned, so an exception in one of them leaves both
            // flags false.
            flow.host = true;
            flow.receiver = true;
          }
        }
      }
    } catch (const pellard::CStdException&) {
      // The receiver or the link refused the probe: the link stays without flow control.
    }
  }

  if (adjustRate) {
    try {
      const std::shared_ptr<IProperty> baud = settings->GetItemById(L"BaudRate");
      if (baud) {
        pellard::Variant v = baud->GetValue();
        pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0, true);
        const std::uint32_t current = v.ulVal();
        // A floor as well as a default: the options can raise it, but a list that ends at 57600
        // still gives 115200.
        std::uint32_t highest = 115200;
        if (const IOptionSet* options = baud->GetOptions()) {
          for (unsigned i = 0; i < options->GetCount(); ++i) {
            pellard::Variant option = options->GetAt(i)->GetValue();
            // Called without the raising argument, so an option that is not a number is skipped
            // and the search goes on.
            if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, option, 0)) {
              highest = std::max(highest, option.ulVal());
            }
          }
        }
        // The receiver's end must be a serial port too, since the rate command below is sent for
        // that port.
        if (MatePortsIsSerial(GetTerminalPort())) {
          // With capRate set, the extension board is not asked for at all. If the options reach
          // 921600, the target is 921600 without such a board and 115200 with one.
          const std::uint32_t target = (capRate || HasExtBoard()) ? 115200u : highest;
          // Nothing is sent when the rate is already right. The handheld's settings must accept
          // the new rate before the receiver is told, or the receiver would move to a rate this
          // side cannot follow.
          if (target != current && settings->SetValueById(L"BaudRate", pellard::Variant(target))) {
            // The receiver is switched first, over the link at the old rate, and the handheld's
            // port follows. In the opposite order the command would arrive at a rate the receiver
            // is not using yet.
            SetPortRate(zqv::CUR_TERM, zqv::BaudRateFromValue(target));
            port->SetSettings(settings->Clone());
            rate.changed = true;
            rate.rate = target;
          }
        }
      }
    } catch (const pellard::CStdException&) {
      // The answer to the rate command may come at the new rate; the pings below find the link.
    }
  }

  // Runs even when the rate command threw. The settings may already hold the new rate by then, so
  // the port moves to it and the pings are tried there.
  port->SetSettings(settings->Clone());
  InitPortSpeed();
  // Up to ten pings of 1000 ms each, ending at the first answer. If none is answered, the method
  // still returns normally, so the caller has to notice a dead link by itself.
  for (int i = 0; i < 10; ++i) {
    if (Ping(1000, true, 1)) break;
  }
}


}  // namespace corvel

namespace corvel {

namespace {

// The names of a listing's reply "{a,b={...},c}": each item up to its "=".
std::vector<pellard::ustring> ListedNames(pellard::ustring reply) {
  std::vector<pellard::ustring> names;
  std::vector<pellard::ustring> items;
  reply.trim();
  // An empty or unparsable reply gives no names, unlike ParseListing, which throws for one.
  if (reply.empty() || !zqv::StripBraces(reply).first || !zqv::SplitList(reply, items, L',')) return names;
  for (pellard::ustring& item : items) {
    const std::size_t equals = item.find(L'=');
    pellard::ustring name = equals == pellard::ustring::npos ? item : item.substr(0, equals);
    name.trim();
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

// The messages of a set's listing, each "family/name": the receiver lists them so, and the
// parameter cache, which keeps the tree by its path components, gives them back nested
// ("{wyn={RT,SI}}").
void ListedMessages(pellard::ustring reply, const pellard::ustring& prefix, std::vector<pellard::ustring>& out,
                    unsigned depth = 0) {
  std::vector<pellard::ustring> items;
  reply.trim();
  // Depth starts at 0, so at most five nested levels are read; deeper ones are dropped, which
  // bounds the recursion whatever the reply holds.
  if (depth > 4 || reply.empty() || !zqv::StripBraces(reply).first || !zqv::SplitList(reply, items, L',')) return;
  for (pellard::ustring& item : items) {
    const std::size_t equals = item.find(L'=');
    pellard::ustring name = equals == pellard::ustring::npos ? item : item.substr(0, equals);
    name.trim();
    if (name.empty()) continue;
    if (equals == pellard::ustring::npos) {
      out.push_back(prefix + name);
    } else {
      // The name of the folder joins the prefix, so "{wyn={RT,SI}}" gives "wyn/RT" and "wyn/SI",
      // the same names as the flat listing "{wyn/RT,wyn/SI}".
      ListedMessages(item.substr(equals + 1), prefix + name + L"/", out, depth + 1);
    }
  }
}

}  // namespace

void CZqvReceiverMate::GetMessageSets(std::vector<pellard::ustring>& out, unsigned filter) {
  out.clear();
  const pellard::ustring reply = Execute(L"list,/msg", ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  for (pellard::ustring& name : ListedNames(reply)) {
    // Left out whatever the filter says.
    if (name == L"rtk") continue;
    // rfind with position 0 tests the start of the name alone, so "default" matches and "mydef"
    // does not. A filter with neither flag set gives an empty result.
    const bool isDefault = name.rfind(L"def", 0) == 0;
    if ((filter & (isDefault ? SETS_DEFAULT : SETS_OTHER)) != 0) out.push_back(std::move(name));
  }
}

// Gives milliseconds as a multiple of 50 between 50 and 5000. A period other than 0 is just
// converted; 0 makes the method look through the messages below path for the shortest one.
int CZqvReceiverMate::GetShortestMessagePeriod(std::wstring_view path, double period) {
  constexpr double kLongestSeconds = 5.0;
  constexpr int kMinMs = 50, kMaxMs = 5000, kStepMs = 50;
  if (period == 0.0) {
    // Starting from the longest period means a set with no messages, or with slower ones alone,
    // gives 5000 ms.
    period = kLongestSeconds;
    const pellard::ustring reply =
        Execute(pellard::ustring::format(L"list,%ls", path), ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
    std::vector<pellard::ustring> messages;
    ListedMessages(reply, {}, messages);
    for (const pellard::ustring& name : messages) {
      // These names come from the receiver's reply and go into a command line, so one that would
      // break the command is skipped.
      if (zqv::BreaksCommand(name)) continue;
      const pellard::ustring text = Execute(pellard::ustring::format(L"print,%ls/%ls", path, name),
                                            ISession::CACHE_IF_ENABLED, 0, ISession::FLAG_CHECKSUM);
      const zqv::MSG_SCHEDULE schedule(text);
      // A period of 0 names no interval and must not win as the shortest.
      if (schedule.period > 0 && schedule.period < period) period = schedule.period;
    }
  }
  const double ms = period * 1000.0;
  // The limits are applied before the cast, so a very large period does not reach the conversion
  // to int, where it would be undefined.
  int result = ms >= kMaxMs ? kMaxMs : ms <= kMinMs ? kMinMs : static_cast<int>(ms);
  // Rounds down to the step: 0.23 s is about 230 ms and gives 200. The lower limit is itself one
  // step, so the result cannot fall to 0.
  return result - result % kStepMs;
}

}  // namespace corvel
