// A simulated cellular module of the peer table on a pty with the real driver of the same model
// (a fresh clone of the registry's prototype) on its slave at the module's 115200 baud, on the
// test clock; by default brought into command mode. And the family's profile with one key's
// text replaced.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pellard/exception.h"
#include "sendrel/cellular/cellmodem.h"
#include "sendrel/registry/modemregistry.h"
#include "simulator/lib/modems/cellular/cellmodule.h"
#include "simulator/lib/modems/peertable.h"
#include "support_sim/modem_rig.h"

namespace ferrox::test {

inline std::string CellProfile() {
  std::ifstream in(ferrox::sim::ProfileDir() + "/cellular.json");
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The profile with the value of a "values" entry (or a top-level text) replaced.
inline std::string CellProfileWith(const std::string& key, const std::string& value) {
  std::string p = CellProfile();
  const std::string at = "\"" + key + "\": \"";
  const std::size_t from = p.find(at);
  if (from == std::string::npos) throw std::runtime_error("no key " + key + " in the profile");
  const std::size_t start = from + at.size();
  // The value's end: the closing quote not escaped.
  std::size_t end = start;
  while (p[end] != '"' || p[end - 1] == '\\') ++end;
  return p.replace(start, end - start, value);
}

// A fresh driver of the model id.
inline std::shared_ptr<corvel::CCellModem> CellDriver(const wchar_t* id) {
  const auto prototype = corvel::CModemRegistry::Shared()->FindSharedById(id);
  if (!prototype) throw std::runtime_error("no such model");
  auto* cell = dynamic_cast<corvel::CCellModem*>(prototype->Clone());
  if (!cell) throw std::runtime_error("not a cellular model");
  return std::shared_ptr<corvel::CCellModem>(cell);
}

inline std::vector<ferrox::sim::ModemFault> Faults(std::initializer_list<const char*> texts) {
  std::vector<ferrox::sim::ModemFault> faults;
  for (const char* text : texts) {
    std::string error;
    faults.push_back(*ferrox::sim::ParseModemFault(text, error));
  }
  return faults;
}

struct CellRig : PeerOnPty<HostedPeer> {
  explicit CellRig(const wchar_t* id, std::string state = {}, std::vector<ferrox::sim::ModemFault> faults = {},
                   bool open = true)
      : PeerOnPty<HostedPeer>(TestRadio::Info(), pellard::ustring(id).toUtf8(), Setup(std::move(state), faults)) {
    port->SetSettings(WithRate(port, 115200));
    cell = CellDriver(id);
    cell->Attach(port, nullptr, Description(nullptr, nullptr));
    if (open) clock->Idle([&] { cell->Open(); });
  }
  static ferrox::sim::ModemSetup Setup(std::string state, std::vector<ferrox::sim::ModemFault> faults) {
    ferrox::sim::ModemSetup s;
    s.state = std::move(state);
    s.faults = std::move(faults);
    return s;
  }
  ~CellRig() {
    clock->Idle([&] {
      if (cell->GetState() != corvel::IModem::STATE_CLOSED) cell->Close(false);
      cell.reset();
    });
  }
  ferrox::sim::CSimCellModule& Module() { return dynamic_cast<ferrox::sim::CSimCellModule&>(modem.Wire()); }
  // What the host sent from now on (Since with the mark).
  std::size_t Mark() const { return const_cast<CellRig*>(this)->modem.Wire().Received().size(); }
  std::string Since(std::size_t mark) { return modem.Wire().Received().substr(mark); }
  std::shared_ptr<corvel::IPropertySet> Read() {
    std::shared_ptr<corvel::IPropertySet> set;
    clock->Idle([&] { set = cell->ReadParameters(); });
    return set;
  }
  // A command run to its end; its "ReturnValue", or the exception's code or command text.
  std::shared_ptr<corvel::IPropertySet> Run(const wchar_t* name, const std::shared_ptr<corvel::IPropertySet>& args) {
    std::shared_ptr<corvel::IPropertySet> result;
    int reboot = -1;
    clock->Idle([&] { result = cell->EscapeFunction(name, args, &reboot); });
    return result;
  }
  std::shared_ptr<corvel::IPropertySet> Arguments(const wchar_t* name) { return Run(name, nullptr); }
  std::shared_ptr<corvel::CCellModem> cell;
};

inline std::wstring TextOf(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  const auto item = set ? set->GetItemById(id) : nullptr;
  return item ? std::wstring(item->GetValueString(pellard::LCID_EN_US)) : L"<missing>";
}

// The lines the host sent, without their line ends and without empty ones.
inline std::vector<std::string> Lines(const std::string& sent) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : sent) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace ferrox::test
