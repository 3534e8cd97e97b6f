// The mate's operations on receiver ports: message output, port listings, property sets, making a
// port quiet, pass-through links and aligning the handheld's own port.
#include <algorithm>
#include <array>
#include <optional>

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

constexpr const wchar_t* kCategory = L"ZqvReceiverMate";

// The family order of GetAllPorts.
constexpr const wchar_t* kAllPortsOrder[] = {
    L"dev/ser",       L"dev/usb", L"dev/tcp",   L"dev/tcpc",  L"dev/icomm_loc",
    L"dev/icomm_ext", L"dev/udp", L"dev/btsp",  L"dev/btc",   L"dev/btsvc",
    L"dev/bth",       L"dev/mvp", L"dev/ntrip", L"dev/modem", L"cur/file",
};

// The ports a receiver-port property set may name, in the order its "port" options show them.
constexpr auto kPropertyPorts = std::to_array<zqv::EDev>(
    {zqv::DEV_SER_A, zqv::DEV_SER_B, zqv::DEV_SER_C, zqv::DEV_SER_D, zqv::DEV_MODEM_A});

bool IsSerial(zqv::EDev port) {
  return port >= zqv::DEV_SER_A && port <= zqv::DEV_SER_D;
}

// The property's value converted to vt; false when the set lacks it. A value that does not convert
// raises.
bool ReadProperty(const IPropertySet& set, std::wstring_view id, pellard::VARTYPE vt,
                  pellard::Variant& value) {
  if (!set.GetItemById(id)) return false;
  set.GetValueById(id, &value);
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

SerialValues ReadSerialValues(const IPropertySet& set) {
  SerialValues values;
  pellard::Variant v;
  if (ReadProperty(set, L"rate", pellard::VT_UI4, v)) values.rate = zqv::BaudRateFromValue(v.ulVal());
  if (ReadProperty(set, L"bits", pellard::VT_UI1, v)) values.bits = zqv::ByteSizeFromDCB(v.bVal());
  if (ReadProperty(set, L"parity", pellard::VT_UI1, v)) values.parity = zqv::ParityFromDCB(v.bVal());
  if (ReadProperty(set, L"stops", pellard::VT_UI1, v)) values.stops = zqv::StopBitsFromDCB(v.bVal());
  if (ReadProperty(set, L"rtscts", pellard::VT_BOOL, v)) values.rtscts = v.boolVal() != 0;
  return values;
}

// The CTS line of the port; nullopt when the port reports no lines.
std::optional<bool> ReadCts(IPort& port) {
  const std::shared_ptr<IPropertySet> status = port.GetLineStatus();
  if (!status || !status->GetItemById(L"CTS")) return std::nullopt;
  pellard::Variant v;
  status->GetValueById(L"CTS", &v);
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BOOL, v, 0, true);
  return v.boolVal() != 0;
}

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

