// The simulated ArWest radio of the peer table on a pty with a real driver of the family on its
// slave (opened at 9600 baud, and by default brought into command mode), on the test clock; and
// the model's profile with parts replaced.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pellard/exception.h"
#include "pellard/wait.h"
#include "sendrel/arwest/aw401.h"
#include "sendrel/arwest/lirven.h"
#include "sendrel/arwest/soren2.h"
#include "simulator/lib/modems/arwest/simarwestradio.h"
#include "simulator/lib/modems/peertable.h"
#include "support/win_code.h"
#include "support_sim/modem_rig.h"

namespace ferrox::test {

// The profile of the peer table's row of the model ("aw401", "soren2").
inline std::string ArWestProfile(const std::string& model) {
  std::ifstream in(ferrox::sim::ProfileDir() + "/" + std::string(ferrox::sim::FindPeer(model)->profile));
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The profile with its channel map replaced (items as the radio sends them), more keys in front
// ("\"faults\": {...}") and the one-line values of the top-level keys given replaced
// ({"software", "\"3\""}, {"bands", "[...]"}).
inline std::string ArWestState(const std::string& model, const std::vector<std::string>& map,
                               const std::string& more = {},
                               const std::vector<std::pair<std::string, std::string>>& keys = {}) {
  std::string p = ArWestProfile(model);
  std::string items;
  for (const std::string& item : map) items += std::string(items.empty() ? "" : ", ") + "\"" + item + "\"";
  const std::size_t at = p.find("\"map\": [");
  p.replace(at, p.find(']', at) + 1 - at, "\"map\": [" + items + "]");
  if (!more.empty()) p.insert(p.find('{') + 1, "\n  " + more + ",");
  for (const auto& [key, value] : keys) {
    const std::size_t line = p.find("\n  \"" + key + "\": ");
    const std::size_t end = p.find('\n', line + 1);
    const bool last = p.compare(end - 1, 1, ",") != 0;
    p.replace(line + 1, end - line - 1, "  \"" + key + "\": " + value + (last ? "" : ","));
  }
  return p;
}

template <class Driver>
struct ArWestRig : PeerOnPty<HostedPeer> {
  // second: the near end of the cable to the device behind the radio's cellular path.
  explicit ArWestRig(const char* model, std::string state = {}, std::vector<ferrox::sim::ModemFault> faults = {},
                     bool open = true, std::shared_ptr<corvel::IPort> second = nullptr)
      : PeerOnPty<HostedPeer>(ferrox::test::TestRadio::Info(), model,
                              Setup(std::move(state), std::move(faults), std::move(second))) {
    driver = std::make_shared<Driver>();
    driver->Attach(port, nullptr, ferrox::test::Description(nullptr, nullptr));
    if (open) Open();
  }
  static ferrox::sim::ModemSetup Setup(std::string state, std::vector<ferrox::sim::ModemFault> faults,
                                       std::shared_ptr<corvel::IPort> second) {
    ferrox::sim::ModemSetup s;
    s.state = std::move(state);
    s.faults = std::move(faults);
    s.second = std::move(second);
    return s;
  }
  ~ArWestRig() {
    clock->Idle([&] {
      if (driver->GetState() != corvel::IModem::STATE_CLOSED) driver->Close(false);
      driver.reset();
    });
  }
  void Open() { clock->Idle([&] { driver->Open(); }); }
  ferrox::sim::CSimArWestRadio& Radio() { return dynamic_cast<ferrox::sim::CSimArWestRadio&>(modem.Wire()); }
  std::shared_ptr<corvel::IPropertySet> Read() {
    std::shared_ptr<corvel::IPropertySet> set;
    clock->Idle([&] { set = driver->ReadParameters(); });
    return set;
  }
  void Write(const std::shared_ptr<corvel::IPropertySet>& set) {
    clock->Idle([&] { driver->WriteParameters(set); });
  }
  // Runs work while the driver is cancelled after ms of the clock; the code work raised (0: none).
  template <class Work>
  std::uint32_t CancelledAfter(std::uint32_t ms, Work&& work) {
    return ferrox::test::CancelledAfter(clock.clock(), *driver, ms, std::forward<Work>(work));
  }
  // A moment of the clock, so that the radio has handled what was last sent without an answer.
  void Settle() { clock->Idle([] { pellard::Sleep(1); }); }
  // What the radio received from the mark on.
  std::string ReceivedSince(std::size_t mark) { return modem.Wire().Received().substr(mark); }
  std::size_t Mark() { return modem.Wire().Received().size(); }
  std::shared_ptr<Driver> driver;
};

using Aw401Rig = ArWestRig<corvel::arwest::CArWestModem>;
using LirvenRig = ArWestRig<corvel::lirven::CLirvenModem>;
using Soren2Rig = ArWestRig<corvel::Soren2::CSoren2Modem>;

// One run of a function: its results, the reboot flag, and what it raised.
struct Outcome {
  std::shared_ptr<corvel::IPropertySet> results;
  int reboot = -1;
  std::uint32_t code = 0;  // a CWinException's
  std::wstring reply;      // a CCommException's
  bool failed = false;
};

template <class Rig>
Outcome Call(Rig& rig, const wchar_t* name, const std::shared_ptr<corvel::IPropertySet>& arguments) {
  Outcome o;
  rig.clock->Idle([&] {
    try {
      o.results = rig.driver->EscapeFunction(name, arguments, &o.reboot);
    } catch (const pellard::CWinException& e) {
      o.code = e.GetErrorCode();
      o.failed = true;
    } catch (const pellard::CCommException& e) {
      o.reply = e.GetReply();
      o.failed = true;
    }
  });
  return o;
}

// The option texts of a parameter, in list order.
inline std::vector<std::wstring> OptionTexts(const corvel::IProperty& p) {
  std::vector<std::wstring> texts;
  const corvel::IOptionSet* options = p.GetOptions();
  for (unsigned i = 0; i < options->GetCount(); ++i) texts.push_back(options->GetAt(i)->GetText(pellard::LCID_EN_US));
  return texts;
}

inline std::wstring ValueText(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  const auto item = set->GetItemById(id);
  return item ? std::wstring(item->GetValueString(pellard::LCID_EN_US)) : L"<missing>";
}

}  // namespace ferrox::test
