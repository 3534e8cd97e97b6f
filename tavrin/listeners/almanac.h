// Almanac records: the receiver's almanac message bodies, one record per satellite, kept byte for
// byte as they arrived.
//
// Nothing is converted, checked or scaled when a record is made; the accessors read the fields
// byte-wise (little-endian, IEEE single and double precision) from the block on each call, so a
// record with nonsense in it is still a record, and only the almanac storage decides whether an
// orbit can be computed from it. A record's kind is its dynamic type: consumers tell GPS from QZSS
// by dynamic_cast, never by a field.
//
// Thread safety: records are immutable after construction; share them across threads freely.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvel::zqv {

// Reads a little-endian integer or IEEE real of sizeof(T) bytes from an unaligned position.
template <class T>
T ReadLittleEndian(const std::uint8_t* p) {
  static_assert(std::is_arithmetic_v<T> &&
                (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));
  using U = std::conditional_t<
      sizeof(T) == 1, std::uint8_t,
      std::conditional_t<sizeof(T) == 2, std::uint16_t,
                         std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  U v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<U>(v | (static_cast<U>(p[i]) << (8 * i)));
  return std::bit_cast<T>(v);
}

// Thread safety: immutable after construction.
class Almanac {
 public:
  virtual ~Almanac();
  Almanac(const Almanac&) = delete;
  Almanac& operator=(const Almanac&) = delete;

  // The body exactly as received.
  std::span<const std::uint8_t> Bytes() const { return m_block; }
  // The first body byte: the satellite's number within its constellation (the slot for GLONASS).
  std::uint8_t FirstByte() const { return m_block[0]; }

 protected:
  Almanac(const std::uint8_t* body, std::size_t length) : m_block(body, body + length) {}

  template <class T>
  T Field(std::size_t offset) const {
    return ReadLittleEndian<T>(m_block.data() + offset);
  }

 private:
  const std::vector<std::uint8_t> m_block;
};

// GPS and QZSS share one body layout (46 bytes). Thread safety: immutable.
class GPSLayoutAlmanac : public Almanac {
 public:
  static constexpr std::size_t kLength = 46;

  std::uint8_t svNumber() const { return Field<std::uint8_t>(0); }
  std::uint16_t almanacWeek() const { return Field<std::uint16_t>(1); }  // used modulo 1024
  std::int32_t almanacTime() const { return Field<std::int32_t>(3); }    // seconds of week
  std::uint8_t health1() const { return Field<std::uint8_t>(7); }
  std::uint8_t health2() const { return Field<std::uint8_t>(8); }
  float sqrtA() const { return Field<float>(18); }          // m^0.5
  float eccentricity() const { return Field<float>(22); }   // QZSS: relative to 0.06
  float meanAnomaly() const { return Field<float>(26); }    // semicircles
  float nodeLongitude() const { return Field<float>(30); }  // semicircles, at the weekly epoch
  float perigeeArgument() const { return Field<float>(34); }
  float inclinationOffset() const { return Field<float>(38); }
  float nodeRate() const { return Field<float>(42); }  // semicircles per second

 protected:
  explicit GPSLayoutAlmanac(std::span<const std::uint8_t, kLength> body)
      : Almanac(body.data(), body.size()) {}
};

// Message "GA". Thread safety: immutable.
class GPSAlmanac final : public GPSLayoutAlmanac {
 public:
  explicit GPSAlmanac(std::span<const std::uint8_t, kLength> body) : GPSLayoutAlmanac(body) {}
};

// Message "QA": the GPS layout, satellites 193-202. Thread safety: immutable.
class QZSSAlmanac final : public GPSLayoutAlmanac {
 public:
  explicit QZSSAlmanac(std::span<const std::uint8_t, kLength> body) : GPSLayoutAlmanac(body) {}
};

// Message "NA". Thread safety: immutable.
class GLONASSAlmanac final : public Almanac {
 public:
  static constexpr std::size_t kLength = 45;
  explicit GLONASSAlmanac(std::span<const std::uint8_t, kLength> body) : Almanac(body.data(), body.size()) {}

  std::uint8_t slotNumber() const { return Field<std::uint8_t>(0); }
  std::int8_t frequencyChannel() const { return Field<std::int8_t>(1); }
  std::int16_t almanacDay() const { return Field<std::int16_t>(2); }  // day within the four-year interval
  float nodeTime() const { return Field<float>(4); }                  // seconds of that day
  std::uint8_t flags() const { return Field<std::uint8_t>(8); }       // bit 0: healthy
  double intervalCorrection() const { return Field<double>(13); }     // seconds
  float eccentricity() const { return Field<float>(21); }
  float nodeLongitude() const { return Field<float>(25); }      // semicircles
  float perigeeArgument() const { return Field<float>(29); }    // semicircles
  float periodCorrection() const { return Field<float>(33); }   // seconds, to the mean 43,200 s
  float periodRate() const { return Field<float>(37); }         // seconds per orbit squared
  float inclinationOffset() const { return Field<float>(41); }  // semicircles, to the mean 63 degrees
};

