// Feeds arbitrary bytes to the WYN dispatcher in datagrams whose sizes, and the time passing
// between them, come from the input; checks that detection and extraction stay within their
// contracts, that no header which can never complete is waited for, and that the stream never
// holds more than the frame still arriving.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pellard/clock.h"
#include "tavrin/wyn/dispatcher.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto clock = std::make_shared<pellard::ManualClock>(0);
  static const pellard::ScopedClock scoped(clock);
  if (size < 2) return 0;
  const unsigned ttl = (data[0] % 4) * 5000;  // 0, 5000, 10000, 15000
  const unsigned limit = (data[1] & 1) ? 0 : 4200;
  data += 2;
  size -= 2;

  corvel::CZQVMessageDispatcher d(limit, ttl);
  std::size_t fed = 0;
  std::uint16_t id = 0;
  std::vector<std::uint8_t> payload;
  std::size_t i = 0;
  while (i < size) {
    // One control byte: datagram size (1-64, or a large one) and time to pass.
    const std::uint8_t c = data[i++];
    const std::size_t n = std::min<std::size_t>((c & 0x3F) + 1 + ((c & 0x40) ? 1000 : 0), size - i);
    if (c & 0x80) clock->Advance((c & 0x3F) * 200);
    const unsigned before = d.Size();
    const bool taken = d.Feed(std::span<const std::uint8_t>(data + i, n), (c & 1) != 0);
    Check(taken || limit != 0);
    if (taken) fed += n;
    Check(d.Size() <= before + n);
    i += n;

    for (unsigned off = 0; off < d.Size() && off < 8; ++off) {
      const unsigned r = d.DetectMessage(off, id, payload);
      // A header that can never complete is no frame: "need more" for it would hold it, and every
      // byte behind it, until it went stale.
      Check(r != corvel::CMessageDispatcher::kNeedMore || !d.CanNeverComplete(off));
      if (r == corvel::CMessageDispatcher::kNoFrame || r == corvel::CMessageDispatcher::kNeedMore) {
        Check(payload.empty());
      } else {
        Check(r >= 5 && r <= 5 + 0xFFF && off + r <= d.Size() && payload.size() + 5 <= r);
      }
    }
    while (d.ExtractMessage(id, payload)) {
      Check(payload.size() <= 0xFFF);
      Check(corvel::CZqvMessageRegistry::Instance().Find(id) != nullptr);
    }
    Check(payload.empty() && id == 0);
    // What stays is at most one frame still arriving or the few bytes that could begin a header,
    // whatever arrived before it and however young it is.
    Check(d.Size() < 5 + 0xFFF);
  }
  Check(d.Size() <= fed);
  return 0;
}