void CZqvReceiverMate::DisableMessages(zqv::EDev port) {
  Execute(pellard::ustring::format(L"dm,/%ls", mate::PortPath(port)), ISession::CACHE_NEVER,
          kDisableMessagesTimeoutMs, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::EnableMessage(zqv::EDev port, std::wstring_view name,
                                     const zqv::MSG_SCHEDULE_OPT& schedule, zqv::MSG_SCHEDULE_OPT::Form form) {
  const pellard::ustring text = schedule.ToString(form);
  const pellard::ustring command =
      text.empty() ? pellard::ustring::format(L"em,/%ls,%ls", mate::PortPath(port), name)
                   : pellard::ustring::format(L"em,/%ls,%ls:{%ls}", mate::PortPath(port), name, text);
  Execute(command, ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::GetPortMessages(zqv::EDev port, std::vector<zqv::MSG>& out) {
  out.clear();
  const pellard::ustring reply = Execute(pellard::ustring::format(L"print,out/%ls:on", mate::PortPath(port)),
                                         ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  const std::size_t open = reply.find(L'{');
  if (open == pellard::ustring::npos) return;
  pellard::ustring list = reply.substr(open);
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(list).first || !zqv::SplitList(list, items, L',')) {
    throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"the port's message list does not parse");
  }
  for (const pellard::ustring& item : items) {
    std::vector<pellard::ustring> parts;
    if (!zqv::SplitList(item, parts, L'=', true) || parts.size() != 2) continue;
    pellard::ustring name = parts[0];
    name.trim();
    out.emplace_back(std::move(name), zqv::MSG_SCHEDULE(parts[1]));
  }
}

void CZqvReceiverMate::SetPortMessages(zqv::EDev port, const std::vector<zqv::MSG>& messages) {
  const pellard::ustring path = mate::PortPath(port);
  Execute(pellard::ustring::format(L"dm,/%ls", path), ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  for (const zqv::MSG& message : messages) {
    const pellard::ustring text =
        pellard::ustring::format(L"%ls:{%ls}", message.name, message.schedule.ToString());
    Execute(pellard::ustring::format(L"em,/%ls,%ls", path, text), ISession::CACHE_NEVER, 0,
            ISession::FLAG_CHECKSUM);
  }
}

void CZqvReceiverMate::ApplyPortProperties(zqv::EDev port, const std::shared_ptr<IPropertySet>& settings) {
  if (!settings) throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"no port settings");
  if (port == zqv::DEV_NULL) {
    pellard::Variant name;
    if (!ReadProperty(*settings, L"port", pellard::VT_BSTR, name)) {
      throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"the port settings name no port");
    }
    const zqv::VALUE_ENTRY* row = zqv::PortTable.FindByPath(name.bstrVal());
    if (!row)
      throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"the port settings name an unknown port");
    port = static_cast<zqv::EDev>(row->value);
  }
  const SerialValues values = ReadSerialValues(*settings);
  std::vector<pellard::ustring> commands;
  if (values.rate)
    commands.push_back(mate::WriteCommand(mate::P::PortRate, port, mate::ToParamValue(*values.rate)));
  if (values.rtscts) {
    commands.push_back(mate::WriteCommand(mate::P::PortRtsCts, port, mate::ToParamValue(*values.rtscts)));
  }
  if (values.bits)
    commands.push_back(mate::WriteCommand(mate::P::PortBits, port, mate::ToParamValue(*values.bits)));
  if (values.parity) {
    commands.push_back(mate::WriteCommand(mate::P::PortParity, port, mate::ToParamValue(*values.parity)));
  }
  if (values.stops) {
    commands.push_back(mate::WriteCommand(mate::P::PortStops, port, mate::ToParamValue(*values.stops)));
  }
  if (commands.empty()) return;
  pellard::ustring line;
  for (const pellard::ustring& command : commands) {
    if (!line.empty()) line += L';';
    line += command;
  }
  Execute(line, mate::P::PortRate.cacheMode, 0, mate::P::PortRate.flags);
}

std::shared_ptr<IPropertySet> CZqvReceiverMate::GetPortProperties(zqv::EDev port, const pellard::DCB& dcb,
                                                                  unsigned highestRate, int access) {
  auto set = std::make_shared<CPropertySet>();
  COptionSet ports(pellard::VT_BSTR, true);
  for (zqv::EDev p : kPropertyPorts) ports.AddOption(pellard::Variant(mate::PortPath(p)), zqv::DevToName(p));
  set->Add(OptionProperty(L"port", CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR,
                          pellard::Variant(mate::PortPath(port)), ports));
  if (!IsSerial(port)) return set;

  const int settingAccess =
      access == CProperty::ACCESS_READ_ONLY ? CProperty::ACCESS_READ_ONLY : CProperty::ACCESS_FULL;
  COptionSet rates(pellard::VT_UI4, false);
  for (const zqv::VALUE_ENTRY& row : zqv::ReceiverEnumTraits<zqv::EBaudRate>::Table().Rows()) {
    const unsigned baud = zqv::BaudRateToValue(static_cast<zqv::EBaudRate>(row.value));
    if (baud <= highestRate) rates.AddOption(pellard::Variant(static_cast<std::uint32_t>(baud)), row.path);
  }
  set->Add(OptionProperty(L"rate", settingAccess, pellard::VT_UI4, pellard::Variant(dcb.BaudRate), rates));

  COptionSet bits(pellard::VT_UI1, false);
  for (std::uint8_t b = 5; b <= 8; ++b)
    bits.AddOption(pellard::Variant(b), pellard::ustring::format(L"%u", b));
  set->Add(OptionProperty(L"bits", settingAccess, pellard::VT_UI1, pellard::Variant(dcb.ByteSize), bits));

  COptionSet parity(pellard::VT_UI1, false);
  constexpr auto parityNames = std::to_array<const wchar_t*>({L"No parity", L"Odd", L"Even", L"Mark", L"Space"});
  for (std::uint8_t p = 0; p < parityNames.size(); ++p) parity.AddOption(pellard::Variant(p), parityNames[p]);
  set->Add(OptionProperty(L"parity", settingAccess, pellard::VT_UI1, pellard::Variant(dcb.Parity), parity));

  COptionSet stops(pellard::VT_UI1, false);
  stops.AddOption(pellard::Variant(pellard::ONESTOPBIT), L"1");
  stops.AddOption(pellard::Variant(pellard::TWOSTOPBITS), L"2");
  set->Add(OptionProperty(L"stops", settingAccess, pellard::VT_UI1, pellard::Variant(dcb.StopBits), stops));

  set->Add(std::make_shared<CProperty>(L"rtscts", settingAccess, pellard::VT_BOOL, 0, 0,
                                       pellard::Variant(dcb.fOutxCtsFlow != 0)));
  return set;
}

void CZqvReceiverMate::GetPorts(const wchar_t* family, std::set<zqv::EDev>& out, bool fromDevListing,
                                bool fromParDev, bool fromParOut) {
  out.clear();
  if (!family) throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"no port family");
  IReceiver* receiver = GetReceiver();
  IFirmwareCache* cache = receiver ? receiver->GetFirmwareCache() : nullptr;
  auto list = [&](const wchar_t* path) {
    Execute(pellard::ustring::format(L"list,%ls", path), ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  };
  auto collect = [&](const pellard::ustring& parent) {
    std::vector<pellard::ustring> names;
    if (!cache || !cache->GetDirectChildrenNames(parent, names)) return;
    for (const pellard::ustring& name : names) {
      const pellard::ustring path = pellard::ustring::format(L"%ls/%ls", family, name);
      if (const zqv::VALUE_ENTRY* row = zqv::PortTable.FindByPath(path))
        out.insert(static_cast<zqv::EDev>(row->value));
    }
  };
  if (fromDevListing) {
    list(L"/dev");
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
  out.assign(ports.begin(), ports.end());
}

void CZqvReceiverMate::GetAllPorts(std::vector<zqv::EDev>& out, bool fromDevListing, bool fromParDev,
                                   bool fromParOut) {
  out.clear();
  std::set<zqv::EDev> ports;
  for (const wchar_t* family : kAllPortsOrder) {
    GetPorts(family, ports, fromDevListing, fromParDev, fromParOut);
    out.insert(out.end(), ports.begin(), ports.end());
  }
}

void CZqvReceiverMate::QuietPort(zqv::EDev port) {
  std::vector<zqv::EDev> ports;
  GetAllPorts(ports);
  const zqv::EDev quiet = port == zqv::CUR_TERM ? GetTerminalPort() : port;
  DisableMessages(quiet);
  SetPortEcho(quiet, zqv::DEV_NULL);
  SetPortDup(quiet, zqv::DEV_NULL);
  SetPortEchoWrap(quiet, false);
  for (zqv::EDev other : ports) {
    if (other == quiet) continue;
    try {
      if (GetPortEcho(other) == quiet) SetPortEcho(other, zqv::DEV_NULL);
      if (GetPortDup(other) == quiet) SetPortDup(other, zqv::DEV_NULL);
    } catch (const pellard::CCommException&) {
      // A port that cannot be asked (or set) does not echo into this one as far as we can tell.
    }
  }
}

void CZqvReceiverMate::ConnectPorts(zqv::EDev host, zqv::EDev target, std::wstring_view eoff,
                                    const std::shared_ptr<IPropertySet>& serialSettings) {
  SetPortEchoWrap(target, false);
  SetPortEchoWrap(host, false);
  SetPortInputMode(target, zqv::IMode::none);
  SetPortInputMode(host, zqv::IMode::cmd);
  SetPortEcho(host, zqv::DEV_NULL);
  SetPortEchoOff(target, eoff);
  SetPortEchoOff(host, eoff);
  if (serialSettings && IsSerial(target)) {
    const SerialValues values = ReadSerialValues(*serialSettings);
    if (values.rate) SetPortRate(target, *values.rate);
    if (values.bits) SetPortBits(target, *values.bits);
    if (values.parity) SetPortParity(target, *values.parity);
    if (values.stops) SetPortStops(target, *values.stops);
    if (values.rtscts) SetPortRtsCts(target, *values.rtscts);
    SetPortRts(target, true);
  }
  SetPortInputMode(target, zqv::IMode::echo);
  SetPortInputMode(host, zqv::IMode::echo);
  SetPortEcho(target, host);
  SetPortEcho(host, target);
}

void CZqvReceiverMate::AdjustHostPort(bool adjustRate, bool adjustFlow, bool capRate, RATE_CHANGE& rate,
                                      FLOW_CHANGE& flow) {
  rate = RATE_CHANGE{};
  flow = FLOW_CHANGE{};
  IReceiver* receiver = GetReceiver();
  if (!receiver) throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"no receiver");
  if (const auto description = receiver->GetDeviceDescription()) {
    // A device behind another receiver's port: that receiver's port is set up already.
    if (description->GetDevicePortSettings()) return;
  }
  const std::shared_ptr<IPort> port = receiver->GetPort();
  const std::shared_ptr<const IPortAddr> address = port ? port->GetAddress() : nullptr;
  if (!address)
    throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"the receiver's port has no address");
  if (GetPortType(*address) != IPortAddr::Serial) return;
  const std::shared_ptr<IPropertySet> settings = port->GetSettings();
  if (!settings || !(adjustRate || adjustFlow)) return;

  if (adjustFlow) {
    try {
      if (GetPortRtsCts(zqv::CUR_TERM)) {
        SetFlowControl(*port, *settings, true, pellard::RTS_CONTROL_HANDSHAKE);
      } else {
        // Does the receiver's RTS line reach our CTS? Drop it and raise it, watching CTS.
        SetPortRts(zqv::CUR_TERM, false);
        const std::optional<bool> low = ReadCts(*port);
        if (low && !*low) {
          SetPortRts(zqv::CUR_TERM, true);
          const std::optional<bool> high = ReadCts(*port);
          if (high && *high) {
            SetFlowControl(*port, *settings, false, pellard::RTS_CONTROL_ENABLE);
            SetPortRtsCts(zqv::CUR_TERM, true);
            SetFlowControl(*port, *settings, true, pellard::RTS_CONTROL_HANDSHAKE);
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
        std::uint32_t highest = 115200;
        if (const IOptionSet* options = baud->GetOptions()) {
          for (unsigned i = 0; i < options->GetCount(); ++i) {
            pellard::Variant option = options->GetAt(i)->GetValue();
            if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, option, 0)) {
              highest = std::max(highest, option.ulVal());
            }
          }
        }
        if (IsSerial(GetTerminalPort())) {
          const std::uint32_t target = (capRate || HasExtBoard()) ? 115200u : highest;
          if (target != current && settings->SetValueById(L"BaudRate", pellard::Variant(target))) {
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

  port->SetSettings(settings->Clone());
  InitPortSpeed();
  for (int i = 0; i < 10; ++i) {
    if (Ping(1000, true, 1)) break;
  }
}

std::set<int> CZqvReceiverMate::GetComSlots() {
  Execute(L"list,/par/com", ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  std::set<int> slots;
  IReceiver* receiver = GetReceiver();
  IFirmwareCache* cache = receiver ? receiver->GetFirmwareCache() : nullptr;
  std::vector<pellard::ustring> names;
  if (!cache || !cache->GetDirectChildrenNames(L"/par/com", names)) return slots;
  for (const pellard::ustring& name : names) {
    if (const zqv::VALUE_ENTRY* row = zqv::ComSlotTable.FindByPath(pellard::ustring::format(L"com/%ls", name)))
      slots.insert(row->value);
  }
  return slots;
}

}  // namespace corvel
