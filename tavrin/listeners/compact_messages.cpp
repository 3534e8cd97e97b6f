#include "tavrin/listeners/compact_messages.h"

#include <algorithm>

#include "tavrin/listeners/status_bodies.h"

namespace corvel::compact {

namespace {

using bodies::U16;
using bodies::U32;
using Slot = IStatusListener::SatelliteInfo::ESlot;

constexpr std::size_t kRSHeaderSize = 2;
constexpr std::size_t kRSRecordSize = 15;

// Reads `count` records of `size` bytes at `pos`, zero-extended to the kept width.
void TakeRecords(const std::uint8_t* body, std::size_t& pos, std::size_t count, std::size_t size,
                 std::vector<Record>& out) {
  out.resize(count);
  for (Record& r : out) {
    r.fill(0);
    std::copy_n(body + pos, size, r.begin());
    pos += size;
  }
}

// One satellite block: the 6-byte header, then (header byte 5 & countMask) + 1 records.
bool TakeSatellite(const std::uint8_t* body, std::size_t length, std::size_t& pos, std::uint8_t countMask,
                   std::size_t recordSize, COMPACT_SATELLITE& sat) {
  if (length - pos < kSatelliteHeaderSize) return false;
  std::copy_n(body + pos, kSatelliteHeaderSize, sat.header.begin());
  pos += kSatelliteHeaderSize;
  const std::size_t count = std::size_t{static_cast<std::uint8_t>(sat.header[5] & countMask)} + 1;
  if ((length - pos) / recordSize < count) return false;
  TakeRecords(body, pos, count, recordSize, sat.records);
  return true;
}

void ApplyRd(const COMPACT_EPOCH& epoch, IStatusListener::SatelliteGroup& group) {
  for (const COMPACT_SATELLITE& block : epoch.blocks) {
    const std::uint8_t n = block.Number();
    IStatusListener::SatelliteInfo& sat = group[n];
    sat.number = n;
    const unsigned constellation = static_cast<unsigned>(bodies::ConstellationOf(n));
    bool first = true;
    for (const Record& rec : block.records) {
      const std::uint16_t r0 = U16(rec.data());
      const std::uint32_t r2 = U32(rec.data() + 2);
      const std::uint16_t r6 = U16(rec.data() + 6);
      if (first) {
        sat.navigationStatus = static_cast<std::uint8_t>(r0 & 0x3F);
        sat.systemNumber = static_cast<std::uint8_t>((r0 >> 10) & 0x3F);
        sat.trackingTime =
            (r6 & 0x400) ? static_cast<std::uint16_t>((r6 & 0x3FF) / 10) : std::uint16_t{0xFFFF};
        first = false;
      }
      const int slot = bodies::SignalSlotFromChannel(constellation, static_cast<int>((r2 >> 7) & 0x1F));
      if (slot == 255) continue;
      sat.snr[static_cast<Slot>(slot)] =
          static_cast<float>(r2 & 0x3F) + static_cast<float>(r6 >> 12) * 0.0625f;
    }
  }
}

void ApplyRL(const std::vector<COMPACT_SATELLITE>& blocks, IStatusListener::SatelliteGroup& group) {
  for (const COMPACT_SATELLITE& block : blocks) {
    const std::uint8_t n = block.Number();
    IStatusListener::SatelliteInfo& sat = group[n];
    sat.number = n;
    bool first = true;
    for (const Record& rec : block.records) {
      const std::uint16_t r0 = U16(rec.data());
      const std::uint32_t r2 = U32(rec.data() + 2);
      const std::uint16_t r8 = U16(rec.data() + 8);
      if (first) {
        sat.navigationStatus = static_cast<std::uint8_t>(r0 & 0x3F);
        sat.systemNumber = static_cast<std::uint8_t>((r0 >> 11) & 0x1F);
        sat.trackingTime =
            (r2 & 0x40) ? static_cast<std::uint16_t>((r8 & 0x3FF) / 10) : std::uint16_t{0xFFFF};
        first = false;
      }
      const auto slot = static_cast<Slot>((r2 >> 9) & 0x7);
      sat.snr[slot] = static_cast<float>(static_cast<double>(r2 & 0x3F) + (r8 >> 12) * 0.1);
    }
  }
}

bool SameDay(std::uint32_t a, std::uint32_t b) {
  return a % bodies::kDayMs == b % bodies::kDayMs;
}

}  // namespace

std::uint32_t COMPACT_EPOCH::TimeOfDay() const {
  return U32(header.data() + 4);
}
std::uint32_t COMPACT_GROUP_EPOCH::TimeOfDay() const {
  return U32(header.data() + 4);
}

std::size_t RecordSize(unsigned kind) {
  return kind == 0 ? 14 : kind == 1 ? 10 : 6;
}
unsigned SizeCheck(unsigned kind) {
  return kind < 2 ? 4 : 0;
}

bool DecodeRd(const std::uint8_t* body, std::size_t length, COMPACT_EPOCH& out) {
  if (!body || length < kRdHeaderSize) return false;
  COMPACT_EPOCH e;
  std::copy_n(body, kRdHeaderSize, e.header.begin());
  e.id = U16(body);
  const std::uint32_t format = U32(body + 8);
  const std::size_t wordCount = (U32(body + 12) >> 26) & 0x7;
  std::size_t pos = kRdHeaderSize;
  if ((length - pos) / 2 < wordCount) return false;
  e.words.resize(wordCount);
  for (std::uint16_t& w : e.words) {
    w = U16(body + pos);
    pos += 2;
  }
  const unsigned kind = (format >> 27) & 0x7;
  if (((format >> 13) & 0x1F) != SizeCheck(kind)) return false;
  const unsigned blockCount = (format >> 21) & 0x3F;
  const std::size_t recordSize = RecordSize(kind);
  e.blocks.resize(blockCount);
  for (COMPACT_SATELLITE& sat : e.blocks) {
    if ((format >> 18) & 0x7) return false;
    if (!TakeSatellite(body, length, pos, 0x0F, recordSize, sat)) return false;
  }
  if (pos != length) return false;
  out = std::move(e);
  return true;
}

bool DecodeRL(const std::uint8_t* body, std::size_t length, COMPACT_GROUP_EPOCH& out) {
  if (!body || length < kRLHeaderSize) return false;
  COMPACT_GROUP_EPOCH e;
  std::copy_n(body, kRLHeaderSize, e.header.begin());
  e.id = U16(body);
  std::size_t pos = kRLHeaderSize;
  e.groups.resize(std::size_t{static_cast<std::uint8_t>(body[10] & 0x7)} + 1);
  for (std::vector<COMPACT_SATELLITE>& group : e.groups) {
    if (length - pos < 2) return false;
    const std::uint16_t word = U16(body + pos);
    pos += 2;
    const unsigned kind = (word >> 13) & 0x7;
    if ((word & 0x1F) != SizeCheck(kind) || ((word >> 5) & 0x7) != 0) return false;
    group.resize((word >> 8) & 0x1F);
    for (COMPACT_SATELLITE& sat : group)
      if (!TakeSatellite(body, length, pos, 0xFF, RecordSize(kind), sat)) return false;
  }
  if (pos != length) return false;
  out = std::move(e);
  return true;
}

bool DecodeRS(const std::uint8_t* body, std::size_t length, SignalMap& signals) {
  if (!body || length < kRSHeaderSize) return false;
  const std::uint16_t head = U16(body);
  const unsigned blockCount = (head & 0xFF) + ((head >> 8) & 0x1F);
  const unsigned kind = (head >> 13) & 0x3;
  const std::size_t recordSize = kind == 0 ? 15 : kind == 1 ? 11 : 7;
  std::size_t pos = kRSHeaderSize;
  for (unsigned b = 0; b < blockCount; ++b) {
    if (length - pos < 2) return false;
    const std::uint16_t h = U16(body + pos);
    const std::size_t count = std::size_t{static_cast<std::uint8_t>(h >> 8)} + 1;
    if ((length - pos - 2) / recordSize < count) return false;
    pos += 2;
    SlotValues& values = signals[static_cast<std::uint8_t>(h & 0xFF)];
    for (std::size_t r = 0; r < count; ++r, pos += recordSize) {
      std::array<std::uint8_t, kRSRecordSize> rec{};
      std::copy_n(body + pos, recordSize, rec.begin());
      // 255 means "no slot" in a record and is never kept.
      if (rec[0] == 255) continue;
      values[static_cast<Slot>(rec[0])] = static_cast<float>((rec[3] & 0x3F) + (rec[10] >> 4) * 0.1);
    }
  }
  return true;
}

bool DecodeXS(const std::uint8_t* body, std::size_t length, IStatusListener::Constellations& table) {
  // Mask bit to constellation code.
  static constexpr std::int32_t kCodes[] = {1, 2, 5, 3, 4, 7, 8};
  if (!body || length == 0) return false;
  const std::size_t start = std::size_t{body[0]} + 1;
  if (body[0] < 4 || length < start) return false;
  const std::uint8_t mask = body[2];
  const std::size_t entrySize = body[3];
  IStatusListener::Constellations fresh;
  std::size_t pos = start;
  bool any = false;
  for (unsigned bit = 0; bit < std::size(kCodes); ++bit) {
    if (!(mask & (1u << bit))) continue;
    any = true;
    if (entrySize < 3 || length - pos < entrySize) return false;
    std::copy_n(body + pos, 3, fresh[kCodes[bit]].begin());
    pos += entrySize;
  }
  if (pos != length) return false;
  if (!any) fresh[9] = {0, 0, 0};
  table = std::move(fresh);
  return true;
}

void AddEpoch(std::deque<COMPACT_EPOCH>& queue, COMPACT_EPOCH&& part) {
  if (queue.empty() || queue.back().id != part.id) {
    queue.push_back(std::move(part));
    return;
  }
  COMPACT_EPOCH& epoch = queue.back();
  for (COMPACT_SATELLITE& s : part.blocks) epoch.blocks.push_back(std::move(s));
  epoch.header[3] = static_cast<std::uint8_t>((epoch.header[3] & 0x7F) | (part.header[3] & 0x80));
}

void AddEpoch(std::deque<COMPACT_GROUP_EPOCH>& queue, COMPACT_GROUP_EPOCH&& part) {
  if (queue.empty() || queue.back().id != part.id) {
    queue.push_back(std::move(part));
    return;
  }
  COMPACT_GROUP_EPOCH& epoch = queue.back();
  for (std::size_t g = 0; g < part.groups.size(); ++g) {
    if (g < epoch.groups.size()) {
      for (COMPACT_SATELLITE& s : part.groups[g]) epoch.groups[g].push_back(std::move(s));
    } else {
      epoch.groups.push_back(std::move(part.groups[g]));
    }
  }
}

void UseEpoch(std::deque<COMPACT_EPOCH>& queue, std::uint32_t timeOfDay,
              std::map<std::int32_t, IStatusListener::SatelliteGroup>& satellites) {
  while (!queue.empty() && !SameDay(queue.front().TimeOfDay(), timeOfDay)) queue.pop_front();
  if (queue.empty()) return;
  // An epoch without satellites adds no group.
  if (!queue.front().blocks.empty()) ApplyRd(queue.front(), satellites[0]);
  queue.pop_front();
}

void UseEpoch(std::deque<COMPACT_GROUP_EPOCH>& queue, std::uint32_t timeOfDay,
              std::map<std::int32_t, IStatusListener::SatelliteGroup>& satellites) {
  while (!queue.empty() && !SameDay(queue.front().TimeOfDay(), timeOfDay)) queue.pop_front();
  if (queue.empty()) return;
  const COMPACT_GROUP_EPOCH& epoch = queue.front();
  for (std::size_t g = 0; g < epoch.groups.size(); ++g)
    if (!epoch.groups[g].empty()) ApplyRL(epoch.groups[g], satellites[static_cast<std::int32_t>(g + 1)]);
  queue.pop_front();
}

}  // namespace corvel::compact
