#include "sendrel/satel/sllist.h"

#include <cwchar>
#include <stdexcept>

#include "pellard/exception.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::SATELLINE_3AS {

namespace {

// The "Satel FEC" values each protocol allows.
const SlFecLink kSllistFecLinks[] = {{0, {0, 1}}, {1, {0}}, {2, {0}}, {3, {0}}, {4, {0}}};

constexpr std::wstring_view kAddressOrder[] = {L"RX1 Address, hex", L"RX2 Address, hex", L"TX1 Address, hex",
                                               L"TX2 Address, hex"};

}  // namespace

CModem::MODEMINFO* SlModemInfo(void* storage, const wchar_t* id, const wchar_t* model) {
  auto* info = new (storage) CModem::MODEMINFO();
  info->id = id;
  info->manufacturer = L"Satel";
  info->model = model;
  info->identifyCommand = "SL%D?";
  info->escapeSequence = "SL+++{OK,ERROR;*,;;1000}SL@G=0{;OK,ERROR;;7000}";
  info->exitCommand = "SL++O";
  info->guardTimeBefore = 1000;
  info->guardTimeAfter = 0;
  info->sameRateSecondary = false;
  return info;
}

void SlPortCapabilities(CModem::PORT_CAPABILITIES& c, std::uint32_t baudRates) {
  c.first = 2;
  c.baudRates = baudRates;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
  c.rtsCts = 0;
}

int IdentifiedBy(const std::string& answer, std::wstring_view mark) {
  return pellard::ustring::fromUtf8(answer).find(mark) != std::wstring::npos ? 0 : 1;
}

bool NamesOneOf(const wchar_t* receiverModel, std::span<const std::wstring_view> hosts) {
  if (!receiverModel) return false;
  for (const std::wstring_view host : hosts) {
    if (pellard::CompareNoCase(receiverModel, host) == 0) return true;
  }
  return false;
}

void RequireCommandMode(CModem& modem, const char* function) {
  if (modem.GetState() != IModem::STATE_COMMAND) {
    throw pellard::CWinException(__FILE__, __LINE__, function, L"ModemBase", 21, L"the modem is not open");
  }
}

void RequireHeard(CModem& modem, const CModemStream& stream) {
  if (stream.GetHeardCount() == 0) modem.RequireAnswering("ReadParameters");
}

std::shared_ptr<IPropertySet> IdentitySet(const CModem& modem) {
  auto set = std::make_shared<CPropertySet>();
  for (const auto& [id, value] : {std::pair{L"UID", modem.GetId()}, std::pair{L"Manufacturer", modem.GetManufacturer()},
                                  std::pair{L"Model", modem.GetModel()}}) {
    set->Add(std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0,
                                         pellard::Variant(value)));
  }
  return set;
}

pellard::ustring ReadProtocols(CModemStream& stream) { return Query(stream, L"SL@E?", L"\r").trim(); }

bool Shown(const SlRow& row, const SlLists& lists) {
  return row.gate == SlGate::Bluetooth ? lists.bluetooth : Passes(row.gate, lists.version);
}

std::vector<CModemParameter::ValueEntry> OfferedProtocols(const pellard::ustring& answer,
                                                          std::span<const SlValue> table, SlOrder order) {
  const auto all = EntriesOf(table);
  if (IsAnswer(answer, L"ERROR")) return all;
  std::vector<pellard::ustring> items;
  answer.split(L',', items, false);
  std::vector<long> listed;
  for (const pellard::ustring& item : items) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(item.c_str(), &end, 10);
    if (end != item.c_str()) listed.push_back(value);
  }
  const auto at = [&](long value) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].number == value) return i;
    }
    return table.size();
  };
  std::vector<bool> taken(table.size(), false);
  for (const long value : listed) {
    if (const std::size_t i = at(value); i < table.size()) taken[i] = true;
  }
  std::vector<CModemParameter::ValueEntry> offered;
  if (order == SlOrder::Table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (taken[i]) offered.push_back(all[i]);
    }
    return offered;
  }
  for (const long value : listed) {
    if (const std::size_t i = at(value); i < table.size()) offered.push_back(all[i]);
  }
  return offered;
}

