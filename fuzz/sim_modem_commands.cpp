// The simulated modems' command parsers against anything a host may send: every model of the
// peer table, started on its profile, takes the bytes, answers or stays silent, and stops when
// told, whatever came; what it sends the host is taken off the line as it comes.
//
// Input: a model byte (an index into the peer table), then pieces, each a pause byte (20 ms
// steps, so the escape sequences' guard times can be kept), a length byte and that many bytes,
// written by the host after the pause. Time is virtual and jumps to the next deadline when
// nothing else can happen, so pauses, guard times and the devices' own timers pass at once.
//
// The link serves every input; the modem is made per input, so that what an input allocates is
// freed by its end, and the next input begins once the modem's thread is gone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "corvelport/portpair.h"
#include "jump_clock.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "scripted_link.h"
#include "simulator/lib/modems/peertable.h"

namespace {

constexpr std::uint32_t kPauseStepMs = 20;
// After the last piece: long enough for a device's own actions (a restart, a timed answer).
constexpr std::uint32_t kSettleMs = 5000;

struct HostLink {
  HostLink() {
    host->Open();
    modem->Open();
    host->Subscribe(drain, corvel::IPort::EVENT_DATA);
  }
  void Clear() {
    constexpr std::uint32_t kBothBuffers = 12;
    host->Purge(kBothBuffers);
    modem->Purge(kBothBuffers);
    pair.ClearRecording();
  }
  corvel::test::PortPair pair{{.synchronous = true, .rxCapacity = 16u << 10, .txCapacity = 4u << 10}};
  std::shared_ptr<corvel::IPort> host = pair.SystemPort();
  std::shared_ptr<corvel::IPort> modem = pair.PeerPort();
  // Given no script, the device end only takes the modem's answers off the line.
  std::shared_ptr<ferrox::fuzz::ScriptedDevice> drain = std::make_shared<ferrox::fuzz::ScriptedDevice>(*host);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const auto clock = std::make_shared<ferrox::fuzz::JumpClock>();
  static const pellard::ScopedClock scope(clock);
  static HostLink* const link = new HostLink;  // never destroyed: its ports outlive the last input's threads
  const auto rows = ferrox::sim::PeerTable();
  const ferrox::sim::PeerRow& row = rows[data[0] % rows.size()];
  link->Clear();
  {
    ferrox::sim::ModemSetup setup;
    setup.port = link->modem;
    std::string error;
    const std::unique_ptr<ferrox::sim::CHostedModem> device = ferrox::sim::StartModem(row, setup, error);
    if (!device) __builtin_trap();  // every row starts on its own profile
    for (std::size_t at = 1; at + 1 < size;) {
      const std::uint32_t pauseMs = data[at++] * kPauseStepMs;
      std::size_t length = data[at++];
      if (length > size - at) length = size - at;
      pellard::Sleep(pauseMs);
      try {
        for (std::size_t sent = 0; sent < length;) {
          const unsigned n = link->host->Write(data + at + sent, static_cast<unsigned>(length - sent));
          if (n == 0) break;  // the line is full: the rest is lost, as on a real one
          sent += n;
        }
      } catch (const pellard::CStdException&) {
      }
      at += length;
    }
    pellard::Sleep(kSettleMs);
  }
  clock->AwaitThreadsGone();
  return 0;
}
