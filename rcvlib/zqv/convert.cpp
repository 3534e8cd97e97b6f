/*
 * Translates serial settings and satellite numbers by walking small constant tables, and splits
 * angles with integer arithmetic. The serial conversions have no error result: an input without a
 * row or case gets a fixed default, such as 115200 baud or 8 data bits. The satellite conversions
 * report failure through their return value and share one range table for both directions.
 */
#include "rcvlib/zqv/convert.h"

#include <cmath>
#include <span>

namespace corvel::zqv {

namespace {

struct BitMap {
  unsigned bit;
  unsigned result;
};

// Compares the whole word, not a bit inside it: a mask with two bits set, such as 0x3, matches no
// row and gives otherwise.
unsigned MapBit(std::span<const BitMap> map, unsigned bit, unsigned otherwise) {
  for (const BitMap& m : map)
    if (m.bit == bit) return m.result;
  return otherwise;
}

// clang-format off
constexpr BitMap kBaudBitRates[] = {
    {0x1, 75},
    {0x2, 110},
    {0x4, 134},
    {0x8, 150},
    {0x10, 300},
    {0x20, 600},
    {0x40, 1200},
    {0x80, 1800},
    {0x100, 2400},
    {0x200, 4800},
    {0x400, 7200},
    {0x800, 9600},
    {0x1000, 14400},
    {0x2000, 19200},
    {0x4000, 38400},
    {0x8000, 56000},
    {0x10000, 128000},
    {0x40000, 57600},
    {0x80000, 153600},
    {0x100000, 230400},
    {0x200000, 460800},
    {0x400000, 921600},
};
// Holds just the rates that have a row in the EBaudRate table. Bit 0x1000 gives 14400 through
// kBaudBitRates but falls back to BAUD_115200 here.
constexpr BitMap kBaudBitEnums[] = {
    {0x10, BAUD_300},
    {0x20, BAUD_600},
    {0x40, BAUD_1200},
    {0x100, BAUD_2400},
    {0x200, BAUD_4800},
    {0x800, BAUD_9600},
    {0x2000, BAUD_19200},
    {0x4000, BAUD_38400},
    {0x40000, BAUD_57600},
    {0x80000, BAUD_153600},
    {0x100000, BAUD_230400},
    {0x200000, BAUD_460800},
    {0x400000, BAUD_921600},
};
constexpr BitMap kParityBits[] = {
    {0x200, 1},
    {0x400, 2},
    {0x800, 3},
    {0x1000, 4},
};
constexpr BitMap kStopBitsEnums[] = {
    {0x4, STOPBITS_2},
};
constexpr BitMap kStopBitsCodes[] = {
    {0x1, 0},
    {0x2, 1},
    {0x4, 2},
};
constexpr BitMap kStopBitsCodesDefault[] = {
    {0x2, 1},
    {0x4, 2},
};
constexpr BitMap kDataBits[] = {
    {0x1, 5},
    {0x2, 6},
    {0x4, 7},
    {0x10, 16},
};
// clang-format on

}  // namespace

EBaudRate BaudRateFromValue(unsigned baud) {
  const VALUE_ENTRY* row = ReceiverEnumTraits<EBaudRate>::Table().FindByText(pellard::ui64toa(baud));
  return row ? static_cast<EBaudRate>(row->value) : BAUD_115200;
}

// Reads the number back out of the row's command text, so those texts must stay plain decimal
// numerals.
unsigned BaudRateToValue(EBaudRate rate) {
  const VALUE_ENTRY* row = ReceiverEnumTraits<EBaudRate>::Table().FindByValue(rate);
  return row ? static_cast<unsigned>(pellard::strtod(row->path)) : 115200;
}

EByteSize ByteSizeFromDCB(unsigned byteSize) {
  switch (byteSize) {
    case 5:
      return BYTESIZE_5;
    case 6:
      return BYTESIZE_6;
    case 7:
      return BYTESIZE_7;
    default:
      return BYTESIZE_8;
  }
}

EParity ParityFromDCB(unsigned parity) {
  return (parity >= 1 && parity <= 4) ? static_cast<EParity>(parity) : PARITY_NONE;
}

// Code 1, which means one and a half stop bits in a DCB, becomes STOPBITS_1.
EStopBits StopBitsFromDCB(unsigned stopBits) {
  return stopBits == 2 ? STOPBITS_2 : STOPBITS_1;
}

unsigned BaudBitToRate(unsigned bit) {
  return MapBit(kBaudBitRates, bit, 115200);
}
EBaudRate BaudBitToEnum(unsigned bit) {
  return static_cast<EBaudRate>(MapBit(kBaudBitEnums, bit, BAUD_115200));
}
unsigned ParityBitToCode(unsigned bit) {
  return MapBit(kParityBits, bit, 0);
}
EStopBits StopBitsBitToEnum(unsigned bit) {
  return static_cast<EStopBits>(MapBit(kStopBitsEnums, bit, STOPBITS_1));
}
// The fallback 3 lies outside the codes 0 to 2, so an unknown bit can be told from one stop bit;
// StopBitsBitToCodeDefault gives 0 for both.
unsigned StopBitsBitToCode(unsigned bit) {
  return MapBit(kStopBitsCodes, bit, 3);
}
unsigned StopBitsBitToCodeDefault(unsigned bit) {
  return MapBit(kStopBitsCodesDefault, bit, 0);
}
unsigned DataBitsBitToByteSize(unsigned bit) {
  return MapBit(kDataBits, bit, 8);
}

namespace {

// One row per range of receiver numbers: receiver = number + offset.
struct SatRange {
  Constellation::EConstellation constellation;
  int firstReceiver;
  int lastReceiver;
  int offset;
};

// In receiver-number order; FromReceiverSatNumber takes the first matching row.
constexpr SatRange kSatRanges[] = {
    {Constellation::GPS, 1, 37, 0},
    {Constellation::GLONASS, 38, 70, 45},
    {Constellation::GALILEO, 71, 106, 70},
    {Constellation::SBAS, 120, 158, 0},
    {Constellation::IRNSS, 169, 182, 168},
    {Constellation::SAIF, 183, 192, 0},
    {Constellation::QZSS, 193, 202, 192},
    {Constellation::BEIDOU, 203, 239, 202},
    {Constellation::BEIDOU, 240, 244, 181},
    // The SBAS form of the L1-SAIF numbers, accepted by ToReceiverSatNumber only.
    {Constellation::SBAS, 183, 192, 0},
};

}  // namespace

bool FromReceiverSatNumber(unsigned receiverNumber, std::int16_t& number,
                           Constellation::EConstellation& constellation) {
  number = kNoSatNumber;
  if (receiverNumber == 0 || receiverNumber == 255) {
    constellation = Constellation::NONE;
    return true;
  }
  for (const SatRange& r : kSatRanges) {
    const int n = static_cast<int>(receiverNumber);
    if (n >= r.firstReceiver && n <= r.lastReceiver) {
      constellation = r.constellation;
      // 100 lies in 71 to 106 and gives Galileo 30; 240 gives BeiDou 59 through the second BeiDou
      // row.
      number = static_cast<std::int16_t>(n - r.offset);
      return true;
    }
  }
  constellation = Constellation::OTHER;
  return false;
}

bool ToReceiverSatNumber(int constellation, int number, std::uint8_t& out) {
  out = 0;
  for (const SatRange& r : kSatRanges) {
    if (r.constellation != constellation) continue;
    const int receiver = number + r.offset;
    // The range is checked on the receiver number, and a miss moves on to the next row of the
    // constellation: BeiDou 59 gives 261 in the first row, past 239, then 240 in the second.
    if (receiver >= r.firstReceiver && receiver <= r.lastReceiver) {
      out = static_cast<std::uint8_t>(receiver);
      return true;
    }
  }
  return false;
}

void DegreesToDms(double degrees, int& wholeDegrees, int& minutes, double& seconds, bool& negative) {
  constexpr std::uint64_t kPerDegree = 3600000000ull;  // millionths of an arc second
  negative = degrees < 0;
  const double scaled = std::fabs(degrees) * static_cast<double>(kPerDegree);
  // NaN and magnitudes past the count's range would make the conversion undefined.
  constexpr double kLimit = 18446744073709549568.0;  // the largest double below 2^64
  // Every comparison with NaN is false, so the negated test sends NaN to 0.
  const std::uint64_t count = !(scaled >= 0) ? 0 : scaled >= kLimit ? static_cast<std::uint64_t>(kLimit)
                                                                    : static_cast<std::uint64_t>(scaled);
  // 10.5078125 degrees is a count of 37828125000: 10 whole degrees, rest 1828125000. Times 60 that
  // holds 30 minutes and leaves 1687500000, which the factor 60 / 3.6e9 turns into 28.125 seconds.
  const std::uint64_t rest = count % kPerDegree;
  wholeDegrees = static_cast<int>(count / kPerDegree);
  minutes = static_cast<int>(rest * 60 / kPerDegree);
  seconds = static_cast<double>(rest * 60 % kPerDegree) * 1.6666666666666667e-08;
}

void DegreesToDmsNearest(double degrees, int& wholeDegrees, int& minutes, double& seconds, bool& negative) {
  constexpr double kHalf = 0.5 / 3.6e9;  // half a millionth of an arc second
  // The half step goes away from zero on either side, so the truncation in DegreesToDms rounds to
  // the nearest step.
  DegreesToDms(degrees < 0 ? degrees - kHalf : degrees + kHalf, wholeDegrees, minutes, seconds, negative);
  negative = degrees < 0;
}

double DmsToDegrees(int wholeDegrees, int minutes, double seconds, bool negative) {
  // The signs of the parts are dropped: -10, 30, 0 with negative false gives +10.5.
  const double degrees = std::abs(wholeDegrees) + std::abs(minutes) / 60.0 + std::fabs(seconds) / 3600.0;
  return negative ? -degrees : degrees;
}

}  // namespace corvel::zqv
