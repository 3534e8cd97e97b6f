// The simulated receiver's NTRIP server against the recording caster on loopback, byte for byte:
// the upload of each protocol version, the frames of the port's RTCM 3 messages at their periods
// as the port's output changes, and the states and error texts of a refusal or a caster gone.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "pellard/ustring.h"
#include "support_sim/reported_states.h"
#include "simulator/lib/ntrip/ntripserver.h"
#include "simulator/lib/ntrip/rtcm3frame.h"
#include "support/manual_clock.h"
#include "support_sim/ntrip_caster.h"
#include "support_sim/ntrip_client_rig.h"

namespace ferrox::sim {
namespace {

using States = ferrox::test::ReportedStates;

// The port's output, as the test changes it while the server runs.
class Port {
 public:
  // The returned function holds a pointer to this Port, so the Port must outlive the server that
  // calls it. The tests declare the Port before the server, which makes the server go first at the
  // end of the scope. The text is returned as a copy made under the lock, so a Set from the test's
  // thread cannot change it halfway through a read.
  CNtripServer::Output Reader() {
    return [this] {
      std::lock_guard<std::mutex> lock(m_mutex);
      return m_output;
    };
  }
  void Set(std::wstring output) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_output = std::move(output);
  }

 private:
  std::mutex m_mutex;
  std::wstring m_output;
};

ntrip::CLIENT_SETTINGS SimServerSettings(std::uint16_t port) {
  return test::LoopbackSettings(port, "BASE", "base", "upload");
}

// Waits (guarded) until the caster holds at least n frames under BASE; their ids.
std::vector<unsigned> FramesOnceThere(const test::NtripTestCaster& caster, std::size_t n) {
  // The deadline uses the real steady clock, since the tests' manual clock stands still until they
  // advance it. On a timeout the ids found so far are returned, so the caller's comparison fails
  // and shows them instead of hanging. Ids keep their upload order and repeats, which lets the
  // callers check periods.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<unsigned> ids;
  while ((ids = rtcm3::FrameIds(caster.Uploaded("BASE"))).size() < n && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
  return ids;
}

TEST(SimNtripServer, EachProtocolUploadsThePortsFramesUnderTheMountpoint) {
  struct Case {
    const char* protocol;
    std::string request;  // %P: the caster's port
  };
  const Case cases[] = {
      {"ntrip1", "SOURCE upload /BASE\r\nSource-Agent: NTRIP FerroxSimulator/1.0\r\n\r\n"},
      {"http",
       "POST /BASE HTTP/1.1\r\nHost: 127.0.0.1:%P\r\nNtrip-Version: Ntrip/2.0\r\nUser-Agent: NTRIP "
       "FerroxSimulator/1.0\r\nAuthorization: Basic YmFzZTp1cGxvYWQ=\r\nContent-Type: gnss/data\r\n"
       "Transfer-Encoding: chunked\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    // Declared first and so destroyed last: the server must not outlive the clock it takes its
    // periods from.
    test::ManualClockScope clock;
    test::NtripTestCaster caster("");
    caster.AddUpload("BASE", "upload", "YmFzZTp1cGxvYWQ=");
    Port port;
    port.Set(L"{rtcm3/1004={1.00,0.00,0,0x0},nmea/GGA={1.00,0.00,0,0x0},rtcm3/1230={2.00,0.00,0,0x0}}");
    States states;
    CNtripServer server(states.Reporter());
    ntrip::CLIENT_SETTINGS settings = SimServerSettings(caster.Port());
    settings.protocol = c.protocol;
    server.Start(settings, port.Reader());
    ASSERT_TRUE(states.WaitFor("data"));
    EXPECT_EQ(FramesOnceThere(caster, 2), (std::vector<unsigned>{1004, 1230})) << "due at once; no frame for NMEA";
    // A second on: 1004 again, 1230 not before its two seconds; then the port drops 1004.
    clock->Advance(1000);
    EXPECT_EQ(FramesOnceThere(caster, 3), (std::vector<unsigned>{1004, 1230, 1004}));
    // Set before the clock moves on: at two seconds 1004 would be due again beside 1230, so
    // changing the output after the advance could let a third 1004 through.
    port.Set(L"{rtcm3/1230={2.00,0.00,0,0x0}}");
    clock->Advance(1000);
    EXPECT_EQ(FramesOnceThere(caster, 4), (std::vector<unsigned>{1004, 1230, 1004, 1230}));
    std::string request = c.request;
    if (const auto at = request.find("%P"); at != std::string::npos) request.replace(at, 2, std::to_string(caster.Port()));
    EXPECT_EQ(caster.Requests(), std::vector<std::string>{request});
    server.Stop();
    EXPECT_EQ(states.All(), (std::vector<std::string>{"wait", "data", "off"}));
    // Read after Stop, when the count is final: two frames at the start, then 1004 after one
    // second and 1230 after two.
    EXPECT_EQ(server.FramesSent(), 4u);
  }
}

TEST(SimNtripServer, ARefusalOrACasterGonePutsTheServerToSleepWithItsReason) {
  struct Case {
    const char* what;
    const char* protocol;
    std::function<void(ntrip::CLIENT_SETTINGS&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"a wrong password", "ntrip1", [](ntrip::CLIENT_SETTINGS& s) { s.password = "guess"; }, "caster refused the password"},
      {"a wrong password in version 2", "http", [](ntrip::CLIENT_SETTINGS& s) { s.password = "guess"; },
       "caster refused the password"},
      {"an unknown mountpoint", "ntrip1", [](ntrip::CLIENT_SETTINGS& s) { s.mountpoint = "OTHER"; },
       "caster refused the mountpoint"},
      {"no caster", "ntrip1", [](ntrip::CLIENT_SETTINGS& s) { s.casterPort = 1; }, "caster unreachable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ManualClockScope clock;
    test::NtripTestCaster caster("");
    caster.AddUpload("BASE", "upload", "YmFzZTp1cGxvYWQ=");
    Port port;
    port.Set(L"{rtcm3/1004={1.00,0.00,0,0x0}}");
    States states;
    CNtripServer server(states.Reporter());
    ntrip::CLIENT_SETTINGS settings = SimServerSettings(caster.Port());
    settings.protocol = c.protocol;
    // Applied last, so that a case can override whatever the defaults set. The "no caster" case
    // points at port 1 and counts on nothing listening there.
    c.change(settings);
    server.Start(settings, port.Reader());
    ASSERT_TRUE(states.WaitFor("sleep"));
    EXPECT_EQ(states.Error(), c.error);
    // The output has a frame due at once, so an empty upload shows that a refused or unconnected
    // server delivered nothing under BASE.
    EXPECT_TRUE(caster.Uploaded("BASE").empty());
  }
}

TEST(SimNtripServer, ACasterThatGoesAwayIsSeenAtTheNextFrame) {
  test::ManualClockScope clock;
  test::NtripTestCaster caster("");
  caster.AddUpload("BASE", "upload", "YmFzZTp1cGxvYWQ=");
  Port port;
  port.Set(L"{rtcm3/1004={1.00,0.00,0,0x0}}");
  States states;
  CNtripServer server(states.Reporter());
  server.Start(SimServerSettings(caster.Port()), port.Reader());
  ASSERT_TRUE(states.WaitFor("data"));
  // Makes sure the connection has carried a frame before the caster closes it, so the failure
  // below is that of a running upload and not of a first send.
  ASSERT_EQ(FramesOnceThere(caster, 1).size(), 1u);
  caster.Stop();
  // The first send after the close may still go out into the socket; one of the next ones fails.
  for (int i = 0; i < 20 && states.All().back() != "sleep"; ++i) {
    // Each round moves the clock by one period of 1004, which makes one more frame due, then waits
    // until that frame is counted or the server sleeps. Without the wait the 20 rounds could be
    // over before the server had tried a single send.
    const std::size_t before = server.FramesSent();
    clock->Advance(1000);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.FramesSent() == before && states.All().back() != "sleep" && std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
    }
  }
  ASSERT_TRUE(states.WaitFor("sleep"));
  EXPECT_EQ(states.Error(), "caster closed the connection");
}

TEST(SimNtripServer, FramesReadBackAsTheyWereMadeAndDamagedOnesAreSkipped) {
  EXPECT_EQ(rtcm3::Crc24q(""), 0u);
  // The CRC-24Q check value of "123456789".
  EXPECT_EQ(rtcm3::Crc24q("123456789"), 0xCDE703u);
  // Bytes that belong to no frame come first, so the reader has to search for a start. 4095 and 0
  // are the two ends of the 12-bit message number.
  std::string bytes = "xx" + rtcm3::Frame(1004) + rtcm3::Frame(4095) + rtcm3::Frame(0);
  std::string damaged = rtcm3::Frame(1006);
  // An RTCM 3 frame has a 3-byte header, so byte 4 is the second byte of the message and its upper
  // half holds the last 4 bits of the number. Flipping 0x10 turns 1006 (0x3EE) into 1007 (0x3EF):
  // a reader that ignored the CRC would report 1007.
  damaged[4] ^= 0x10;
  // The last piece is cut to 5 bytes, the header and two more, so the reader also meets a frame
  // whose end never comes and must not report 1077.
  EXPECT_EQ(rtcm3::FrameIds(bytes + damaged + rtcm3::Frame(1077).substr(0, 5)), (std::vector<unsigned>{1004, 4095, 0}));
}

}  // namespace
}  // namespace ferrox::sim
