// The simulated Satel radio of the peer table on a pty with a real SL driver on its slave (opened
// at 9600 baud, and by default brought into command mode), on the test clock: SatelRig is the
// SATELLINE-3AS, SlRig<Driver> any model of the peer table; and a profile with one value changed.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sendrel/satel/satelline3as.h"
#include "simulator/lib/modems/peertable.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "support_sim/modem_rig.h"

namespace ferrox::test {

using corvel::SATELLINE_3AS::CSATELLINE_3AS;

inline std::string Profile(const std::string& file = "satel-3as.json") {
  std::ifstream in(ferrox::sim::ProfileDir() + "/" + file);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The profile with one value's text replaced.
inline std::string ProfileWith(const std::string& key, const std::string& value,
                               const std::string& file = "satel-3as.json") {
  std::string p = Profile(file);
  const std::string at = "\"" + key + "\": \"";
  const std::size_t from = p.find(at) + at.size();
  return p.replace(from, p.find('"', from) - from, value);
}

// The ids of a parameter list in its order.
inline std::vector<std::wstring> Ids(const std::shared_ptr<corvel::IPropertySet>& set) {
  std::vector<std::wstring> ids;
  for (unsigned i = 0; i < set->GetCount(); ++i) ids.emplace_back(set->GetItem(i)->GetId());
  return ids;
}

// The option texts of a parameter, with the level each needs ("10:2") when asked.
inline std::vector<std::wstring> OptionTexts(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id,
                                             bool levels = false) {
  std::vector<std::wstring> texts;
  const auto* options = set->GetItemById(id)->GetOptions();
  for (unsigned i = 0; i < options->GetCount(); ++i) {
    const auto* o = options->GetAt(i);
    texts.push_back(std::wstring(o->GetText(pellard::LCID_EN_US)) + (levels ? L":" + std::to_wstring(o->GetPL()) : L""));
  }
  return texts;
}

template <class Driver>
struct SlRig : PeerOnPty<HostedPeer> {
  SlRig(std::string_view model, std::string state, std::vector<ferrox::sim::ModemFault> faults, bool open)
      : PeerOnPty<HostedPeer>(ferrox::test::TestRadio::Info(), model, Setup(std::move(state), faults)) {
    satel = std::make_shared<Driver>();
    satel->Attach(port, nullptr, ferrox::test::Description(nullptr, nullptr));
    if (open) clock->Idle([&] { satel->Open(); });
  }
  static ferrox::sim::ModemSetup Setup(std::string state, std::vector<ferrox::sim::ModemFault> faults) {
    ferrox::sim::ModemSetup s;
    s.rate = 9600;  // the rate the host side opens at, whatever the model's default
    s.state = std::move(state);
    s.faults = std::move(faults);
    return s;
  }
  ~SlRig() {
    clock->Idle([&] {
      if (satel->GetState() != corvel::IModem::STATE_CLOSED) satel->Close(false);
      satel.reset();
    });
  }
  ferrox::sim::CSimSatelRadio& Radio() { return dynamic_cast<ferrox::sim::CSimSatelRadio&>(modem.Wire()); }
  std::shared_ptr<corvel::IPropertySet> Read() {
    std::shared_ptr<corvel::IPropertySet> set;
    clock->Idle([&] { set = satel->ReadParameters(); });
    return set;
  }
  std::wstring Text(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
    const auto item = set->GetItemById(id);
    return item ? std::wstring(item->GetValueString(pellard::LCID_EN_US)) : L"<missing>";
  }
  std::shared_ptr<Driver> satel;
};

struct SatelRig : SlRig<CSATELLINE_3AS> {
  explicit SatelRig(std::string state = {}, std::vector<ferrox::sim::ModemFault> faults = {}, bool open = true)
      : SlRig<CSATELLINE_3AS>("SATELLINE-3AS", std::move(state), std::move(faults), open) {}
};

}  // namespace ferrox::test
