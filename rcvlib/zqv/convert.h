// Number conversions of the receiver library: baud rates and serial frame settings between the
// receiver's enums, the serial DCB and the COMMPROP capability bits, and the receiver's one-byte
// satellite numbers. (Transfer times of a port are in corvel/IPort.h.)
//
// Thread safety: pure functions.
#pragma once

#include <cstdint>

#include "rcvlib/zqv/enums.h"

namespace corvel::zqv {

// 300 ... 57600 give 0 ... 8; 153600, 230400, 460800, 921600 give 10 ... 13; anything else 9.
EBaudRate BaudRateFromValue(unsigned baud);
// The baud number of the value; 115200 for a value outside the enum.
unsigned BaudRateToValue(EBaudRate rate);
// DCB byte size 5, 6, 7 give 0, 1, 2; anything else 3 (8 bits).
EByteSize ByteSizeFromDCB(unsigned byteSize);
// DCB parity 1 to 4 kept; anything else 0 (none).
EParity ParityFromDCB(unsigned parity);
// DCB stop bits 2 (two stop bits) gives 1; anything else 0.
EStopBits StopBitsFromDCB(unsigned stopBits);

// COMMPROP capability bits (a single bit of the corresponding mask) to rates and DCB codes.
unsigned BaudBitToRate(unsigned bit);
EBaudRate BaudBitToEnum(unsigned bit);
unsigned ParityBitToCode(unsigned bit);
EStopBits StopBitsBitToEnum(unsigned bit);
unsigned StopBitsBitToCode(unsigned bit);
unsigned StopBitsBitToCodeDefault(unsigned bit);
unsigned DataBitsBitToByteSize(unsigned bit);

namespace Constellation {
enum EConstellation : int {
  NONE = 0,
  GPS = 1,
  GLONASS = 2,
  GALILEO = 3,
  BEIDOU = 4,
  SBAS = 5,
  SAIF = 6,  // QZSS L1-SAIF
  QZSS = 7,
  IRNSS = 8,
  OTHER = 9,  // a satellite outside the eight constellations
};
}  // namespace Constellation

// "No satellite number" as the conversions report it.
inline constexpr std::int16_t kNoSatNumber = 0x7FFF;

// The receiver's one-byte satellite number to a constellation and its number there. 0 and 255
// give constellation NONE (number kNoSatNumber) and true; a number outside every range gives
// false with OTHER and kNoSatNumber.
bool FromReceiverSatNumber(unsigned receiverNumber, std::int16_t& number,
                           Constellation::EConstellation& constellation);
// The reverse; false, with out 0, for a number outside the constellation's range. SBAS accepts
// the L1-SAIF numbers 183-192 as well.
bool ToReceiverSatNumber(int constellation, int number, std::uint8_t& out);

// Decimal degrees split into whole degrees, whole minutes and seconds, in exact integer steps of
// a millionth of an arc second: the magnitude is truncated to that resolution first, so minutes
// and seconds stay below 60 (a caller that rounds the seconds for display carries itself).
// negative is set for an input below 0 (so -0.0 is not negative). A magnitude beyond the 64-bit
// count saturates; NaN gives 0.
void DegreesToDms(double degrees, int& wholeDegrees, int& minutes, double& seconds, bool& negative);
// The same to the nearest millionth of an arc second, for texts: a cut shows 4 s as 3.999999 s
// and makes a value read and written again drift.
void DegreesToDmsNearest(double degrees, int& wholeDegrees, int& minutes, double& seconds, bool& negative);
// Degrees, minutes and seconds (their sizes) back to decimal degrees, negated when negative.
double DmsToDegrees(int wholeDegrees, int minutes, double seconds, bool negative);

}  // namespace corvel::zqv
