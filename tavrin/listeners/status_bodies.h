// Decoders of the fixed-layout WYN bodies behind the status record: epoch times, date, position
// solutions, dilution of precision, accuracy figures, satellite masks, heading, and the XX and RK
// texts; plus the receiver's signal-channel-to-slot table and the splitting of a time of day.
//
// Bodies are little-endian and exclude id, length field and checksum. A decoder answers an empty
// optional (or false) for a body that does not fit its layout; none of them throws for bad data.
//
// Thread safety: pure functions and constants.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "corvel/IStatusListener.h"
#include "pellard/systime.h"

namespace corvel::bodies {

constexpr std::uint16_t Id(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                    (static_cast<unsigned char>(second) << 8));
}

// The epoch markers: RT arrives as ~~, ET as ::, the epoch end as ||.
inline constexpr std::uint16_t kRT = Id('~', '~');
inline constexpr std::uint16_t kET = Id(':', ':');
inline constexpr std::uint16_t kEE = Id('|', '|');
inline constexpr std::uint16_t kRD = Id('R', 'D');
inline constexpr std::uint16_t kPO = Id('P', 'O');
inline constexpr std::uint16_t kPV = Id('P', 'V');
inline constexpr std::uint16_t kPG = Id('P', 'G');
inline constexpr std::uint16_t kDP = Id('D', 'P');
inline constexpr std::uint16_t kSG = Id('S', 'G');
inline constexpr std::uint16_t kPI = Id('P', 'I');
inline constexpr std::uint16_t kTT = Id('T', 'T');
inline constexpr std::uint16_t kOO = Id('O', 'O');
inline constexpr std::uint16_t kTO = Id('T', 'O');
inline constexpr std::uint16_t kDO = Id('D', 'O');
inline constexpr std::uint16_t kV3 = Id('V', '3');
inline constexpr std::uint16_t kV5 = Id('V', '5');
inline constexpr std::uint16_t kHa = Id('h', 'a');
inline constexpr std::uint16_t kSI = Id('S', 'I');
inline constexpr std::uint16_t kNN = Id('N', 'N');
inline constexpr std::uint16_t kSS = Id('S', 'S');
inline constexpr std::uint16_t kEC = Id('E', 'C');
inline constexpr std::uint16_t kE1 = Id('E', '1');
inline constexpr std::uint16_t kE2 = Id('E', '2');
inline constexpr std::uint16_t kE3 = Id('E', '3');
inline constexpr std::uint16_t kEL = Id('E', 'L');
inline constexpr std::uint16_t kAZ = Id('A', 'Z');
inline constexpr std::uint16_t kTC = Id('T', 'C');
inline constexpr std::uint16_t kXX = Id('X', 'X');
inline constexpr std::uint16_t kRK = Id('R', 'K');
inline constexpr std::uint16_t kRd = Id('r', 'd');
inline constexpr std::uint16_t kRD2 = Id('r', 'D');
inline constexpr std::uint16_t kRL = Id('r', 'L');
inline constexpr std::uint16_t kRS = Id('r', 'S');
inline constexpr std::uint16_t kXS = Id('X', 'S');

inline constexpr std::uint32_t kDayMs = 86'400'000;

// Body lengths of the fixed-size messages.
inline constexpr std::size_t kTimeLength = 4;  // RT, ET
inline constexpr std::size_t kRDLength = 5;
inline constexpr std::size_t kPOLength = 29;  // PO and PG
inline constexpr std::size_t kPVLength = 45;
inline constexpr std::size_t kDPLength = 13;
inline constexpr std::size_t kSGLength = 17;
inline constexpr std::size_t kV3Length = 14;
inline constexpr std::size_t kV5Length = 46;

// Little-endian reads; the caller has checked the length.
inline std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
inline float F32(const std::uint8_t* p) {
  const std::uint32_t bits = U32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
inline double F64(const std::uint8_t* p) {
  const std::uint64_t bits = U32(p) | (std::uint64_t{U32(p + 4)} << 32);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

struct DATE {
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
};

// The satellite masks of V5 (every constellation) or V3 (GPS and GLONASS only).
struct SATELLITE_MASKS {
  bool full = false;  // from V5
  std::uint16_t statusWord = 0;
  std::uint32_t gps = 0, glonass = 0, qzss = 0, irnss = 0;
  std::uint64_t galileo = 0, beidou = 0, sbas = 0;
};

// RT and ET.
std::optional<std::uint32_t> DecodeTime(const std::uint8_t* body, std::size_t length);
std::optional<DATE> DecodeRD(const std::uint8_t* body, std::size_t length);
// PO (29 bytes, type at 28) and PV (45 bytes, type at 44): empty for another length or a NaN
// coordinate. A solution type of 19 or more becomes 0.
std::optional<IStatusListener::XYZ_SOLUTION> DecodePO(const std::uint8_t* body, std::size_t length);
std::optional<IStatusListener::XYZ_SOLUTION> DecodePV(const std::uint8_t* body, std::size_t length);
// PG: empty for another length than 29 or a NaN coordinate.
std::optional<IStatusListener::GEO_SOLUTION> DecodePG(const std::uint8_t* body, std::size_t length);
// DP: hdop and vdop, pdop computed from them in single precision as the receiver's tools do.
std::optional<IStatusListener::DOP> DecodeDP(const std::uint8_t* body, std::size_t length);
std::optional<IStatusListener::RMS> DecodeSG(const std::uint8_t* body, std::size_t length);
std::optional<SATELLITE_MASKS> DecodeV3(const std::uint8_t* body, std::size_t length);
std::optional<SATELLITE_MASKS> DecodeV5(const std::uint8_t* body, std::size_t length);
// ha: a non-zero multiple of 4 bytes gives up to four floats, the missing ones NaN; empty when
// the first two are NaN.
std::optional<std::array<float, 4>> DecodeHeading(const std::uint8_t* body, std::size_t length);

// Satellites set per constellation, in the record's count order.
IStatusListener::SATELLITE_COUNTS CountSatellites(const SATELLITE_MASKS& masks);
// Whether the masks mark the receiver's satellite number as used in the solution.
bool IsUsed(const SATELLITE_MASKS& masks, std::uint8_t satelliteNumber);

// The RK text "...,RTKPAR,V,...,N,...,D,..." to its third group's letter and first two values.
std::optional<IStatusListener::RTK_PARAMETERS> ParseRtkParameters(std::wstring_view text);
// The first comma-separated field of the XX text that reads as a time interval, in ms.
std::optional<std::int64_t> ParseDuration(std::wstring_view text);

// Constellation code and receiver signal channel code to a signal slot (0-7); 255 = none.
int SignalSlotFromChannel(unsigned constellation, int channel);
// The receiver's constellation code of a satellite number; 9 when the number does not decode.
int ConstellationOf(std::uint8_t satelliteNumber);

// A zeroed time with the date (when given) and the time of day split into hour (wrapped at 24),
// minute, second and milliseconds.
pellard::SYSTEMTIME MakeDateTime(const std::optional<DATE>& date, std::uint32_t timeOfDay);

}  // namespace corvel::bodies
