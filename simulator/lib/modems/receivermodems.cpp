#include "simulator/lib/modems/receivermodems.h"

#include <charconv>
#include <pugixml.hpp>

#include "corvelport/portpair.h"
#include "pellard/ustring.h"
#include "rcvlib/mate/commodemid.h"
#include "rcvlib/zqv/tables.h"
#include "simulator/lib/modems/blehosts.h"
#include "simulator/lib/modems/modempaths.h"
#include "simulator/lib/paramtree.h"
#include "simulator/lib/portlink.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kReceivermodemsPorts[] = {L"dev/ser/a", L"dev/ser/b", L"dev/ser/c", L"dev/ser/d", L"dev/modem/a"};

// The receiver models whose hardware the simulated receiver adds beyond their model text.
struct HostRow {
  std::wstring_view model;
  void (*make)(CSimReceiver&);
};
constexpr HostRow kHosts[] = {
    {L"PLC6", &MakePlc6},
    {L"Arvex Q7", &MakeArvexQ7},
};

// The driver the program's shipped templates hold for the slot's modems (the template named
// "<first model>;<second model>", in any capitals), as the version file an installation leaves
// in the slot, its id the slot's id; empty when no template is named so.
std::vector<std::uint8_t> ShippedDriverFile(const std::string& key, const std::wstring& id) {
  pugi::xml_document templates;
  if (!templates.load_file(CParamTree::DataFile("../Modems.tpl").c_str())) return {};
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const pugi::xml_node t : templates.child("templates-list").children("template")) {
    if (lower(t.attribute("name").as_string()) != lower(key)) continue;
    const std::string file = std::string("name=") + t.attribute("name").as_string() + '\0' + "version=" +
                             t.child_value("version") + '\0' + "description=" + t.child_value("description") + '\0' +
                             "id=" + pellard::ustring(id).toUtf8() + '\0';
    return {file.begin(), file.end()};
  }
  return {};
}

}  // namespace

unsigned ModemRate(const ReceiverModemSpec& spec) {
  if (spec.rate) return spec.rate;
  if (spec.port == L"dev/modem/a") return 115200;
  return spec.model ? spec.model->rate : 0;
}

bool IsModemPort(std::wstring_view port) {
  for (const std::wstring_view p : kReceivermodemsPorts) {
    if (p == port) return true;
  }
  return false;
}

std::string ModemPorts() {
  std::string list;
  for (const std::wstring_view p : kReceivermodemsPorts) list += (list.empty() ? "" : ", ") + pellard::ustring(p).toUtf8();
  return list;
}

std::optional<ReceiverModemSpec> ParseReceiverModem(std::string_view text, std::string& error) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    error = "not PORT=MODEL[:SECOND][@RATE]: " + std::string(text);
    return std::nullopt;
  }
  ReceiverModemSpec spec;
  spec.port = pellard::ustring::fromUtf8(std::string(text.substr(0, equals)));
  if (!IsModemPort(spec.port)) {
    error = "unknown port \"" + std::string(text.substr(0, equals)) + "\" (" + ModemPorts() + ")";
    return std::nullopt;
  }
  std::string_view models = text.substr(equals + 1);
  const std::size_t at = models.rfind('@');
  if (at != std::string_view::npos) {
    const std::string_view rate = models.substr(at + 1);
    const auto [end, ec] = std::from_chars(rate.data(), rate.data() + rate.size(), spec.rate);
    if (rate.empty() || ec != std::errc{} || end != rate.data() + rate.size() || !IsModemRate(spec.rate)) {
      error = "not a rate \"" + std::string(rate) + "\" (" + ModemRates() + ")";
      return std::nullopt;
    }
    models = models.substr(0, at);
  }
  if (!ParseModemPair(models, spec.model, spec.secondary, error)) return std::nullopt;
  return spec;
}

std::optional<ReceiverModemSpec> MakeReceiverModem(const Scenario::ModemSpec& entry, std::string& error) {
  std::string text = entry.port + "=" + entry.model;
  if (!entry.secondary.empty()) text += ":" + entry.secondary;
  if (entry.rate) text += "@" + std::to_string(entry.rate);
  auto spec = ParseReceiverModem(text, error);
  if (!spec) return std::nullopt;
  for (const std::string& rule : entry.faults) {
    const auto fault = ParseModemFault(rule, error);
    if (!fault) return std::nullopt;
    spec->faults.push_back(*fault);
  }
  return spec;
}