// Message "LA". Thread safety: immutable.
class GalileoAlmanac final : public Almanac {
 public:
  static constexpr std::size_t kLength = 47;
  explicit GalileoAlmanac(std::span<const std::uint8_t, kLength> body) : Almanac(body.data(), body.size()) {}

  std::uint8_t svNumber() const { return Field<std::uint8_t>(0); }
  float sqrtADelta() const { return Field<float>(1); }  // m^0.5, relative to sqrt(29,601,297 m)
  float eccentricity() const { return Field<float>(5); }
  float inclinationOffset() const { return Field<float>(9); }  // semicircles, relative to 56 degrees
  float nodeLongitude() const { return Field<float>(13); }
  float nodeRate() const { return Field<float>(17); }
  float perigeeArgument() const { return Field<float>(21); }
  float meanAnomaly() const { return Field<float>(25); }
  std::int32_t almanacTime() const { return Field<std::int32_t>(38); }
  std::uint8_t weekInBlock() const { return Field<std::uint8_t>(43); }
  std::int16_t weekBlock() const { return Field<std::int16_t>(45); }  // week = 4 * weekBlock + weekInBlock
};

// Message "BA". Thread safety: immutable.
class BeiDouAlmanac final : public Almanac {
 public:
  static constexpr std::size_t kLength = 45;
  explicit BeiDouAlmanac(std::span<const std::uint8_t, kLength> body) : Almanac(body.data(), body.size()) {}

  std::uint8_t svNumber() const { return Field<std::uint8_t>(0); }
  std::int32_t almanacTime() const { return Field<std::int32_t>(1); }
  float sqrtA() const { return Field<float>(5); }
  float eccentricity() const { return Field<float>(9); }
  float perigeeArgument() const { return Field<float>(13); }
  float meanAnomaly() const { return Field<float>(17); }
  float nodeLongitude() const { return Field<float>(21); }
  float nodeRate() const { return Field<float>(25); }
  float inclinationOffset() const { return Field<float>(29); }
  std::uint8_t almanacWeek() const { return Field<std::uint8_t>(41); }  // used modulo 256
};

// Message "WA" (SBAS): a position and velocity at an epoch. Thread safety: immutable.
class WAASAlmanac final : public Almanac {
 public:
  static constexpr std::size_t kLength = 38;
  explicit WAASAlmanac(std::span<const std::uint8_t, kLength> body) : Almanac(body.data(), body.size()) {}

  std::uint8_t svNumber() const { return Field<std::uint8_t>(0); }
  std::int32_t x() const { return Field<std::int32_t>(8); }  // metres, Earth-fixed
  std::int32_t y() const { return Field<std::int32_t>(12); }
  std::int32_t z() const { return Field<std::int32_t>(16); }
  float vx() const { return Field<float>(20); }  // metres per second
  float vy() const { return Field<float>(24); }
  float vz() const { return Field<float>(28); }
  std::int32_t epochTime() const { return Field<std::int32_t>(32); }    // seconds of week
  std::uint16_t epochWeek() const { return Field<std::uint16_t>(36); }  // used modulo 1024
};

// Message "IA". Thread safety: immutable.
class IRNSSAlmanac final : public Almanac {
 public:
  static constexpr std::size_t kLength = 47;
  explicit IRNSSAlmanac(std::span<const std::uint8_t, kLength> body) : Almanac(body.data(), body.size()) {}

  std::uint8_t svNumber() const { return Field<std::uint8_t>(0); }
  std::int16_t almanacWeek() const { return Field<std::int16_t>(1); }  // used modulo 1024
  std::int32_t almanacTime() const { return Field<std::int32_t>(3); }
  float nodeRate() const { return Field<float>(19); }
  float nodeLongitude() const { return Field<float>(23); }
  float meanAnomaly() const { return Field<float>(27); }
  float eccentricity() const { return Field<float>(31); }  // relative to 0.0005
  float sqrtA() const { return Field<float>(35); }
  float perigeeArgument() const { return Field<float>(39); }
};

// One almanac message: its WYN id, its body length and its request name, in the order the
// listener requests them. Thread safety: constant rows.
struct AlmanacMessage {
  std::uint16_t id;
  std::size_t length;
  std::wstring_view name;
};
std::span<const AlmanacMessage> AlmanacMessages();

// The record of the kind that the message id selects, holding a copy of the body; empty for an id
// that is not an almanac message, for a body of another length, or for a null body.
std::shared_ptr<Almanac> MakeAlmanac(std::uint16_t messageId, const std::uint8_t* body, std::size_t length);

}  // namespace corvel::zqv
