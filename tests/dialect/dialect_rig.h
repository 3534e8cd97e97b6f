// A simulated dialect radio of the peer table on a pty with a real driver on its slave (opened at
// 9600 baud and, by default, brought into command mode), on the test clock; the radio's identity
// as detection would have stored it; its profile with a field replaced.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "corvel/IDeviceDescription.h"
#include "rcvlib/props/dependency.h"
#include "sendrel/dialect/ondrelrxfh.h"
#include "sendrel/dialect/ondrelrxuhf.h"
#include "sendrel/dialect/tamsel.h"
#include "sendrel/dialect/tolvanplus.h"
#include "sendrel/dialect/vimbrafh.h"
#include "sendrel/dialect/vimbrauhf.h"
#include "simulator/lib/modems/dialect/simdialectradio.h"
#include "simulator/lib/modems/peertable.h"
#include "support_sim/modem_rig.h"

namespace ferrox::test {

inline std::string DialectProfile(const std::string& file) {
  std::ifstream in(ferrox::sim::ProfileDir() + "/" + file);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The profile with the JSON value of a top-level key ("channels", "identify", ...) replaced.
inline std::string DialectProfileWith(const std::string& file, const std::string& key, const std::string& json) {
  std::string p = DialectProfile(file);
  const std::string at = "\"" + key + "\": ";
  const std::size_t from = p.find(at) + at.size();
  std::size_t end = from;
  if (p[from] == '[' || p[from] == '{') {
    end = p.find(p[from] == '[' ? ']' : '}', from) + 1;
  } else if (p[from] == '"') {
    end = p.find('"', from + 1) + 1;
  } else {
    end = p.find_first_of(",\n", from);
  }
  return p.replace(from, end - from, json);
}

// The radio's identity properties, as detection stores them from its answer.
inline std::shared_ptr<const corvel::IDeviceDescription> IdentityDescription(const corvel::CModem& driver,
                                                                            const std::string& answer) {
  auto info = driver.CreateIdentityProperties(answer);
  return corvel::IDeviceDescription::CreateInstance(corvel::IDeviceDescription::CLASS_MODEM,
                                                    info ? info : Set({}), nullptr, nullptr);
}

template <class Driver>
struct DialectRig : PeerOnPty<HostedPeer> {
  // second: the near end of the cable to the device behind the radio's GSM path.
  DialectRig(std::string_view model, std::string state = {}, std::vector<ferrox::sim::ModemFault> faults = {},
             bool open = true, std::string identity = {}, std::shared_ptr<corvel::IPort> second = nullptr)
      : PeerOnPty<HostedPeer>(ferrox::test::TestRadio::Info(), model,
                              Setup(std::move(state), std::move(faults), std::move(second))) {
    driver = std::make_shared<Driver>();
    const std::string answer = identity.empty() ? Radio().IdentifyAnswer() : identity;
    driver->Attach(port, nullptr, IdentityDescription(*driver, answer));
    if (open) clock->Idle([&] { driver->Open(); });
  }
  static ferrox::sim::ModemSetup Setup(std::string state, std::vector<ferrox::sim::ModemFault> faults,
                                       std::shared_ptr<corvel::IPort> second) {
    ferrox::sim::ModemSetup s;
    s.state = std::move(state);
    s.faults = std::move(faults);
    s.second = std::move(second);
    return s;
  }
  ~DialectRig() {
    clock->Idle([&] {
      if (driver->GetState() != corvel::IModem::STATE_CLOSED) driver->Close(false);
      driver.reset();
    });
  }
  ferrox::sim::CSimDialectRadio& Radio() { return dynamic_cast<ferrox::sim::CSimDialectRadio&>(modem.Wire()); }
  std::shared_ptr<corvel::IPropertySet> Read() {
    std::shared_ptr<corvel::IPropertySet> set;
    clock->Idle([&] { set = driver->ReadParameters(); });
    return set;
  }
  void Write(const std::shared_ptr<corvel::IPropertySet>& set) {
    clock->Idle([&] { driver->WriteParameters(set); });
  }
  template <class Work>
  std::uint32_t CancelledAfter(std::uint32_t ms, Work&& work) {
    return ferrox::test::CancelledAfter(clock.clock(), *driver, ms, std::forward<Work>(work));
  }
  // The radio's commands from the nth on, without the identify checks.
  std::vector<std::string> CommandsFrom(std::size_t n) {
    std::vector<std::string> out;
    const auto all = Radio().Commands();
    for (std::size_t i = n; i < all.size(); ++i) {
      if (all[i] != "ATI") out.push_back(all[i]);
    }
    return out;
  }
  std::shared_ptr<Driver> driver;
};

// A driver behind the simulated receiver's internal modem port (1100, its line at 115200): what
// a read leaves as the access of its port settings, and the radio's commands of a write after it.
struct InternalPortRun {
  int rateAccess = -1;
  int flowAccess = -1;
  std::vector<std::string> written;
};
template <class Driver>
InternalPortRun RunBehindInternalPort(std::string_view model) {
  ferrox::sim::ModemSetup setup;
  setup.rate = 115200;
  BehindReceiver rig(L"dev/modem/a", model, setup);
  auto radio = std::make_shared<Driver>();
  radio->Attach(rig.handheld.System(), rig.receiver, Description(nullptr, rig.device));
  rig.clock->Idle([&] { radio->Open(); });
  InternalPortRun run;
  if (radio->GetReceiverPortId() != 1100) return run;
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = radio->ReadParameters(); });
  run.rateAccess = set->GetItemById(L"Baud Rate, baud")->GetAccess();
  run.flowAccess = set->GetItemById(L"Flow Control")->GetAccess();
  auto& peer = dynamic_cast<ferrox::sim::CSimDialectRadio&>(rig.hosted->Wire());
  const std::size_t from = peer.Commands().size();
  rig.clock->Idle([&] { radio->WriteParameters(set); });
  const auto commands = peer.Commands();
  run.written.assign(commands.begin() + static_cast<std::ptrdiff_t>(from), commands.end());
  rig.clock->Idle([&] {
    radio->Close(false);
    radio.reset();
  });
  return run;
}

