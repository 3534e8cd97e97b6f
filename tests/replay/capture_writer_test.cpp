// Writes the captures the replay test plays: the simulated receiver streams what each script
// says through a real receiver and session (whose listener of that kind switches its messages
// on), and the stream recorder keeps what came less the replies to the session's commands.
// Disabled: the captures are kept as files and made again only on purpose, with
//   test_replay --gtest_also_run_disabled_tests --gtest_filter='CaptureWriter.*'
// after which the dumps are made with FERROX_REGEN_DUMPS=1 and reviewed.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "listener_kinds.h"
#include "replay_rig.h"
#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/frames.h"
#include "simulator/lib/streams/stream_bodies.h"
#include "simulator/lib/streams/stream_messages.h"
#include "support_sim/epoch_models.h"
#include "support_sim/recorded_stream.h"

namespace {

using ferrox::test::Epoch;
using ferrox::test::Sat;
using namespace ferrox::sim;

using ferrox::test::kNoon;

class CaptureRig {
 public:
  CaptureRig() : m_pump(m_rig.m_sim, L"dev/ser/a", m_rig.m_clock->NowMs(), kNoon) {
    RegisterStreamMessages(m_pump);
    m_rig.Open();
    m_session = m_rig.NewSession();
    // First, so it holds every byte; the recorder leaves out the replies.
    m_session->AddListener(m_raw);
  }

  // A listener of the kind, its messages switched on.
  void Attach(const std::shared_ptr<corvel::IListener>& listener) {
    ASSERT_TRUE(m_session->AddListener(listener));
    m_session->UpdateMessageOutput(false);
  }
  // The epochs, one second apart.
  void Send(const std::vector<EpochModel>& epochs) {
    for (const EpochModel& e : epochs) m_pump.Stream().Append(e);
    m_rig.m_clock->Advance(1000 * epochs.size());
    m_pump.Pump(m_rig.m_clock->NowMs());
    ASSERT_EQ(ferrox::test::Exec(*m_session, L"").status, 0);
  }
  void Emit(const std::string& bytes) {
    m_rig.m_sim.EmitRaw(bytes);
    ASSERT_EQ(ferrox::test::Exec(*m_session, L"").status, 0);
  }
  // What the recorder made of the stream so far.
  std::string Recorded() { return ferrox::test::RecordedStream(*m_raw); }

 private:
  ferrox::test::PairRig m_rig;
  CEpochPump m_pump;
  std::shared_ptr<corvel::ISession> m_session;
  std::shared_ptr<corvel::IRawListener> m_raw = corvel::IRawListener::CreateInstance(0xFFFF);
};

std::string Body(std::size_t n, std::uint8_t first) {
  std::string b(n, '\0');
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<char>(first + i);
  return b;
}

struct Script {
  const char* listener;
  const char* capture;
  std::function<void(CaptureRig&)> run;
};

const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      {"status", "classic_epochs",
       [](CaptureRig& rig) {
         SatelliteModel glonass = Sat(40, 10, 300, {{0, 40}, {1, 33}}, false);
         glonass.systemNumber = 7;
         rig.Send({Epoch({Sat(5, 30, 120, {{0, 45}, {1, 38}, {2, 41}}, true), glonass, Sat(71, 60, 2, {{0, 47}}, true)}),
                   Epoch({Sat(5, 31, 122, {{0, 44.5f}, {1, 37.25f}}, true), glonass})});
       }},
      {"status", "compact_rd",
       [](CaptureRig& rig) {
         SatelliteModel glonass = Sat(40, 10, 300, {{2, 35.25f}, {3, 30.5f}}, true);
         glonass.systemNumber = 7;
         glonass.navigationStatus = 9;
         EpochModel sky = MakeSky(40);
         sky.forms = FORM_RD;
         sky.rdParts = 2;
         rig.Send({Epoch({Sat(5, 30, 120, {{0, 45.5f}, {4, 39.0625f}}, false), glonass}, FORM_RD), sky});
       }},
      {"status", "positions",
       [](CaptureRig& rig) {
         EpochModel e = Epoch({Sat(5, 30, 120, {{0, 45}}, true)});
         e.xyz = XyzModel{2'800'000.125, 1'500'000.5, 5'500'000.25, 0.0125f, 3};
         e.geo = GeoModel{0.9703, 0.5103, 212.75, 0.02f, 3};
         e.dop = std::array<float, 3>{0.9f, 1.4f, 1.1f};
         e.rms = std::array<float, 4>{0.01f, 0.02f, 0.03f, 0.04f};
         e.pi = 7;
         EpochModel second = e;
         second.xyz->x += 0.5;
         second.geo->height = -3.5;
         rig.Send({e, second});
       }},
      {"almanac", "mixed_systems",
       [](CaptureRig& rig) {
         rig.Emit(Frame("GA", Body(46, 1)) + "\r\n" + Frame("NA", Body(45, 60)) + "\r\n" +
                  Frame("LA", Body(47, 120)) + "\r\n" + Frame("QA", Body(46, 200)) + "\r\n");
       }},
      {"raw", "frames_and_text",
       [](CaptureRig& rig) {
         // The raw listener asks for nothing; a status listener switches the epochs on.
         rig.Attach(ferrox::test::FindListenerKind("status")->create());
         rig.Send({Epoch({Sat(5, 30, 120, {{0, 45}}, true)})});
         rig.Emit("$GPTXT,plain text between frames\r\n");
         rig.Send({Epoch({Sat(6, 20, 10, {{0, 40}}, false)})});
       }},
      {"basedistance", "vectors",
       [](CaptureRig& rig) {
         EpochModel first;
         first.baseline = std::array<double, 3>{3, 4, 12};
         EpochModel second;
         second.baseline = std::array<double, 3>{1.5, -2.25, 0.125};
         rig.Send({first, second});
       }},
      {"datalink", "links_and_bluetooth",
       [](CaptureRig& rig) {
         std::vector<EpochModel> epochs;
         for (int i = 1; i <= 2; ++i) {
           StreamsModel m;
           m.links = {DataLinkModel{'A', 'R', "0001", i, 100 + i, 0, "99", "D"}};
           m.bluetooth = {BluetoothLinkModel{0, 'a', {1, 2, 3, 4, 5, static_cast<std::uint8_t>(i)}, -50, 90}};
           EpochModel e;
           AddStreams(e, m);
           epochs.push_back(std::move(e));
         }
         rig.Send(epochs);
       }},
  };
  return scripts;
}

TEST(CaptureWriter, DISABLED_WritesEveryCapture) {
  for (const Script& s : Scripts()) {
    SCOPED_TRACE(std::string(s.listener) + "/" + s.capture);
    const ferrox::test::ListenerKind* kind = ferrox::test::FindListenerKind(s.listener);
    ASSERT_NE(kind, nullptr);
    CaptureRig rig;
    rig.Attach(kind->create());
    s.run(rig);
    const std::string capture = rig.Recorded();
    ASSERT_FALSE(capture.empty());
    const auto path = ferrox::test::DataFile(s.listener, s.capture, ".wyn");
    ASSERT_TRUE(ferrox::test::WriteWhole(path, capture)) << path;
    std::printf("wrote %s (%zu bytes)\n", path.string().c_str(), capture.size());
  }
}

}  // namespace
