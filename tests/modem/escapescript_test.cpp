// The escape script interpreter against the scriptable simulated modem at the far end of the
// in-memory serial pair. Time comes from a manual clock that a driver moves to the next deadline
// whenever nothing is on its way: the modem idle, no byte unread at either end, nothing changed
// since the last look.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "corvelport/portpair.h"
#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/winconst.h"
#include "sendrel/modem/escapescript.h"
#include "simulator/lib/modems/simmodem.h"
#include "support/manual_clock.h"
#include "support_sim/counting_port.h"

namespace {

using corvel::CEscapeScript;
using corvel::test::PortPair;
using ferrox::test::CountingPort;
using ferrox::sim::CSimModem;
using Rule = CSimModem::Rule;

constexpr unsigned kRate = 9600;
// "At once": well inside every time-out of the cases. A thread woken just as the driver looks may
// let it move on to the next deadline (a write's slack), so this is not a tighter bound.
constexpr std::uint64_t kAtOnceMs = 300;
// The interpreter and the modem, each in its wait.
constexpr std::size_t kSleepers = 2;

// Moves the clock to the next deadline each time the scene is at rest.
class TimeDriver {
 public:
  TimeDriver(pellard::ManualClock& clock, const CountingPort& port, const CSimModem& modem)
      : m_thread([&] {
          int quiet = 0;
          std::uint64_t seen = 0;
          while (!m_stop) {
            const bool rest = modem.IsIdle() && port.Written() == modem.ReadCount() && port.Unread() == 0 &&
                              port.Arrived() == modem.WrittenCount() &&
                              clock.SleeperCount() >= kSleepers && clock.NextDeadline() != pellard::kNeverMs;
            const std::uint64_t next = rest ? clock.NextDeadline() : 0;
            quiet = rest && next == seen ? quiet + 1 : 0;
            seen = next;
            // A few looks in a row, so a thread just woken has left its wait.
            if (quiet >= 200) {
              clock.SetNow(next);
              quiet = 0;
            }
            std::this_thread::yield();
          }
        }) {}
  ~TimeDriver() {
    m_stop = true;
    m_thread.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

struct ScriptCase {
  const char* name;
  std::string script;
  std::vector<CSimModem::Rule> rules;
  CSimModem::Options options;
  bool result;
  std::string sent;          // what the modem received
  std::uint64_t minMs;       // the run took at least this long ...
  std::uint64_t maxMs;       // ... and at most this long (test clock)
};

TEST(EscapeScript, RunsTheSegmentsAsTheRepliesDecide) {
  const std::string twoSegments = "SL+++{OK,ERROR;*,;;1000}SL@G=0{;OK,ERROR;;7000}";
  const ScriptCase cases[] = {
      {"a text only waits t(4) + 500 ms and succeeds", "++++", {}, {}, true, "++++",
       CEscapeScript::CharTime(kRate, 4) + 500, CEscapeScript::CharTime(kRate, 4) + 500 + kAtOnceMs},
      {"silent after the first text: the \"*\" of the second list sends the second segment", twoSegments,
       {Rule{"SL@G=0", "OK"}}, {}, false, "SL+++SL@G=0", 1000, 1000 + 7000 + 100},
      {"\"ERROR\" to the first text succeeds at once", twoSegments, {Rule{"SL+++", "ERROR"}}, {}, true, "SL+++", 0, kAtOnceMs},
      {"a missing \"}\" sends nothing of that segment", "AT{OK;;;100}+++{OK", {Rule{"AT", "OK"}}, {}, true, "AT", 0, kAtOnceMs},
      {"a missing \"}\" in the first segment fails", "+++{OK;;;100", {Rule{"+++", "OK"}}, {}, false, "", 0, 0},
      {"zero bytes in the reply are skipped", "+++{OK;;;1000}", {Rule{"+++", "OK"}}, {.echo = false, .zeroBytes = true},
       true, "+++", 0, kAtOnceMs},
      {"\"OK\" is taken before any line end", "+++{OK;;;1000}", {Rule{"+++", "OK\r\n"}}, {}, true, "+++", 0, kAtOnceMs},
      {"an echoed text is no item: the time-out decides", "+++{OK;;*;600}", {Rule{"+++", "OK"}},
       {.echo = true, .zeroBytes = false}, false, "+++", 600, 600 + kAtOnceMs},
      {"the third list rejects", "+++{OK;;NO;1000}", {Rule{"+++", "NO"}}, {}, false, "+++", 0, kAtOnceMs},
      {"silence fits an empty item beside a comma", "+++{,X;;;600}", {}, {}, true, "+++", 600, 600 + kAtOnceMs},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    ferrox::test::ManualClockScope clock;
    PortPair pair;
    pair.SystemPort()->Open();
    pair.PeerPort()->Open();
    CSimModem modem(pair.PeerPort(), c.rules, c.options);
    pellard::CEvent cancel;
    bool result = false;
    const std::uint64_t start = clock->NowMs();
    {
      CountingPort port(pair.SystemPort());
      TimeDriver driver(clock.clock(), port, modem);
      result = CEscapeScript::Run(port, cancel, kRate, c.script);
    }
    const std::uint64_t took = clock->NowMs() - start;
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(modem.Received(), c.sent);
    EXPECT_GE(took, c.minMs);
    EXPECT_LE(took, c.maxMs);
  }
}

TEST(EscapeScript, ParseCutsListsByPosition) {
  std::vector<CEscapeScript::Segment> segments;
  ASSERT_TRUE(CEscapeScript::Parse("SL+++{OK,ERROR;*,;;1000}SL@G=0{;OK,ERROR;;7000}", segments));
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].text, "SL+++");
  EXPECT_EQ(segments[0].lists[0], (std::vector<std::string>{"OK", "ERROR"}));
  EXPECT_EQ(segments[0].lists[1], (std::vector<std::string>{"*", ""}));
  EXPECT_TRUE(segments[0].lists[2].empty());
  EXPECT_EQ(segments[0].timeoutMs, 1000u);
  EXPECT_TRUE(segments[1].lists[0].empty());
  EXPECT_EQ(segments[1].timeoutMs, 7000u);
  EXPECT_FALSE(CEscapeScript::Parse("AT{OK", segments));
  EXPECT_TRUE(segments.empty());
}

TEST(EscapeScript, CharacterTimesAt9600) {
  EXPECT_EQ(CEscapeScript::CharTime(9600, 2), 4u);
  EXPECT_EQ(CEscapeScript::CharTime(9600, 32), 54u);
  EXPECT_EQ(CEscapeScript::CharTime(9600, 320), 534u);
  EXPECT_EQ(CEscapeScript::CharTime(0, 320), 0u);
}

}  // namespace