inline std::wstring TextOf(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  const auto item = set->GetItemById(id);
  return item ? std::wstring(item->GetValueText(pellard::LCID_EN_US)) : L"<missing>";
}

// The option texts of a property, in order.
inline std::vector<std::wstring> OptionTexts(const corvel::IProperty& p) {
  std::vector<std::wstring> texts;
  const corvel::IOptionSet* options = p.GetOptions();
  for (unsigned i = 0; options && i < options->GetCount(); ++i) texts.push_back(options->GetAt(i)->GetText(pellard::LCID_EN_US));
  return texts;
}

// What the editor offers for restricted after the carrier is set to the option with text choice.
inline std::vector<std::wstring> Offered(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* carrier,
                                         const wchar_t* choice, const wchar_t* restricted) {
  auto c = std::dynamic_pointer_cast<corvel::CProperty>(set->GetItemById(carrier));
  auto r = set->GetItemById(restricted);
  if (!c || !r) return {L"<missing>"};
  pellard::Variant trigger;
  const corvel::IOptionSet* options = c->GetOptions();
  for (unsigned i = 0; i < options->GetCount(); ++i) {
    if (options->GetAt(i)->GetText(pellard::LCID_EN_US) == choice) trigger = options->GetAt(i)->GetValue();
  }
  const auto dependency = c->GetDependencySet().GetItemById(restricted);
  std::vector<std::wstring> offered;
  const corvel::IOptionSet* ro = r->GetOptions();
  for (unsigned i = 0; i < ro->GetCount(); ++i) {
    if (!dependency || dependency->IsAllowed(trigger, ro->GetAt(i)->GetValue()))
      offered.push_back(ro->GetAt(i)->GetText(pellard::LCID_EN_US));
  }
  return offered;
}

}  // namespace ferrox::test
