// The listeners' body decoders against any bytes: none raises, each is deterministic, and what
// it yields is bounded by what the body carries. An almanac record keeps its body byte for byte
// and exists exactly for the length its message has.
//
// Input: a selector byte, then the body.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/basedistance_bodies.h"
#include "tavrin/listeners/btdiscovery_bodies.h"
#include "tavrin/listeners/cpuload_bodies.h"
#include "tavrin/listeners/datalink_bodies.h"
#include "tavrin/listeners/ppp_bodies.h"

namespace {

using Decoder = void (*)(const std::uint8_t* body, std::size_t length);

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// An empty body arrives as null with length 0, which still makes a valid empty view.
pellard::ustring Text(const std::uint8_t* body, std::size_t length) {
  return pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(body), length));
}

void Almanacs(const std::uint8_t* body, std::size_t length) {
  for (const auto& m : corvel::zqv::AlmanacMessages()) {
    const auto record = corvel::zqv::MakeAlmanac(m.id, body, length);
    // The same body is offered to each almanac message, so one whose length differs must give no
    // record. The length > 0 term keeps an empty body from making one, whatever length the table
    // holds.
    Check(static_cast<bool>(record) == (length == m.length && length > 0));
    if (!record) continue;
    const auto bytes = record->Bytes();
    Check(std::vector<std::uint8_t>(bytes.begin(), bytes.end()) == std::vector<std::uint8_t>(body, body + length));
  }
}

void Baseline(const std::uint8_t* body, std::size_t length) {
  using corvel::bodies::BaselineLength;
  // The shift binds before the or, so the first letter lands in the low byte: 'B' is 0x42 and 'L'
  // is 0x4C, giving 0x4C42.
  constexpr std::uint16_t kBL = 'B' | 'L' << 8, kAB = 'A' | 'B' << 8;
  const auto bl = BaselineLength(kBL, body, length);
  // Checked one way only: a body of the right length may still yield no baseline.
  Check(!bl || length == corvel::bodies::kBLLength);
  const auto ab = BaselineLength(kAB, body, length), again = BaselineLength(kAB, body, length);
  // Compared as bits: a NaN length must come out the same NaN.
  Check(ab.has_value() == again.has_value() && (!ab || std::memcmp(&*ab, &*again, sizeof(double)) == 0));
}

void Discovery(const std::uint8_t* body, std::size_t length) {
  const auto bd = corvel::bodies::ParseBD(body, length);
  if (!bd) return;
  // The address must fit in 48 bits; the shift is evaluated before the comparison.
  Check(bd->address >> 48 == 0 && bd->name.size() <= length);
  const auto again = corvel::bodies::ParseBD(body, length);
  Check(again && again->address == bd->address && again->name == bd->name && again->rssi == bd->rssi);
}

void CpuLoad(const std::uint8_t* body, std::size_t length) {
  const pellard::ustring text = Text(body, length);
  const auto load = corvel::bodies::ParseCL(text);
  // The bound counts decoded characters, not body bytes: 5 characters allow at most 3 entries, and
  // an empty text at most 1.
  Check(load.size() <= text.size() / 2 + 1 && load == corvel::bodies::ParseCL(text));
}

void DataLink(const std::uint8_t* body, std::size_t length) {
  const pellard::ustring text = Text(body, length);
  auto links = corvel::bodies::ParseDL(text);
  Check(links.size() <= text.size() && links == corvel::bodies::ParseDL(text));
  std::vector<corvel::bodies::BsRecord> records;
  corvel::bodies::AppendBs(body, length, records);
  // The first byte must state the record length, or no record is expected. The division drops a
  // cut-off tail: that byte plus two and a half records gives 2.
  const std::size_t whole = length > 0 && body[0] == corvel::bodies::kBsRecordLength
                                ? (length - 1) / corvel::bodies::kBsRecordLength
                                : 0;
  Check(records.size() == whole);
  const std::size_t before = links.size();
  corvel::bodies::MergeBs(records, links);
  // However many records were read, merging may add no more than three links.
  Check(links.size() <= before + 3);
}

void Ppp(const std::uint8_t* body, std::size_t length) {
  std::vector<corvel::IPPPAndLBandListener::SERVICE_STATUS> s1, s1again;
  corvel::bodies::AppendS1(body, length, s1);
  corvel::bodies::AppendS1(body, length, s1again);
  // Both the count in the first byte and the body's size are limits: 7 bytes starting with 200
  // allow at most 3 entries. Testing length first avoids reading through null.
  Check(s1 == s1again && s1.size() <= (length ? body[0] : 0u) && s1.size() <= length / 2);
  std::vector<corvel::IPPPAndLBandListener::SUBSCRIPTION> s2, s2again;
  corvel::bodies::AppendS2(body, length, s2);
  corvel::bodies::AppendS2(body, length, s2again);
  Check(s2 == s2again && s2.size() <= (length ? body[0] : 0u) && s2.size() <= length / 10);
}

// The order decides which decoder a selector byte reaches, so reordering changes what saved inputs
// exercise. With six entries, selector 8 runs Discovery.
constexpr Decoder kDecoders[] = {Almanacs, Baseline, Discovery, CpuLoad, DataLink, Ppp};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a selector byte, size - 1 would wrap around.
  if (size == 0) return 0;
  const std::size_t length = size - 1;
  // A copy of exactly the body's size, so any read past it is caught.
  const std::vector<std::uint8_t> body(data + 1, data + size);
  kDecoders[data[0] % std::size(kDecoders)](length ? body.data() : nullptr, length);
  return 0;
}
