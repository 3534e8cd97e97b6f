// The receiver's compact, bit-packed satellite messages: rd and rD (one satellite table per epoch,
// possibly in several parts), rL (several groups of satellites per epoch), rS (signal-to-noise per
// satellite and slot) and XS (a per-constellation table); how their decoded epochs are joined and
// queued, and how a queued epoch fills the satellites of a status record.
//
// Decoders check every length and bit field before they keep anything (rS excepted: its values
// are written as they are read) and answer false for a body that does not fit; none throws.
//
// Thread safety: values and pure functions; the status listener calls them under its own lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "corvel/IStatusListener.h"

namespace corvel::compact {

using SlotValues = std::map<IStatusListener::SatelliteInfo::ESlot, float>;
// rS values: satellite number to its signal slots.
using SignalMap = std::map<std::uint8_t, SlotValues>;

inline constexpr std::size_t kRecordSize = 14;  // records are kept at the widest wire form
inline constexpr std::size_t kSatelliteHeaderSize = 6;
inline constexpr std::size_t kRdHeaderSize = 16;
inline constexpr std::size_t kRLHeaderSize = 11;

using Record = std::array<std::uint8_t, kRecordSize>;

struct COMPACT_SATELLITE {
  std::array<std::uint8_t, kSatelliteHeaderSize> header{};  // byte 4: satellite number
  std::vector<Record> records;                              // zero-extended to 14 bytes

  std::uint8_t Number() const { return header[4]; }
};

// One rd or rD epoch.
struct COMPACT_EPOCH {
  std::uint16_t id = 0;  // instance id: parts with the same id join
  std::array<std::uint8_t, kRdHeaderSize> header{};
  std::vector<std::uint16_t> words;
  std::vector<COMPACT_SATELLITE> blocks;

  std::uint32_t TimeOfDay() const;
};

// One rL epoch.
struct COMPACT_GROUP_EPOCH {
  std::uint16_t id = 0;
  std::array<std::uint8_t, kRLHeaderSize> header{};  // bytes 0-10 as received
  std::vector<std::vector<COMPACT_SATELLITE>> groups;

  std::uint32_t TimeOfDay() const;
};

// Record size of a record kind of rd, rD and rL (14, 10 or 6 bytes), and the size check value the
// header must carry for it.
std::size_t RecordSize(unsigned kind);
unsigned SizeCheck(unsigned kind);

bool DecodeRd(const std::uint8_t* body, std::size_t length, COMPACT_EPOCH& out);
bool DecodeRL(const std::uint8_t* body, std::size_t length, COMPACT_GROUP_EPOCH& out);
// Writes into `signals` in place (a later value replaces an earlier one); stops at the first
// block that does not fit, keeping what it wrote before.
bool DecodeRS(const std::uint8_t* body, std::size_t length, SignalMap& signals);
// Replaces `table` only on success.
bool DecodeXS(const std::uint8_t* body, std::size_t length, IStatusListener::Constellations& table);

// A part with the newest epoch's instance id joins that epoch, else it is queued as a new epoch.
void AddEpoch(std::deque<COMPACT_EPOCH>& queue, COMPACT_EPOCH&& part);
void AddEpoch(std::deque<COMPACT_GROUP_EPOCH>& queue, COMPACT_GROUP_EPOCH&& part);

// Drops queued epochs of another time of day (compared within the day) from the front, then
// fills the satellites from the epoch at the front, if any, and removes it. rd and rD fill group
// 0; rL group g fills group g + 1.
void UseEpoch(std::deque<COMPACT_EPOCH>& queue, std::uint32_t timeOfDay,
              std::map<std::int32_t, IStatusListener::SatelliteGroup>& satellites);
void UseEpoch(std::deque<COMPACT_GROUP_EPOCH>& queue, std::uint32_t timeOfDay,
              std::map<std::int32_t, IStatusListener::SatelliteGroup>& satellites);

}  // namespace corvel::compact
