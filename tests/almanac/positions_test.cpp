/*
 * Packs satellite orbits into raw almanac bodies, hands them to CAlmanacStorage and checks the
 * positions, look angles, week arithmetic and enumeration that come back. An Orbit travels two
 * separate paths: MakeRecord writes it into the body layout of its kind, and ReferenceElements
 * turns it into elements for ReferenceKepler, so a wrong offset, constant or week rule shows as a
 * difference between the two results. The storage tests share a fixture with one storage, and the
 * loops over orbits clear it before they add the next record. Times are given on the GPS scale, so
 * each expected value must itself account for the week offset and the 14 s of BeiDou. The time
 * conversions and the azimuth formula are also tested directly, without a stored almanac.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "almanac_fixtures.h"
#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/almanacstorage.h"

namespace {

using namespace almanac_test;
using corvel::CAlmanacStorage;
using corvel::IStatusListener;
using corvel::zqv::Almanac;
namespace C = corvel::zqv::Constellation;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Serves both as a corrupt field value and as the start of the search for the smallest radius.
constexpr double kInf = std::numeric_limits<double>::infinity();

// GPS week of the test epoch and its offsets on the other scales (Galileo and IRNSS count from GPS
// week 1024, BeiDou from GPS week 1356).
constexpr int kWeek = 2345;
// 303634 s is 3 days, 12 h, 20 min and 34 s into the week. It lies between the reference times in
// kOrbits, so the time from reference is negative for some rows (319488) and positive for others
// (294912).
constexpr int kSow = 303634;

// The kinds whose bodies MakeRecord can pack from an Orbit. SBAS and GLONASS bodies are put
// together in the tests that need them.
enum class Kind { GPS, QZSS, Galileo, BeiDou, IRNSS };

// Gives the complete week, not yet reduced by any modulus; MakeRecord reduces it as each body
// requires. GPS week 2345 becomes 1321 for Galileo and IRNSS and 989 for BeiDou.
int ScaleWeek(Kind kind, int gpsWeek) {
  switch (kind) {
    case Kind::Galileo:
    case Kind::IRNSS:
      return gpsWeek - 1024;
    case Kind::BeiDou:
      return gpsWeek - 1356;
    default:
      return gpsWeek;
  }
}

// How far the scale's time runs behind GPS time, in seconds: BeiDou time began at UTC
// 2006-01-01, when GPS time was already 14 s ahead of UTC; the other scales keep GPS time.
double SecondsBehindGps(Kind kind) {
  // Positive means behind, so callers subtract it from the seconds of the GPS week before they
  // subtract toa.
  return kind == Kind::BeiDou ? 14.0 : 0.0;
}

// The orbit as the almanac body carries it (single precision, semicircles). For Galileo sqrtA is
// the body's difference to the nominal root.
struct Orbit {
  std::uint8_t sv;
  // The tables fill this struct by position and these seven fields share one type, so changing
  // their order would alter the orbits without a compile error.
  float sqrtA, e, M0, node0, omega, deltaI, nodeRate;
  // Seconds into the week of the kind's own scale, which for BeiDou starts 14 s after the GPS
  // week.
  std::int32_t toa;
};

// A body of the kind whose reference week lies `weeksBefore` weeks before the given GPS week.
std::shared_ptr<Almanac> MakeRecord(Kind kind, const Orbit& o, int gpsWeek, int weeksBefore) {
  // A negative weeksBefore puts the almanac's week after gpsWeek. The value is still complete
  // here; the branches below cut it down to what their body can hold.
  const int w = ScaleWeek(kind, gpsWeek) - weeksBefore;
  using corvel::zqv::MakeAlmanac;
  switch (kind) {
    case Kind::GPS:
    case Kind::QZSS: {
      // GPS and QZSS share one layout and differ only in the message id. Week 2345 is stored as
      // 2345 % 1024 = 297.
      Body<46> b;
      b.Put(0, o.sv).Put<std::uint16_t>(1, static_cast<std::uint16_t>(w % 1024)).Put(3, o.toa);
      b.Put(18, o.sqrtA).Put(22, o.e).Put(26, o.M0).Put(30, o.node0).Put(34, o.omega).Put(38, o.deltaI);
      b.Put(42, o.nodeRate);
      return MakeAlmanac(kind == Kind::GPS ? Id('G', 'A') : Id('Q', 'A'), b.data(), b.size());
    }
    case Kind::Galileo: {
      Body<47> b;
      b.Put(0, o.sv).Put(1, o.sqrtA).Put(5, o.e).Put(9, o.deltaI).Put(13, o.node0).Put(17, o.nodeRate);
      b.Put(21, o.omega).Put(25, o.M0).Put(38, o.toa);
      // The Galileo week is stored in two parts, the remainder by four and the count of fours, so
      // nothing is lost: 1321 gives 1 and 330, and 330 * 4 + 1 = 1321.
      b.Put<std::uint8_t>(43, static_cast<std::uint8_t>(w % 4))
          .Put<std::int16_t>(45, static_cast<std::int16_t>(w / 4));
      return MakeAlmanac(Id('L', 'A'), b.data(), b.size());
    }
    case Kind::BeiDou: {
      Body<45> b;
      b.Put(0, o.sv)
          .Put(1, o.toa)
          .Put(5, o.sqrtA)
          .Put(9, o.e)
          .Put(13, o.omega)
          .Put(17, o.M0)
          .Put(21, o.node0);
      // Only the low eight bits of the BeiDou week fit: 989 is stored as 989 % 256 = 221.
      b.Put(25, o.nodeRate).Put(29, o.deltaI).Put<std::uint8_t>(41, static_cast<std::uint8_t>(w % 256));
      return MakeAlmanac(Id('B', 'A'), b.data(), b.size());
    }
    case Kind::IRNSS: {
      Body<47> b;
      // deltaI is not written for this kind, because the layout has no place for it;
      // ReferenceElements sets it to zero to match.
      b.Put(0, o.sv).Put<std::int16_t>(1, static_cast<std::int16_t>(w % 1024)).Put(3, o.toa);
      b.Put(19, o.nodeRate).Put(23, o.node0).Put(27, o.M0).Put(31, o.e).Put(35, o.sqrtA).Put(39, o.omega);
      // Bytes the layout leaves unread carry something that would matter if they were read.
      b.Put(7, 0.25f).Put(11, 0.25f).Put(15, 0.25f).Put(43, 0.25f);
      return MakeAlmanac(Id('I', 'A'), b.data(), b.size());
    }
  }
  return nullptr;
}

// The elements the public interface documents give for each kind: nominal roots and eccentricity
// offsets, reference inclinations (BeiDou geostationary and IRNSS geosynchronous satellites
// differ), and no inclination field for IRNSS.
Elements ReferenceElements(Kind kind, const Orbit& o) {
  // Kept in single precision, like the field in the body, so that the reference starts from the
  // same rounded root.
  float sqrtA = o.sqrtA;
  double e = o.e, i0 = 0.3 * kPi, deltaI = o.deltaI;
  switch (kind) {
    case Kind::GPS:
      break;
    case Kind::QZSS:
      e += 0.06;
      i0 = 0.25 * kPi;
      break;
    case Kind::Galileo:
      // The sum is formed in double and then rounded once to float. The nominal root is about
      // 5440.707, so a body value of -0.0625 gives about 5440.645.
      sqrtA = static_cast<float>(o.sqrtA + std::sqrt(29601297.0));
      i0 = 56.0 * kPi / 180.0;
      break;
    case Kind::BeiDou:
      // Satellites 1 to 5 and 59 to 61 start from a zero inclination, and deltaI is still added to
      // it. Number 11 keeps 0.3 * pi, which is 54 degrees.
      if (o.sv <= 5 || (o.sv >= 59 && o.sv <= 61)) i0 = 0.0;
      break;
    case Kind::IRNSS:
      e += 0.0005;
      // Satellites 3, 6 and 7 get 5 degrees and the others 29, so the two IRNSS rows of kOrbits,
      // numbers 2 and 3, cover both branches.
      i0 = (o.sv == 3 || o.sv == 6 || o.sv == 7 ? 5.0 : 29.0) * kPi / 180.0;
      deltaI = 0.0;
      break;
  }
  // The square is rounded to float too, a relative error of up to about 6e-8. That disappears in
  // the 1e-6 tolerance of the position tests, but the radius test allows only 1e-9, so the
  // precision used here matters there.
  const float A = sqrtA * sqrtA;
  // The units are mixed: i0 is already in radians, while M0, node0, omega, deltaI and nodeRate go
  // on in the semicircles of the body.
  return {A, e, o.M0, o.node0, o.omega, deltaI, o.nodeRate, i0, static_cast<double>(o.toa)};
}

// Maps to the code under which the storage is asked. The final NONE is reached only by a value
// outside the enum.
C::EConstellation CodeOf(Kind kind) {
  switch (kind) {
    case Kind::GPS:
      return C::GPS;
    case Kind::QZSS:
      return C::QZSS;
    case Kind::Galileo:
      return C::GALILEO;
    case Kind::BeiDou:
      return C::BEIDOU;
    case Kind::IRNSS:
      return C::IRNSS;
  }
  return C::NONE;
}

struct OrbitCase {
  const char* name;
  Kind kind;
  Orbit orbit;
};

// Other tests pick rows by index: 0 as the GPS orbit, 2 as QZSS 193 and 3 as Galileo. New rows
// belong at the end, or those indexes must change as well.
const OrbitCase kOrbits[] = {
    {"GPS 5", Kind::GPS, {5, 5153.65f, 0.0051f, 0.31f, -0.72f, 0.36f, 0.0062f, -2.55e-9f, 319488}},
    {"GPS 30 high e", Kind::GPS, {30, 5153.1f, 0.0290f, -0.93f, 0.12f, -0.81f, -0.0041f, -2.6e-9f, 294912}},
    {"QZSS 193", Kind::QZSS, {193, 6493.3f, 0.0150f, -0.4f, 0.8f, -0.5f, -0.0222f, -1.8e-9f, 319488}},
    {"Galileo 11", Kind::Galileo, {11, -0.0625f, 0.00021f, 0.77f, 0.45f, -0.62f, 0.0012f, -3.1e-9f, 303000}},
    {"BeiDou 11 MEO", Kind::BeiDou, {11, 5282.62f, 0.0012f, 0.1f, -0.3f, 0.2f, 0.0166f, -2.2e-9f, 304000}},
    {"BeiDou 3 GEO", Kind::BeiDou, {3, 6493.45f, 0.0004f, 0.5f, 0.1f, 0.9f, 0.0105f, -1.0e-10f, 304000}},
    {"BeiDou 60", Kind::BeiDou, {60, 6493.4f, 0.0006f, -0.2f, 0.6f, 0.3f, 0.0091f, -1.2e-10f, 301000}},
    {"IRNSS 2", Kind::IRNSS, {2, 6493.5f, 0.0015f, -0.8f, 0.25f, 0.6f, 0.0f, -1.2e-9f, 300000}},
    {"IRNSS 3", Kind::IRNSS, {3, 6493.6f, 0.0002f, 0.15f, -0.35f, -0.1f, 0.0f, -2.0e-10f, 300000}},
    {"GPS 9 very eccentric", Kind::GPS, {9, 5153.2f, 0.3f, 0.05f, 0.5f, 0.2f, 0.0f, -2.6e-9f, 294912}},
};

struct Observer {
  double latDeg, lonDeg, h;
};
// Covers the equator, both hemispheres, both signs of longitude, a high latitude and different
// heights, so that a sign error in either angle cannot cancel out everywhere.
const Observer kObservers[] = {
    {55.7558, 37.6173, 150}, {0, 100, 0},       {-33.92, 18.42, 50},
    {80, -60, 10},           {35.7, 139.7, 40}, {-70, -170, 2000},
};

// Latitude and longitude are in radians. Both the Cartesian and the geodetic solution are filled,
// because CalculateAZ_EL refuses a position that lacks either.
IStatusListener::POSITION PositionAt(double lat, double lon, double h) {
  IStatusListener::POSITION p;
  const Vec xyz = GeodeticToEcef(lat, lon, h);
  p.xyz = IStatusListener::XYZ_SOLUTION{xyz[0], xyz[1], xyz[2], 0, IStatusListener::SOLUTION_NONE};
  p.geo = IStatusListener::GEO_SOLUTION{lat, lon, h, 0, IStatusListener::SOLUTION_NONE};
  return p;
}

double Rad(double deg) {
  return deg * kPi / 180.0;
}

class StorageTest : public ::testing::Test {
 protected:
  // Must stay declared before storage: members are initialised in declaration order, and storage
  // is constructed from this map.
  corvel::LeapSecondMap leap;
  CAlmanacStorage storage{leap};

  // Hands the three elements of p over as separate outputs. The result must be checked before p is
  // read, since a refused request leaves p as it was.
  bool Coordinates(C::EConstellation c, std::uint8_t sv, const pellard::SYSTEMTIME& t, Vec& p) {
    return storage.CalculateSatellieCoordinates(c, sv, t, p[0], p[1], p[2]);
  }
};

// Every Keplerian kind against the reference orbit, then seen from observers around the globe, for
// almanacs from the current week back to four weeks old and one from next week.
TEST_F(StorageTest, KeplerianKindsMatchTheReferenceOrbitAndLookAngles) {
  for (const OrbitCase& c : kOrbits) {
    for (const int weeksBefore : {0, 1, 4, -1}) {
      SCOPED_TRACE(std::string(c.name) + ", almanac weeks before: " + std::to_string(weeksBefore));
      storage.Clear();
      storage.AddAlmanac(MakeRecord(c.kind, c.orbit, kWeek, weeksBefore));
      const auto t = GpsTime(kWeek, kSow);
      // Time from the almanac's reference to t. For GPS 5 in the same week it is 303634 - 319488 =
      // -15854 s; four weeks back it is 2419200 - 15854 = 2403346 s. A BeiDou row loses a further
      // 14 s.
      const double tk = weeksBefore * 604800.0 + kSow - SecondsBehindGps(c.kind) - c.orbit.toa;
      const Vec expected = ReferenceKepler(ReferenceElements(c.kind, c.orbit), tk);

      Vec p{};
      ASSERT_TRUE(Coordinates(CodeOf(c.kind), c.orbit.sv, t, p));
      const Vec diff{p[0] - expected[0], p[1] - expected[1], p[2] - expected[2]};
      // The limit is relative: at the GPS orbit radius of about 26,560 km it allows some 27 m.
      EXPECT_LT(Norm(diff), 1e-6 * Norm(expected));

      for (const Observer& o : kObservers) {
        double az = 0, el = 0, azRef = 0, elRef = 0;
        ASSERT_TRUE(storage.CalculateAZ_EL(CodeOf(c.kind), c.orbit.sv, t,
                                           PositionAt(Rad(o.latDeg), Rad(o.lonDeg), o.h), az, el));
        LookAngles(expected, Rad(o.latDeg), Rad(o.lonDeg), o.h, azRef, elRef);
        EXPECT_NEAR(el, elRef, 1e-6);
        // Azimuths just either side of north differ by almost a full turn although the directions
        // agree. The remainder brings such a difference back to nearly zero, and the range is then
        // checked separately.
        EXPECT_NEAR(std::remainder(az - azRef, 2 * kPi), 0.0, 1e-6);
        EXPECT_GE(az, 0.0);
        EXPECT_LT(az, 2 * kPi);
      }
    }
  }
}

TEST_F(StorageTest, RadiusStaysBetweenPerigeeAndApogee) {
  for (const OrbitCase& c : kOrbits) {
    SCOPED_TRACE(c.name);
    storage.Clear();
    storage.AddAlmanac(MakeRecord(c.kind, c.orbit, kWeek, 0));
    const Elements k = ReferenceElements(c.kind, c.orbit);
    // The starting values are worse than any real radius, so the first sample replaces both.
    double lowest = kInf, highest = 0;
    for (int minute = 0; minute < 24 * 60; minute += 7) {
      Vec p{};
      ASSERT_TRUE(Coordinates(CodeOf(c.kind), c.orbit.sv, GpsTime(kWeek, kSow + minute * 60), p));
      lowest = std::min(lowest, Norm(p));
      highest = std::max(highest, Norm(p));
    }
    // The factor 1e-9 only absorbs rounding. For GPS 9, with e = 0.3 and A near 26,555 km, the
    // radius has to stay between about 18,589 and 34,522 km.
    EXPECT_GE(lowest, k.A * (1 - k.e) * (1 - 1e-9));
    EXPECT_LE(highest, k.A * (1 + k.e) * (1 + 1e-9));
    // A day covers the whole orbit, so both ends are reached closely.
    EXPECT_LT(lowest, k.A * (1 - 0.9 * k.e) + 1);
    // Samples are seven minutes apart and need not hit the extreme point exactly, so nine tenths
    // of the eccentricity is enough. The extra metre gives nearly circular orbits some room.
    EXPECT_GT(highest, k.A * (1 + 0.9 * k.e) - 1);
  }
}

TEST_F(StorageTest, ObserverBelowTheSatelliteSeesItOverhead) {
  for (const OrbitCase& c : kOrbits) {
    SCOPED_TRACE(c.name);
    storage.Clear();
    storage.AddAlmanac(MakeRecord(c.kind, c.orbit, kWeek, 0));
    for (const int hour : {0, 5, 11}) {
      const auto t = GpsTime(kWeek, kSow + hour * 3600);
      Vec p{};
      ASSERT_TRUE(Coordinates(CodeOf(c.kind), c.orbit.sv, t, p));
      // The latitude must be the geodetic one: the observer then stands where the ellipsoid's
      // normal passes through the satellite, which makes it exactly overhead. A geocentric
      // latitude would tilt the line of sight.
      const Vec below = EcefToGeodetic(p);
      double az = 0, el = 0;
      ASSERT_TRUE(
          storage.CalculateAZ_EL(CodeOf(c.kind), c.orbit.sv, t, PositionAt(below[0], below[1], 0), az, el));
      // Azimuth is not compared, because it has no meaning for a satellite at the zenith.
      EXPECT_NEAR(el, kPi / 2, 1e-9);
    }
  }
}

TEST_F(StorageTest, SbasMovesAlongItsVelocity) {
  const double lon = Rad(-117);
  Body<38> b;
  // The cast drops the fraction towards zero, and the expected position below uses std::trunc so
  // that both start from the same whole metres.
  b.Put<std::uint8_t>(0, 131).Put<std::int32_t>(8, static_cast<std::int32_t>(42164000 * std::cos(lon)));
  b.Put<std::int32_t>(12, static_cast<std::int32_t>(42164000 * std::sin(lon))).Put<std::int32_t>(16, 12345);
  b.Put(20, 0.75f).Put(24, -1.25f).Put(28, 2.5f).Put<std::int32_t>(32, 300000);
  b.Put<std::uint16_t>(36, static_cast<std::uint16_t>((kWeek - 2) % 1024));
  storage.AddAlmanac(corvel::zqv::MakeAlmanac(Id('W', 'A'), b.data(), b.size()));

  // The almanac is two weeks old, so dt is 1209600 + 3634 = 1213234 s and x alone moves by 0.75 *
  // 1213234 = 909925.5 m. An error in the week or in a velocity field is therefore easy to see.
  const double dt = 2 * 604800.0 + kSow - 300000;
  const Vec expected{std::trunc(42164000 * std::cos(lon)) + 0.75 * dt,
                     std::trunc(42164000 * std::sin(lon)) - 1.25 * dt, 12345 + 2.5 * dt};
  Vec p{};
  ASSERT_TRUE(Coordinates(C::SBAS, 131, GpsTime(kWeek, kSow), p));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], expected[i], 1e-6);

  double az = 0, el = 0, azRef = 0, elRef = 0;
  ASSERT_TRUE(storage.CalculateAZ_EL(C::SBAS, 131, GpsTime(kWeek, kSow), PositionAt(Rad(34), Rad(-118), 100),
                                     az, el));
  LookAngles(expected, Rad(34), Rad(-118), 100, azRef, elRef);
  EXPECT_NEAR(el, elRef, 1e-6);
  // The satellite stands roughly south of this observer, far from the jump at north, so a plain
  // comparison will do.
  EXPECT_NEAR(az, azRef, 1e-6);
  EXPECT_FALSE(Coordinates(C::SBAS, 131, GpsTime(kWeek + 3, kSow), p));  // five weeks after the epoch
}

// Week numbers compared under their modulus: the difference is taken the short way round and is
// limited to four weeks (Galileo weeks are complete and unlimited).
TEST_F(StorageTest, WeekRollOver) {
  const Orbit gps = kOrbits[0].orbit;
  struct Case {
    const char* name;
    Kind kind;
    int almanacScaleWeek;  // as the body holds it
    int gpsWeek;
    // Worked by hand from the reduced weeks. For GPS 1023 at 2053, 2053 % 1024 is 5, and 5 - 1023
    // + 1024 = 6 is over the limit of four; at 2049 the same steps give 2.
    int difference;  // expected, or 99 for refused
  } cases[] = {
      {"GPS 1023 at 2049", Kind::GPS, 1023, 2049, 2},
      {"GPS 1023 at 2053", Kind::GPS, 1023, 2053, 99},
      {"GPS 1 at 2047", Kind::GPS, 1, 2047, -2},
      {"GPS 1020 at 2049", Kind::GPS, 1020, 2049, 99},
      {"BeiDou 255 at 257", Kind::BeiDou, 255, 1356 + 257, 2},
      {"BeiDou 254 at 259", Kind::BeiDou, 254, 1356 + 259, 99},
      {"IRNSS 1022 at 1025", Kind::IRNSS, 1022, 1024 + 1025, 3},
      {"QZSS 0 at 1020", Kind::QZSS, 0, 1020, -4},
      {"Galileo 1200 at 1321", Kind::Galileo, 1200, 1024 + 1321, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Orbit o = gps;
    // The Galileo field is a difference to the nominal root, so the full GPS root would be added
    // on top of it.
    if (c.kind == Kind::Galileo) o.sqrtA = -0.0625f;
    if (c.kind == Kind::QZSS) o.sv = 193;
    // The body's week: almanacScaleWeek = ScaleWeek(gpsWeek) - weeksBefore, whatever the modulus.
    const int weeksBefore = ScaleWeek(c.kind, c.gpsWeek) - c.almanacScaleWeek;
    storage.Clear();
    storage.AddAlmanac(MakeRecord(c.kind, o, c.gpsWeek, weeksBefore));
    Vec p{};
    const bool ok = Coordinates(CodeOf(c.kind), o.sv, GpsTime(c.gpsWeek, kSow), p);
    if (c.difference == 99) {
      EXPECT_FALSE(ok);
      continue;
    }
    ASSERT_TRUE(ok);
    const Vec expected =
        ReferenceKepler(ReferenceElements(c.kind, o),
                        c.difference * 604800.0 + kSow - SecondsBehindGps(c.kind) - o.toa);
    const Vec diff{p[0] - expected[0], p[1] - expected[1], p[2] - expected[2]};
    EXPECT_LT(Norm(diff), 1e-6 * Norm(expected));
  }
}

TEST(AlmanacTime, CalculateDifferenceTakesTheShortWayRound) {
  struct Case {
    std::uint16_t current, almanac, modulus;
    // The result lies above minus half the modulus and up to plus half: 600 - 50 = 550 wraps to
    // -474, while exactly 512 stays positive. The current week may exceed the modulus, as 2049
    // does.
    std::int16_t expected;
  } cases[] = {
      {1, 1023, 1024, 2},    {1023, 1, 1024, -2}, {2049, 1023, 1024, 2}, {5, 1, 1024, 4},
      {600, 50, 1024, -474}, {1, 255, 256, 2},    {300, 255, 256, 45},   {512, 0, 1024, 512},
  };
  for (const Case& c : cases) {
    std::int16_t d = 0;
    EXPECT_TRUE(CAlmanacStorage::CalculateDifference(c.current, c.almanac, c.modulus, d));
    EXPECT_EQ(d, c.expected) << c.current << " - " << c.almanac << " mod " << c.modulus;
  }
}

// BeiDou week and time of week against a count of its own: BeiDou week 0 began at UTC
// 2006-01-01 00:00:00, which is 2006-01-01 00:00:14 on the GPS scale, and the two scales never
// drift apart. Times are built from calendar dates here, not from GPS weeks.
TEST(AlmanacTime, BeiDouTimeRunsFourteenSecondsBehindGpsTime) {
  using pellard::CSystemTime;
  using pellard::CSystemTimeSpan;
  // The span is given in milliseconds, so 14000 is the 14 s between the two scales.
  const CSystemTime bdtEpochOnGpsScale = CSystemTime(2006, 1, 1) + CSystemTimeSpan(14000);
  struct Case {
    const char* name;
    CSystemTime gps;
    bool ok;
  } cases[] = {
      {"the epoch itself", bdtEpochOnGpsScale, true},
      {"one millisecond before the epoch", bdtEpochOnGpsScale + CSystemTimeSpan(-1), false},
      {"midnight GPS of the epoch day", CSystemTime(2006, 1, 1), false},
      {"a GPS week start (Sunday 2024-12-29)", CSystemTime(2024, 12, 29), true},
      {"13.999 s into that GPS week", CSystemTime(2024, 12, 29) + CSystemTimeSpan(13999), true},
      {"14 s into that GPS week", CSystemTime(2024, 12, 29) + CSystemTimeSpan(14000), true},
      {"a Saturday evening", CSystemTime(2031, 7, 19) + CSystemTimeSpan(0, 23, 59, 59, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint16_t week = 0;
    long ms = 0;
    const bool ok = CAlmanacStorage::ConvertSystemTimeToBeiDou(c.gps, week, ms);
    ASSERT_EQ(ok, c.ok);
    // For refused times only the return value is checked; week and ms have no expected value.
    if (!ok) continue;
    const std::int64_t sinceEpoch = (c.gps - bdtEpochOnGpsScale).GetTotalMilliseconds();
    // Whole weeks and the rest come from one millisecond count. 2024-12-29 00:00:00 is 991 weeks
    // less 14 s after the epoch, which gives week 990 and 604786000 ms; 14 s later it is week 991
    // and 0 ms.
    EXPECT_EQ(week, sinceEpoch / 604800000);
    EXPECT_EQ(ms, sinceEpoch % 604800000);
    // Against the GPS count: the same instant, 14 s less, on a week scale 1356 weeks later.
    std::uint16_t gpsWeek = 0;
    long gpsMs = 0;
    ASSERT_TRUE(CAlmanacStorage::ConvertSystemTimeToGPS(c.gps, gpsWeek, gpsMs));
    EXPECT_EQ((std::int64_t{gpsWeek} - 1356) * 604800000 + gpsMs - 14000,
              std::int64_t{week} * 604800000 + ms);
  }
  // The first 14 s of a GPS week still belong to the BeiDou week before.
  std::uint16_t week = 0;
  long ms = 0;
  ASSERT_TRUE(CAlmanacStorage::ConvertSystemTimeToBeiDou(GpsTime(2345, 5), week, ms));
  // Five seconds into the GPS week less 14 is -9 s, so the conversion has to borrow a week: 988,
  // with 604791000 ms.
  EXPECT_EQ(week, 2345 - 1356 - 1);
  EXPECT_EQ(ms, 604800000 - 9000);
}

TEST(AlmanacTime, WeeksOfEachScale) {
  std::uint16_t week = 0;
  long ms = 0;
  const auto t = GpsTime(2345, 123456.789);
  ASSERT_TRUE(CAlmanacStorage::ConvertSystemTimeToGPS(t, week, ms));
  EXPECT_EQ(week, 2345);
  EXPECT_EQ(ms, 123456789);
  ASSERT_TRUE(CAlmanacStorage::ConvertSystemTimeToGalileo(t, week, ms));
  EXPECT_EQ(week, 2345 - 1024);
  ASSERT_TRUE(CAlmanacStorage::ConvertSystemTimeToIRNSS(t, week, ms));
  EXPECT_EQ(week, 2345 - 1024);
  ASSERT_TRUE(CAlmanacStorage::ConvertSystemTimeToBeiDou(t, week, ms));
  EXPECT_EQ(week, 2345 - 1356);
  EXPECT_EQ(ms, 123456789 - 14000);
  // The third field is the day of the week and the fourth the day, so this is 30 February, which
  // does not exist even in a leap year.
  const pellard::SYSTEMTIME bad{2024, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(CAlmanacStorage::ConvertSystemTimeToGPS(bad, week, ms));
  EXPECT_TRUE(CAlmanacStorage::IsLeapYear(2000));
  EXPECT_FALSE(CAlmanacStorage::IsLeapYear(1900));
  // 1900 is no leap year, so the search has to pass over it in both directions: back from 1903 to
  // 1896 and on from 1897 to 1904. A year that is itself a leap year is returned unchanged, as
  // 2024 shows.
  EXPECT_EQ(CAlmanacStorage::GetPrevLeapYear(1903), 1896);
  EXPECT_EQ(CAlmanacStorage::GetNextLeapYear(1897), 1904);
  EXPECT_EQ(CAlmanacStorage::GetPrevLeapYear(2024), 2024);
}

TEST_F(StorageTest, QzssIsFoundByItsShortNumberAndItsL1SaifNumber) {
  const Orbit o = kOrbits[2].orbit;  // QZSS 193
  storage.AddAlmanac(MakeRecord(Kind::QZSS, o, kWeek, 0));
  Vec direct{}, shortNumber{}, saif{};
  const auto t = GpsTime(kWeek, kSow);
  ASSERT_TRUE(Coordinates(C::QZSS, 193, t, direct));
  // The numbers 1 and 183 both lead to the record stored as 193, by adding 192 and 10. The number
  // 2 would lead to 194, which is not stored.
  ASSERT_TRUE(Coordinates(C::QZSS, 1, t, shortNumber));
  ASSERT_TRUE(Coordinates(C::SAIF, 183, t, saif));
  EXPECT_EQ(direct, shortNumber);
  EXPECT_EQ(direct, saif);
  EXPECT_FALSE(Coordinates(C::QZSS, 2, t, direct));
  EXPECT_FALSE(Coordinates(C::GPS, 193, t, direct));  // the kind is not GPS
  // The one QZSS record is counted under both codes.
  EXPECT_EQ(storage.GetNumberOfSatellites(C::SAIF), 1u);
  EXPECT_EQ(storage.GetNumberOfSatellites(C::QZSS), 1u);
  EXPECT_EQ(storage.GetNumberOfSatellites(C::GPS), 0u);
  EXPECT_FALSE(storage.FindAlmanac(C::QZSS, 1));  // no redirection when finding
}

TEST_F(StorageTest, RefusesWithoutTimeAlmanacOrCompletePosition) {
  storage.AddAlmanac(MakeRecord(Kind::GPS, kOrbits[0].orbit, kWeek, 0));
  const auto t = GpsTime(kWeek, kSow);
  // Marker values: if they are still 7 after all the refusals, no failed request has written to
  // its outputs.
  double az = 7, el = 7;
  auto position = PositionAt(Rad(50), Rad(10), 0);
  pellard::SYSTEMTIME noYear = t;
  noYear.wYear = 0;
  EXPECT_FALSE(storage.CalculateAZ_EL(C::GPS, 5, noYear, position, az, el));
  EXPECT_FALSE(storage.CalculateAZ_EL(C::GPS, 6, t, position, az, el));
  auto noGeo = position;
  noGeo.geo.reset();
  EXPECT_FALSE(storage.CalculateAZ_EL(C::GPS, 5, t, noGeo, az, el));
  auto noXyz = position;
  noXyz.xyz.reset();
  EXPECT_FALSE(storage.CalculateAZ_EL(C::GPS, 5, t, noXyz, az, el));
  pellard::SYSTEMTIME invalid = t;
  invalid.wMonth = 13;
  EXPECT_FALSE(storage.CalculateAZ_EL(C::GPS, 5, invalid, position, az, el));
  EXPECT_EQ(az, 7);
  EXPECT_EQ(el, 7);
  // Has to come last, since it overwrites the markers. It shows that the unchanged inputs work, so
  // each refusal above came from the one thing that was altered.
  EXPECT_TRUE(storage.CalculateAZ_EL(C::GPS, 5, t, position, az, el));
}

TEST(AzimuthElevation, AzimuthIsCountedFromNorthThroughEastWithinOneTurn) {
  // Observer on the equator at longitude 0: north is +z, east is +y, up is +x.
  const double r = 20000e3;
  struct Case {
    double azimuth;
  } cases[] = {{0.25}, {-0.5}, {kPi / 2}, {3.0}, {-3.0}};
  for (const Case& c : cases) {
    // Places the satellite 1000 m up and r away horizontally, split into east and north by the
    // azimuth. The horizontal distance is r for every case, so the elevation is the same, about
    // 5e-5 rad.
    const corvel::almanac::Ecef sat{6378137.0 + 1000, r * std::sin(c.azimuth), r * std::cos(c.azimuth)};
    double az = 0, el = 0;
    ASSERT_TRUE(corvel::almanac::AzimuthElevation(sat, {6378137.0, 0, 0}, 0, 0, az, el));
    // A negative angle has to come back as its positive equivalent: -0.5 becomes about 5.783.
    EXPECT_NEAR(az, c.azimuth < 0 ? 2 * kPi + c.azimuth : c.azimuth, 1e-12);
    EXPECT_NEAR(el, std::atan2(1000, r), 1e-12);
  }
}

TEST_F(StorageTest, InclinationFollowsTheSatelliteNumberForBeiDouAndIrnss) {
  // The largest |z| / r over a day is the sine of the orbit's inclination.
  struct Case {
    Kind kind;
    std::uint8_t sv;
    float deltaI;
    double inclinationDeg;
  } cases[] = {
      {Kind::BeiDou, 60, 0.0f, 0.0}, {Kind::BeiDou, 11, 0.0f, 54.0}, {Kind::BeiDou, 5, 0.01f, 0.0},
      {Kind::IRNSS, 3, 0.0f, 5.0},   {Kind::IRNSS, 2, 0.0f, 29.0},   {Kind::IRNSS, 7, 0.0f, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sv));
    Orbit o{c.sv, 6493.5f, 0.001f, 0.2f, 0.3f, 0.4f, c.deltaI, 0.0f, 300000};
    storage.Clear();
    storage.AddAlmanac(MakeRecord(c.kind, o, kWeek, 0));
    double most = 0;
    for (int minute = 0; minute < 24 * 60; minute += 3) {
      Vec p{};
      ASSERT_TRUE(Coordinates(CodeOf(c.kind), c.sv, GpsTime(kWeek, kSow + minute * 60), p));
      // Turning from the inertial to the Earth-fixed frame is a rotation about z, which changes
      // neither z nor r, so the ratio can be taken from the returned coordinates directly.
      most = std::max(most, std::fabs(p[2]) / Norm(p));
    }
    // deltaI is in semicircles, hence the factor kPi: 0.01 for BeiDou 5 is 1.8 degrees. At three
    // minutes a step the best sample misses the peak by only about 2e-5 of its value, well within
    // the tolerance.
    EXPECT_NEAR(std::asin(most), Rad(c.inclinationDeg) + (c.kind == Kind::BeiDou ? c.deltaI * kPi : 0.0),
                2e-4);
  }
}

TEST_F(StorageTest, GalileoWeeksAreUnlimitedButNeverOverflow) {
  Orbit o = kOrbits[3].orbit;
  Vec p{};
  // 3,000 weeks are 1,814,400,000 s, below the signed 32-bit limit of 2,147,483,647; 5,000 weeks
  // are 3,024,000,000. No Clear is needed between the steps, because a record replaces the earlier
  // one of the same satellite.
  storage.AddAlmanac(MakeRecord(Kind::Galileo, o, kWeek, 3000));
  EXPECT_TRUE(Coordinates(C::GALILEO, o.sv, GpsTime(kWeek, kSow), p));
  // 5,000 weeks are more seconds than 32 bits hold.
  storage.AddAlmanac(MakeRecord(Kind::Galileo, o, kWeek, 5000));
  EXPECT_FALSE(Coordinates(C::GALILEO, o.sv, GpsTime(kWeek, kSow), p));
  storage.AddAlmanac(MakeRecord(Kind::Galileo, o, kWeek, -5000));
  EXPECT_FALSE(Coordinates(C::GALILEO, o.sv, GpsTime(kWeek, kSow), p));
}

// Bytes that give no orbit are refused, whichever field carries them.
TEST_F(StorageTest, MalformedKeplerianAlmanacsGiveFalse) {
  // The values must stay bad after the kind's own offset is added: an eccentricity of -0.1 is
  // still -0.04 with the 0.06 of QZSS.
  struct Corruption {
    const char* name;
    void (*apply)(Orbit&);
  } corruptions[] = {
      {"e NaN", [](Orbit& o) { o.e = static_cast<float>(kNaN); }},
      {"e inf", [](Orbit& o) { o.e = static_cast<float>(kInf); }},
      {"e 1", [](Orbit& o) { o.e = 1.0f; }},
      {"e 1.5", [](Orbit& o) { o.e = 1.5f; }},
      {"e -0.1", [](Orbit& o) { o.e = -0.1f; }},
      {"sqrtA 0", [](Orbit& o) { o.sqrtA = 0.0f; }},
      {"sqrtA NaN", [](Orbit& o) { o.sqrtA = static_cast<float>(kNaN); }},
      {"sqrtA inf", [](Orbit& o) { o.sqrtA = static_cast<float>(kInf); }},
      {"sqrtA 1e-30", [](Orbit& o) { o.sqrtA = 1e-30f; }},
      {"M0 NaN", [](Orbit& o) { o.M0 = static_cast<float>(kNaN); }},
      {"node inf", [](Orbit& o) { o.node0 = static_cast<float>(kInf); }},
      {"omega NaN", [](Orbit& o) { o.omega = static_cast<float>(kNaN); }},
      {"node rate inf", [](Orbit& o) { o.nodeRate = static_cast<float>(kInf); }},
  };
  for (const OrbitCase& c : kOrbits) {
    for (const Corruption& k : corruptions) {
      // A copy, so that each corruption is applied alone to a valid orbit.
      Orbit o = c.orbit;
      k.apply(o);
      // Galileo's field is the difference to the nominal root: a small one is a valid orbit.
      const std::string name = k.name;
      if (c.kind == Kind::Galileo && (name == "sqrtA 0" || name == "sqrtA 1e-30")) continue;
      SCOPED_TRACE(std::string(c.name) + ": " + k.name);
      storage.Clear();
      storage.AddAlmanac(MakeRecord(c.kind, o, kWeek, 0));
      Vec p{7, 7, 7};
      EXPECT_FALSE(Coordinates(CodeOf(c.kind), c.orbit.sv, GpsTime(kWeek, kSow), p));
      EXPECT_EQ(p, (Vec{7, 7, 7}));
    }
  }
  Body<38> sbas;
  // Offset 20 holds the x velocity. The week is the current one, so the age of the almanac is not
  // what causes the refusal.
  sbas.Put<std::uint8_t>(0, 120).Put(20, static_cast<float>(kNaN)).Put<std::uint16_t>(36, kWeek % 1024);
  storage.AddAlmanac(corvel::zqv::MakeAlmanac(Id('W', 'A'), sbas.data(), sbas.size()));
  Vec p{};
  EXPECT_FALSE(Coordinates(C::SBAS, 120, GpsTime(kWeek, kSow), p));
}

// Writes the low byte first: 297 is 0x0129 and becomes 0x29, 0x01.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Random bytes of every kind, with the week fields set so that most bodies reach the orbit code and
// every other one with an eccentricity in [0, 1): each request returns, and whatever it returns as
// true is finite.
TEST_F(StorageTest, RandomBodiesNeverHangAndNeverYieldNonFinitePositions) {
  // GLONASS coordinates are requested in this test alone, and it is also the only one that enters
  // a leap-second count for the week.
  leap[static_cast<std::uint16_t>(kWeek)] = 18;
  // The fixed seed makes a failing round repeatable. The standard fixes the engine's numbers but
  // not those of the distributions, so another library may produce other bodies.
  std::mt19937 random(20240915);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  struct Kind7 {
    std::uint16_t id;
    std::size_t length;
    C::EConstellation code;
    // Offset of the eccentricity in the body, with 0 for none, as for SBAS. Byte 0 holds the
    // satellite number, so 0 can never be a real offset here.
    std::size_t eccentricity;
    void (*week)(std::vector<std::uint8_t>&);
  };
  const Kind7 kinds[] = {
      {Id('G', 'A'), 46, C::GPS, 22, [](std::vector<std::uint8_t>& b) { Put16(b, 1, kWeek % 1024); }},
      {Id('N', 'A'), 45, C::GLONASS, 21, [](std::vector<std::uint8_t>& b) { b[8] |= 1; }},
      {Id('L', 'A'), 47, C::GALILEO, 5,
       [](std::vector<std::uint8_t>& b) {
         b[43] = (kWeek - 1024) % 4;
         Put16(b, 45, (kWeek - 1024) / 4);
       }},
      {Id('B', 'A'), 45, C::BEIDOU, 9, [](std::vector<std::uint8_t>& b) { b[41] = (kWeek - 1356) % 256; }},
      {Id('W', 'A'), 38, C::SBAS, 0, [](std::vector<std::uint8_t>& b) { Put16(b, 36, kWeek % 1024); }},
      {Id('Q', 'A'), 46, C::QZSS, 22, [](std::vector<std::uint8_t>& b) { Put16(b, 1, kWeek % 1024); }},
      {Id('I', 'A'), 47, C::IRNSS, 31,
       [](std::vector<std::uint8_t>& b) { Put16(b, 1, (kWeek - 1024) % 1024); }},
  };
  int computed = 0;
  for (int round = 0; round < 7000; ++round) {
    const Kind7& k = kinds[round % 7];
    std::vector<std::uint8_t> body(k.length);
    for (auto& b : body) b = static_cast<std::uint8_t>(byte(random));
    // Must follow the random fill: the number has to match the satellite requested below, and the
    // week has to be close enough for the orbit to be computed.
    body[0] = 1;
    k.week(body);
    // round / 7 counts passes over the table, so every second pass treats all kinds that have an
    // eccentricity. Testing the remainder after the modulus 7 would tie the choice to the kind
    // instead.
    if ((round / 7) % 2 == 1 && k.eccentricity != 0) {
      const auto e = std::bit_cast<std::uint32_t>(unit(random));
      for (int i = 0; i < 4; ++i) body[k.eccentricity + i] = static_cast<std::uint8_t>(e >> (8 * i));
    }
    auto record = corvel::zqv::MakeAlmanac(k.id, body.data(), body.size());
    ASSERT_TRUE(record);
    storage.Clear();
    storage.AddAlmanac(record);
    Vec p{};
    // The time runs from 0 to 510000 s and so stays inside the GPS week, but a draw of 0 falls
    // into the BeiDou week before.
    if (Coordinates(k.code, 1, GpsTime(kWeek, byte(random) * 2000), p)) {
      ++computed;
      EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    }
  }
  // Without this the test would also pass if every body were refused and no position were ever
  // examined.
  EXPECT_GT(computed, 100);
}

TEST_F(StorageTest, StoresTheNewestRecordPerSatelliteAndEnumeratesInKeyOrder) {
  // A null record has to be ignored; the counts and the enumeration below would show it otherwise.
  storage.AddAlmanac(nullptr);
  Body<45> glonass;
  glonass.Put<std::uint8_t>(0, 9).Put<std::int8_t>(1, -7).Put<std::uint8_t>(8, 1);
  Body<47> galileo;
  galileo.Put<std::uint8_t>(0, 11);
  Body<47> galileoOutOfRange;
  galileoOutOfRange.Put<std::uint8_t>(0, 40);
  Body<45> beidou;
  beidou.Put<std::uint8_t>(0, 60);
  Body<38> sbas;
  sbas.Put<std::uint8_t>(0, 131);
  Body<47> irnss;
  irnss.Put<std::uint8_t>(0, 3);
  Body<46> gpsSick;
  // This body differs from gpsWell only in byte 8, which therefore decides its health. The sense
  // is opposite for GLONASS, where a 1 in byte 8 counts as healthy.
  gpsSick.Put<std::uint8_t>(0, 5).Put<std::uint8_t>(8, 1);
  Body<46> gpsWell;
  gpsWell.Put<std::uint8_t>(0, 5);
  Body<46> qzss;
  qzss.Put<std::uint8_t>(0, 194);
  using corvel::zqv::MakeAlmanac;
  // The order of adding deliberately differs from the expected order of enumeration, so the latter
  // cannot simply be the order of arrival.
  storage.AddAlmanac(MakeAlmanac(Id('I', 'A'), irnss.data(), irnss.size()));
  storage.AddAlmanac(MakeAlmanac(Id('Q', 'A'), qzss.data(), qzss.size()));
  storage.AddAlmanac(MakeAlmanac(Id('G', 'A'), gpsSick.data(), gpsSick.size()));
  storage.AddAlmanac(MakeAlmanac(Id('W', 'A'), sbas.data(), sbas.size()));
  storage.AddAlmanac(MakeAlmanac(Id('B', 'A'), beidou.data(), beidou.size()));
  storage.AddAlmanac(MakeAlmanac(Id('L', 'A'), galileoOutOfRange.data(), galileoOutOfRange.size()));
  storage.AddAlmanac(MakeAlmanac(Id('L', 'A'), galileo.data(), galileo.size()));
  storage.AddAlmanac(MakeAlmanac(Id('N', 'A'), glonass.data(), glonass.size()));
  EXPECT_FALSE(storage.IsHealthy(C::GPS, 5));
  storage.AddAlmanac(MakeAlmanac(Id('G', 'A'), gpsWell.data(), gpsWell.size()));  // replaces
  EXPECT_TRUE(storage.IsHealthy(C::GPS, 5));
  EXPECT_TRUE(storage.IsHealthy(C::GLONASS, 9));
  EXPECT_FALSE(storage.IsHealthy(C::GALILEO, 11));  // no rule for the other kinds
  EXPECT_FALSE(storage.IsHealthy(C::GPS, 6));
  EXPECT_EQ(storage.GetNumberOfSatellites(C::GPS), 1u);
  // Number 40 is stored and counted like any other, although the enumeration below reports it as
  // 0.
  EXPECT_EQ(storage.GetNumberOfSatellites(C::GALILEO), 2u);
  EXPECT_EQ(storage.GetNumberOfSatellites(C::OTHER), 0u);
  EXPECT_EQ(storage.GetNumberOfSatellites(C::NONE), 0u);

  // Starts with three entries to show that EnumSatellites replaces what the vector held and does
  // not append to it.
  std::vector<IStatusListener::SatelliteInfo> satellites(3);
  storage.EnumSatellites(satellites);
  // GPS 5, GLONASS slot 9 (channel -7), Galileo 11 and 40, BeiDou 60, SBAS 131, QZSS 194, IRNSS 3.
  const std::vector<std::uint8_t> numbers{5, 38, 81, 0, 241, 131, 194, 171};
  ASSERT_EQ(satellites.size(), numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    IStatusListener::SatelliteInfo expected;
    expected.number = numbers[i];
    // The GLONASS entry alone carries its slot here as well. The structs are compared whole, so
    // every other field must keep its default value.
    if (i == 1) expected.systemNumber = 9;
    EXPECT_EQ(satellites[i], expected) << i;
  }
  storage.Clear();
  storage.EnumSatellites(satellites);
  EXPECT_TRUE(satellites.empty());
  EXPECT_FALSE(storage.FindAlmanac(C::GPS, 5));
}

}  // namespace
