// The simulated Satel radio of the peer table on a pty with a real SL driver on its slave (opened
// at 9600 baud, and by default brought into command mode), on the test clock; and a profile with
// one value changed.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sendrel/satel/satelline3as.h"
#include "corvel/IModemDetector.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "simulator/lib/modems/peertable.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "support_sim/detector_run.h"
#include "support_sim/modem_rig.h"

namespace ferrox::test {

using corvel::SATELLINE_3AS::CSATELLINE_3AS;

// A profile of data/simulator/radios as it stands.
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
inline std::vector<std::wstring> OptionTexts(const corvel::IProperty& item, bool levels = false) {
  std::vector<std::wstring> texts;
  const auto* options = item.GetOptions();
  for (unsigned i = 0; options && i < options->GetCount(); ++i) {
    const auto* o = options->GetAt(i);
    texts.push_back(std::wstring(o->GetText(pellard::LCID_EN_US)) + (levels ? L":" + std::to_wstring(o->GetPL()) : L""));
  }
  return texts;
}
inline std::vector<std::wstring> OptionTexts(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id,
                                             bool levels = false) {
  return OptionTexts(*set->GetItemById(id), levels);
}

// The peer table's model on a pty with the SL driver Driver on its slave.
template <class Driver>
struct SlRadioRig : PeerOnPty<HostedPeer> {
  SlRadioRig(std::string_view model, std::string state, std::vector<ferrox::sim::ModemFault> faults, bool open)
      : PeerOnPty<HostedPeer>(ferrox::test::TestRadio::Info(), model, Setup(std::move(state), faults)) {
    modem.Wire().SetObserver([this](std::string_view bytes) {
      std::lock_guard<std::mutex> lock(m_timedMutex);
      for (const char c : bytes) m_timed.push_back({pellard::NowMs(), c, true});
    });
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
  ~SlRadioRig() {
    clock->Idle([&] {
      if (satel->GetState() != corvel::IModem::STATE_CLOSED) satel->Close(false);
      satel.reset();
    });
    modem.Wire().SetObserver({});
  }
  // What the radio understood, byte by byte with the test clock's time, grouped by moment.
  std::vector<Burst> Timed() {
    std::lock_guard<std::mutex> lock(m_timedMutex);
    return Bursts(m_timed);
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
  // The SL queries the radio got since the byte at from, in order ("SL!F?3").
  std::vector<std::string> Queries(std::size_t from = 0) {
    const std::string got = modem.Wire().Received().substr(from);
    std::vector<std::string> queries;
    for (std::size_t at = got.find("SL"); at != std::string::npos;) {
      const std::size_t next = got.find("SL", at + 2);
      std::string command = got.substr(at, next == std::string::npos ? std::string::npos : next - at);
      command = command.substr(0, command.find_first_of("\r\n\33\t"));
      if (command.find('?') != std::string::npos) queries.push_back(command);
      at = next;
    }
    return queries;
  }
  std::shared_ptr<Driver> satel;

 private:
  std::mutex m_timedMutex;
  std::vector<ferrox::sim::CSimModem::LogEntry> m_timed;
};

// The UID the detector's run found; empty when it found nothing.
template <class Idle>
std::wstring DetectedUid(const std::shared_ptr<corvel::IModemDetector>& detector, Idle&& idle) {
  RunDetector(detector, pellard::INFINITE, std::forward<Idle>(idle));
  try {
    const auto info = detector->GetResults()->GetDeviceInfo();
    pellard::Variant uid;
    return info && info->GetValueById(L"UID", &uid) ? std::wstring(uid.bstrVal()) : std::wstring();
  } catch (const pellard::CCommException&) {
    return {};  // "The modem cannot be detected."
  }
}

// The SL model behind the simulated receiver's port (the receiver the model its drivers accept,
// receiverModel): found there, read (the parameter id holding the text shown), its rate moved to
// 19200, which the receiver port follows and the radio saves; after Close the handheld's port is
// as before.
template <class Driver>
void FoundReadAndRateFollowedBehindReceiver(const wchar_t* port, std::string_view model, const wchar_t* receiverModel,
                                            const wchar_t* uid, const wchar_t* id, const wchar_t* shown) {
  BehindReceiver rig(port, model);
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), receiverModel);
  const std::wstring dev = std::wstring(L"/par/") + port;
  const std::wstring echoBefore = rig.Value(L"/par/dev/ser/b/echo");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, port, 0, nullptr);
  EXPECT_EQ(DetectedUid(detector, [&](const std::function<void()>& f) { rig.clock->Idle(f); }), uid);

  auto radio = std::make_shared<Driver>();
  radio->Attach(rig.handheld.System(), rig.receiver, Description(nullptr, rig.device));
  rig.clock->Idle([&] { radio->Open(); });
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = radio->ReadParameters(); });
  ASSERT_TRUE(set->GetItemById(id));
  EXPECT_EQ(std::wstring(set->GetItemById(id)->GetValueString(pellard::LCID_EN_US)), shown);
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(19200), pellard::LCID_EN_US));
  rig.clock->Idle([&] { radio->WriteParameters(set); });
  EXPECT_EQ(rig.Value((dev + L"/rate").c_str()), L"19200");
  auto& peer = dynamic_cast<ferrox::sim::CSimSatelRadio&>(rig.hosted->Wire());
  EXPECT_EQ(peer.SavedValues().at("SL%B"), "19200,8,N,1");
  rig.clock->Idle([&] {
    radio->Close(false);
    radio.reset();
  });
  EXPECT_EQ(rig.Value(L"/par/dev/ser/b/echo"), echoBefore);
}

struct SatelRig : SlRadioRig<CSATELLINE_3AS> {
  explicit SatelRig(std::string state = {}, std::vector<ferrox::sim::ModemFault> faults = {}, bool open = true)
      : SlRadioRig<CSATELLINE_3AS>("SATELLINE-3AS", std::move(state), std::move(faults), open) {}
};

}  // namespace ferrox::test
