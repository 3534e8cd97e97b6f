// The receiver detector against any replies: whatever the device end answers to each probe, the
// detection ends, and its result is a description or the library's own error.
//
// Input: the replies, each a length byte and that many bytes, handed out one per write the
// detector makes, on an in-memory link whose device end answers on the writer's own thread; the
// rates tried follow from the whole input (below). Time is virtual and jumps to the next deadline
// when nothing else can happen.
//
// The link and its device end are made once and serve every input: a detection puts the port
// back as it found it, and each input empties both ends and the record of what was sent. The
// detector is made per input, so that what an input allocates is freed by its end (the fuzzer
// runs an input again, and looks for leaks, whenever it is not), and the next input begins once
// the detection's threads are gone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvel/IReceiverDetector.h"
#include "jump_clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "scripted_link.h"

namespace {

// Which rates an input tries: most test only the rate the port has, where every reply is read; one
// in 32 also sweeps the rates down to 115200 and one in 32 every rate, which takes twenty link
// tests. A sweep runs the same link test again at each rate, so its counts of the same code are new
// features and the fuzzer keeps sweeps for that alone: chosen by a byte, they filled half of the
// corpus and took about half of the run's time. Chosen by a hash of the whole input, its mutations
// sweep only as often as chance gives, whatever the corpus holds.
__attribute__((no_sanitize("coverage"))) unsigned LowestRate(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  switch ((hash ^ (hash >> 16)) & 31) {
    case 0:
      return 0;
    case 1:
      return 115200;
    default:
      return ~0u;  // above every rate: only the port's own
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned lowestRate = LowestRate(data, size);
  static const auto clock = std::make_shared<ferrox::fuzz::JumpClock>();
  static const pellard::ScopedClock scope(clock);
  // Never destroyed: its ports outlive the last input's threads.
  static ferrox::fuzz::ScriptedLink* const link = new ferrox::fuzz::ScriptedLink;
  link->Start(data, size);
  {
    auto detector = corvel::IReceiverDetector::CreateInstance(link->system);
    auto done = corvel::INoticeOverlapped::CreateInstance();
    detector->Subscribe(done, corvel::IReceiverDetector::EVENT_DONE);
    detector->Start(false, false, lowestRate);
    if (pellard::WaitFor(*done, pellard::INFINITE) != pellard::WAIT_OBJECT_0) __builtin_trap();
    detector->Stop();
    try {
      if (!detector->GetResult()) __builtin_trap();
    } catch (const pellard::CStdException&) {
    }
  }
  link->Stop();
  clock->AwaitThreadsGone();
  return 0;
}