void SetReceiverModel(CSimReceiver& receiver, const std::wstring& model) {
  for (const HostRow& host : kHosts) {
    if (host.model == model) host.make(receiver);
  }
  AddModemPaths(receiver);
  receiver.SetValue(L"/par/rcv/model", model);
}

// A modem on its cable, the receiver's link at the cable's other end.
struct CReceiverModems::Placed {
  std::wstring port;
  corvel::test::PortPair cable;
  corvel::test::PortPair secondCable;
  std::unique_ptr<CSimPortLink> link;
  std::unique_ptr<CHostedModem> second;
  std::unique_ptr<CHostedModem> modem;
};

CReceiverModems::CReceiverModems(CSimReceiver& receiver, CSimSerialBridge& bridge)
    : m_receiver(receiver), m_bridge(bridge) {}

CReceiverModems::~CReceiverModems() {
  for (auto& placed : m_placed) m_bridge.Unbind(*placed->link);
  for (auto& placed : m_placed) {
    placed->modem.reset();
    placed->second.reset();
    placed->link.reset();
  }
}

std::vector<std::wstring> CReceiverModems::Ports() const {
  std::vector<std::wstring> ports;
  for (const auto& placed : m_placed) ports.push_back(placed->port);
  return ports;
}

ISimWire* CReceiverModems::WireOf(std::wstring_view port) {
  for (auto& placed : m_placed) {
    if (placed->port == port) return &placed->modem->Wire();
  }
  return nullptr;
}

bool CReceiverModems::Add(const ReceiverModemSpec& spec, std::string& error) {
  for (const auto& placed : m_placed) {
    if (placed->port == spec.port) {
      error = "port " + pellard::ustring(spec.port).toUtf8() + " has a modem already";
      return false;
    }
  }
  AddModemPaths(m_receiver);
  m_receiver.EnsurePort(spec.port, L"dev/ser/a");
  auto placed = std::make_unique<Placed>();
  placed->port = spec.port;
  placed->cable.SystemPort()->Open();
  placed->cable.PeerPort()->Open();
  ModemSetup setup;
  setup.port = placed->cable.PeerPort();
  setup.rate = ModemRate(spec);
  setup.faults = spec.faults;
  if (spec.secondary) {
    placed->secondCable.SystemPort()->Open();
    placed->secondCable.PeerPort()->Open();
    placed->second = StartBehind(*spec.secondary, placed->secondCable.PeerPort(), placed->secondCable.SystemPort(), error);
    if (!placed->second) return false;
    setup.second = placed->secondCable.SystemPort();
  }
  placed->modem = StartModem(*spec.model, setup, error);
  if (!placed->modem) return false;
  placed->link = std::make_unique<CSimPortLink>(m_receiver, placed->cable.SystemPort(), spec.port);
  m_bridge.Bind(*placed->link, placed->cable.SystemPort());

  // The slot remembers the modem as a receiver that met it before.
  const unsigned rate = ModemRate(spec);
  const corvel::zqv::EDev dev = corvel::zqv::MakeDevFromPath(L"/" + spec.port);
  const wchar_t letter = static_cast<wchar_t>(L'a' + corvel::zqv::DevToComIndex(dev));
  std::wstring id = L"/" + spec.port + L";" + pellard::ustring::fromUtf8(std::string(spec.model->id)) + L"@" +
                    std::to_wstring(rate);
  if (spec.secondary) id += L";" + pellard::ustring::fromUtf8(std::string(spec.secondary->id)) + L"@" + std::to_wstring(rate);
  m_receiver.SetValue(std::wstring(L"/par/com/") + letter + L"/id", L"\"" + id + L"\"");
  // The slot holds the driver for its modems where the shipped templates have one, as a receiver
  // whose driver was installed for them.
  std::string key = std::string(spec.model->id) + ";";
  if (spec.secondary) key += spec.secondary->id;
  if (std::vector<std::uint8_t> driver = ShippedDriverFile(key, id); !driver.empty())
    m_receiver.Files().Write(std::wstring(L"/com/") + letter + L"/script/version", std::move(driver));
  m_placed.push_back(std::move(placed));
  return true;
}

}  // namespace ferrox::sim