CDependencySet FecDependencies(std::span<const SlFecLink> links) {
  CDependency fec;
  fec.SetPropertyId(L"Satel FEC");
  for (const SlFecLink& link : links) {
    std::vector<pellard::Variant> allowed;
    for (const int v : link.fec) allowed.push_back(pellard::Variant::Int(v));
    const pellard::Variant key = link.protocol == kAnyOther ? pellard::Variant() : pellard::Variant::Int(link.protocol);
    fec.AddLink(CLink(key, allowed));
  }
  CDependencySet set;
  set.Add(fec);
  return set;
}

CDependencySet ProtocolDependencies() { return FecDependencies(kSllistFecLinks); }

CSlParameterList::CSlParameterList(CUhfParameter::Match optionMatch) : m_optionMatch(optionMatch) {}

void CSlParameterList::SetProtocols(SlOrder order, const CDependencySet& dependencies) {
  m_protocolOrder = order;
  m_protocolDependencies = dependencies;
}

std::shared_ptr<CModemParameter> CSlParameterList::Built(std::size_t row) const {
  return row < m_built.size() ? m_built[row] : nullptr;
}

std::shared_ptr<CModemParameter> CSlParameterList::Own(const SlRow& row, const SlLists& lists) const {
  if (!m_maker) throw std::logic_error("an SL row of a model's own kind, and no maker for it");
  return m_maker(row, lists);
}

void CSlParameterList::Build(CModem& modem, std::span<const SlRow> rows, const SlLists& lists) {
  if (m_built.size() != rows.size()) m_built.assign(rows.size(), nullptr);
  modem.ClearParameters();
  std::shared_ptr<CAddressesProto> addresses;
  std::vector<std::shared_ptr<CModemParameter>> four(4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SlRow& row = rows[i];
    std::shared_ptr<CModemParameter>& built = m_built[i];
    if (!row.id) continue;
    if (row.kind == SlKind::Channels) {
      // The radio keeps its frequency when its channel list is emptied or replaced: an empty list
      // leaves the row free, and a frequency the list does not hold is still shown.
      built = MakeParameter(row, lists.channels.empty() ? nullptr : &lists.channels, m_optionMatch);
      if (auto frequency = std::dynamic_pointer_cast<CUhfParameter>(built)) frequency->ShowUnlisted();
    } else if (row.kind == SlKind::StoredChannels) {
      built = Own(row, lists);
    } else if (row.kind == SlKind::Protocols) {
      const auto offered = OfferedProtocols(lists.protocols, lists.protocolTable.empty() ? row.values : lists.protocolTable,
                                            m_protocolOrder);
      built = MakeParameter(row, &offered, m_optionMatch);
      built->SetDependencies(m_protocolDependencies);
    } else if (row.kind == SlKind::Range) {
      built = std::make_shared<CUhfParameter>(row.order, row.command, row.terminator, row.id, row.access, row.vt,
                                              row.flags, row.pl, pellard::Variant::R4(lists.lowMHz),
                                              pellard::Variant::R4(lists.highMHz), m_optionMatch);
    } else if (!built) {
      built = row.kind == SlKind::OutputPower ? Own(row, lists) : MakeParameter(row, nullptr, m_optionMatch);
      if (row.kind == SlKind::Addresses) built->SetValueForced(pellard::Variant(L""));
    }
    if (row.kind == SlKind::BaudRate) m_baud = std::dynamic_pointer_cast<CBaudRate>(built);
    if (row.kind == SlKind::Addresses) addresses = std::dynamic_pointer_cast<CAddressesProto>(built);
    for (std::size_t a = 0; a < 4; ++a) {
      if (kAddressOrder[a] == row.id) four[a] = built;
    }
    if (Shown(row, lists)) modem.AddParameter(built);
  }
  if (addresses) addresses->SetAddresses(four);
}

void WriteAndSave(CModem& modem, const std::shared_ptr<IPropertySet>& parameters,
                  const std::shared_ptr<CBaudRate>& baud) {
  pellard::CLocker lock(modem.GetOperationLock());
  modem.BeginOperation();
  if (baud) baud->ForgetAcknowledged();
  modem.CModem::WriteParameters(parameters);
  if (baud && baud->Acknowledged()) modem.ChangePortSettings(*baud->Acknowledged(), false, true);
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  // The radio needs a moment at its new rate before it takes the save.
  pellard::MsgSleep(kSaveDelayMs, &modem.GetCancelEvent());
  stream.Clear();
  Save(stream);
}

}  // namespace corvel::SATELLINE_3AS
