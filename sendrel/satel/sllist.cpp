#include "sendrel/satel/sllist.h"

#include <cwchar>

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
struct FecLink {
  int protocol;
  std::initializer_list<int> fec;
};
const FecLink kFecLinks[] = {{0, {0, 1}}, {1, {0}}, {2, {0}}, {3, {0}}, {4, {0}}};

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

std::vector<CModemParameter::ValueEntry> OfferedProtocols(const pellard::ustring& answer,
                                                          std::span<const SlValue> table) {
  const auto all = EntriesOf(table);
  if (IsAnswer(answer, L"ERROR")) return all;
  std::vector<pellard::ustring> items;
  answer.split(L',', items, false);
  std::vector<CModemParameter::ValueEntry> offered;
  for (const pellard::ustring& item : items) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(item.c_str(), &end, 10);
    if (end == item.c_str()) continue;
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].number == value) {
        offered.push_back(all[i]);
        break;
      }
    }
  }
  return offered;
}

CDependencySet ProtocolDependencies() {
  CDependency fec;
  fec.SetPropertyId(L"Satel FEC");
  for (const FecLink& link : kFecLinks) {
    std::vector<pellard::Variant> allowed;
    for (const int v : link.fec) allowed.push_back(pellard::Variant::Int(v));
    fec.AddLink(CLink(pellard::Variant::Int(link.protocol), allowed));
  }
  CDependencySet set;
  set.Add(fec);
  return set;
}

CSlParameterList::CSlParameterList(CUhfParameter::Match optionMatch) : m_optionMatch(optionMatch) {}

void CSlParameterList::Build(CModem& modem, std::span<const SlRow> rows, const SlLists& lists) {
  if (m_built.size() != rows.size()) m_built.assign(rows.size(), nullptr);
  modem.ClearParameters();
  std::shared_ptr<CAddressesProto> addresses;
  std::vector<std::shared_ptr<CModemParameter>> four(4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SlRow& row = rows[i];
    std::shared_ptr<CModemParameter>& built = m_built[i];
    if (row.kind == SlKind::Channels) {
      built = MakeParameter(row, &lists.channels, m_optionMatch);
    } else if (row.kind == SlKind::Protocols) {
      const auto offered = OfferedProtocols(lists.protocols, row.values);
      built = MakeParameter(row, &offered, m_optionMatch);
      built->SetDependencies(m_protocolDependencies);
    } else if (row.kind == SlKind::Range) {
      built = std::make_shared<CUhfParameter>(row.order, row.command, row.terminator, row.id, row.access, row.vt,
                                              row.flags, row.pl, pellard::Variant::R4(lists.lowMHz),
                                              pellard::Variant::R4(lists.highMHz), m_optionMatch);
    } else if (!built) {
      built = MakeParameter(row, nullptr, m_optionMatch);
      if (row.kind == SlKind::Addresses) built->SetValueForced(pellard::Variant(L""));
    }
    if (row.kind == SlKind::BaudRate) m_baud = std::dynamic_pointer_cast<CBaudRate>(built);
    if (row.kind == SlKind::Addresses) addresses = std::dynamic_pointer_cast<CAddressesProto>(built);
    for (std::size_t a = 0; a < 4; ++a) {
      if (kAddressOrder[a] == row.id) four[a] = built;
    }
    if (Passes(row.gate, lists.version)) modem.AddParameter(built);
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
