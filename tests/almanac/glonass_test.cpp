/*
 * Checks GLONASS almanac positions at three levels: the orbit calculation alone, the change from
 * GPS time to GLONASS day and second, and the almanac storage that joins the two. Test elements
 * are packed into a message body, parsed back into an almanac, and the position is compared with a
 * second evaluation written here in long double. The storage tests share a leap second table that
 * the storage reads by reference, so an entry has to be in the table before a GLONASS position can
 * be had. The other tests cover damaged elements, day numbers at the ends of the four-year
 * interval, and unhealthy satellites.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "almanac_fixtures.h"
#include "corvel/IUTCParametersListener.h"
#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/almanacstorage.h"
#include "tavrin/listeners/glonassorbit.h"

namespace {

using namespace almanac_test;
using corvel::CAlmanacStorage;
using corvel::zqv::GLONASSAlmanac;
namespace C = corvel::zqv::Constellation;

// The declared type of each field sets how many bytes MakeGlonass writes for it, so changing a
// type changes the body layout. Fields without an initializer must be set before use; IcdExample
// sets all of them.
struct GlonassElements {
  // The storage tests ask for satellite 1, which is this default.
  std::uint8_t slot = 1;
  std::int8_t channel = 1;
  std::int16_t day;  // N_A
  float nodeTime;    // t_lambda, s
  // Bit 0 set means healthy: the default 1 passes IsHealthy, while 0xFE, with bit 0 alone clear,
  // does not.
  std::uint8_t flags = 1;
  // Added to the time since the node passage, so a positive value moves the prediction later.
  double interval = 0;  // tau, s
  float e;
  float node;              // lambda_A, semicircles
  float perigee;           // omega_A, semicircles
  float periodCorrection;  // Delta T, s
  float periodRate;        // Delta T', s per orbit squared
  float inclination;       // Delta i to 63 degrees, semicircles
};

// Builds the record through the real parser instead of filling it directly. The result is null if
// the parser returns another kind of record, and the tests dereference it unchecked.
std::shared_ptr<GLONASSAlmanac> MakeGlonass(const GlonassElements& g) {
  // Offsets follow the field widths: the double at 13 ends where e starts at 21, and the last
  // float at 41 ends at 45. Bytes 9 to 12 are not written and stay zero.
  Body<45> b;
  b.Put(0, g.slot).Put(1, g.channel).Put(2, g.day).Put(4, g.nodeTime).Put(8, g.flags).Put(13, g.interval);
  b.Put(21, g.e).Put(25, g.node).Put(29, g.perigee).Put(33, g.periodCorrection).Put(37, g.periodRate);
  b.Put(41, g.inclination);
  return std::dynamic_pointer_cast<GLONASSAlmanac>(
      corvel::zqv::MakeAlmanac(Id('N', 'A'), b.data(), b.size()));
}

// The almanac of the worked example in "GLONASS Interface Control Document, Edition 5.1, 2008,
// Appendix A.3.2": almanac of day 1452, position wanted on day 1453 at 51,300 s. The example's
// inclination (64.8 degrees less 0.000129 semicircles) is written here as the body carries it, a
// correction to 63 degrees. The expected coordinates are not the appendix's printed figures: they
// come from ReferenceGlonass below, a second evaluation of the appendix's equations.
GlonassElements IcdExample() {
  GlonassElements g;
  g.day = 1452;
  g.nodeTime = 33571.625f;
  g.e = 0.000432968139648438f;
  g.node = -0.293967247009277f;
  g.perigee = 0.57867431640625f;
  // Correction to a nominal 43,200 s, which gives 40,544.238 s from one node passage to the next.
  g.periodCorrection = -2655.76171875f;
  g.periodRate = 0.000549316f;
  // (64.8 - 63) / 180 = 0.01 semicircles, less 0.000129 gives about 0.00987.
  g.inclination = 0.0098705291748047f;
  return g;
}

// The appendix's algorithm evaluated independently in extended precision: the osculating period by
// a fixed number of rounds, Kepler's equation by Newton's method, the true anomaly from the sine
// and cosine of the eccentric anomaly, and the position as R3(-lambda) R1(-i) applied to the
// orbital-plane vector.
using LD = long double;

// Periodic changes of the elements at mean argument L, in the order a, h, l, node, inclination, L.
// ReferenceGlonass picks them by index, so the order must stay. The change of a is relative to a,
// and the others are absolute. S(m) and K(m) are the sine and cosine of m times L.
std::array<LD, 6> Perturbations(LD L, LD B, LD h, LD l, LD i) {
  const LD s = std::sin(i), c = std::cos(i), k = B * (1 - 1.5L * s * s);
  auto S = [&](int m) { return std::sin(m * L); };
  auto K = [&](int m) { return std::cos(m * L); };
  const LD da = 2 * k * (l * K(1) + h * S(1)) +
                B * s * s * (h * S(1) / 2 - l * K(1) / 2 + K(2) + 3.5L * l * K(3) + 3.5L * h * S(3));
  const LD dh =
      k * (S(1) + 1.5L * l * S(2) - 1.5L * h * K(2)) -
      B * s * s / 4 * (S(1) - 7 * S(3) / 3 + 5 * l * S(2) - 8.5L * l * S(4) + 8.5L * h * K(4) + h * K(2)) -
      B * c * c * l * S(2) / 2;
  const LD dl =
      k * (K(1) + 1.5L * l * K(2) + 1.5L * h * S(2)) -
      B * s * s / 4 * (l * K(2) - K(1) - 7 * K(3) / 3 - 5 * h * S(2) - 8.5L * l * K(4) - 8.5L * h * S(4)) +
      B * c * c * h * S(2) / 2;
  const LD dnode =
      -B * c * (3.5L * l * S(1) - 2.5L * h * K(1) - S(2) / 2 - 7 * l * S(3) / 6 + 7 * h * K(3) / 6);
  const LD di = B * s * c / 2 * (-l * K(1) + h * S(1) + K(2) + 7 * l * K(3) / 3 + 7 * h * S(3) / 3);
  const LD dL =
      2 * k * (1.75L * l * S(1) - 1.75L * h * K(1)) +
      3 * B * s * s *
          (-7 * h * K(1) / 24 - 7 * l * S(1) / 24 - 49 * h * K(3) / 72 + 49 * l * S(3) / 72 + S(2) / 4) +
      B * c * c * (3.5L * l * S(1) - 2.5L * h * K(1) - S(2) / 2 + 7 * l * S(3) / 6 + 7 * h * K(3) / 6);
  return {da, dh, dl, dnode, di, dL};
}

// Works in kilometres and radians and changes to metres only at the radius. It takes secondsOfDay
// as the caller rounded it, so the caller must pass the same float value that the tested function
// gets.
Vec ReferenceGlonass(const GlonassElements& g, int day, double secondsOfDay) {
  const LD pi = 3.141592653589793238462643383279502884L;
  const LD GM = 398600.4418L, ae = 6378.136L, J2 = 1082.62575e-6L, earthRate = 7.292115e-5L;
  const LD e = g.e, perigeeA = g.perigee * pi;
  // For day 1453 at 51,300 s: 86,400 + (51,300 - 33,571.625) = 104,128.375 s.
  const LD dt = (day - g.day) * 86400.0L + (secondsOfDay - g.nodeTime) + g.interval;
  const LD i = 63 * pi / 180 + g.inclination * pi;
  const LD Tnode = 43200.0L + g.periodCorrection;
  // Whole orbits since the node passage: 104,128.375 / 40,544.238 = 2.57 gives 2. Floor matters
  // before the passage: -13,571.125 s gives -1, not 0, so the time left within the orbit stays
  // positive.
  const LD W = std::floor(dt / Tnode);
  // Orbit W lasts 2W + 1 times the rate longer than the nominal one; with W = 2 that adds five
  // times the rate.
  const LD Tdr = Tnode + (2 * W + 1) * g.periodRate;
  const LD n = 2 * pi / Tdr;
  LD T = Tdr, a = 0, p = 0;
  // The osculating period depends on p, and p on the period through a, so the two are found by
  // repeated substitution starting from Tdr.
  for (int round = 0; round < 30; ++round) {
    a = std::cbrt(GM * (T / (2 * pi)) * (T / (2 * pi)));
    p = a * (1 - e * e);
    const LD q = 1 + e * std::cos(perigeeA);
    T = Tdr / (1 - 1.5L * J2 * (ae / p) * (ae / p) *
                       ((2 - 2.5L * std::sin(i) * std::sin(i)) * std::pow(1 - e * e, 1.5L) / (q * q) +
                        q * q * q / (1 - e * e)));
  }
  // Subtracting the Earth's rotation along with the drift of the node gives a longitude in the
  // Earth-fixed frame.
  const LD node = g.node * pi - (1.5L * J2 * n * (ae / p) * (ae / p) * std::cos(i) + earthRate) * dt;
  const LD perigee =
      perigeeA - 0.75L * J2 * n * (ae / p) * (ae / p) * (1 - 5 * std::cos(i) * std::cos(i)) * dt;
  // At the ascending node the argument of latitude is 0, so the true anomaly there is minus the
  // perigee argument. That is where the leading minus comes from.
  const LD E0 = -2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(perigee / 2));
  const LD L1 = perigee + E0 - e * std::sin(E0);
  // The first W orbits together last W * Tnode + W * W * rate, because the odd numbers 1, 3, ...
  // up to 2W - 1 add up to W squared. What is left is the time since the latest node passage.
  const LD L2 = L1 + n * (dt - Tnode * W - g.periodRate * W * W);
  const LD B = 1.5L * J2 * (ae / a) * (ae / a);
  // The eccentricity is carried as two components because its perigee angle is poorly defined on a
  // nearly circular orbit. The corrections are added to the components, and e2 and perigee2 are
  // recovered from them afterwards.
  const LD h = e * std::sin(perigee), l = e * std::cos(perigee);
  // The almanac elements hold at the node passage and already contain the periodic terms of that
  // point, so only the difference between the two points is applied. At the passage itself L2
  // equals L1 and every correction cancels.
  const auto d1 = Perturbations(L1, B, h, l, i), d2 = Perturbations(L2, B, h, l, i);
  const LD a2 = a + a * (d2[0] - d1[0]);
  const LD h2 = h + d2[1] - d1[1], l2 = l + d2[2] - d1[2];
  const LD e2 = std::sqrt(h2 * h2 + l2 * l2);
  const LD node2 = node + d2[3] - d1[3], i2 = i + d2[4] - d1[4];
  const LD perigee2 = std::atan2(h2, l2);
  const LD M = L2 + d2[5] - d1[5] - perigee2;
  LD E = M;
  for (int round = 0; round < 30; ++round) E -= (E - e2 * std::sin(E) - M) / (1 - e2 * std::cos(E));
  const LD nu = std::atan2(std::sqrt(1 - e2 * e2) * std::sin(E), std::cos(E) - e2);
  const LD u = nu + perigee2;
  const LD r = 1000 * a2 * (1 - e2 * e2) / (1 + e2 * std::cos(nu));
  const LD px = r * std::cos(u), py = r * std::sin(u) * std::cos(i2), pz = r * std::sin(u) * std::sin(i2);
  return {static_cast<double>(px * std::cos(node2) - py * std::sin(node2)),
          static_cast<double>(px * std::sin(node2) + py * std::cos(node2)), static_cast<double>(pz)};
}

// In metres, as both positions are.
double Distance(const Vec& a, const Vec& b) {
  return Norm(Vec{a[0] - b[0], a[1] - b[1], a[2] - b[2]});
}

// The limit is 1 cm against the long double reference. The cases run both ways in time: day 1401
// lies about 109.5 orbits before the node passage, so W is -110, and day 1490 lies 38 days after
// the almanac's day.
TEST(GlonassOrbit, IcdExampleAndOtherIntervalsMatchTheReference) {
  const auto example = IcdExample();
  struct Case {
    int day;
    double secondsOfDay;
    double interval;
  } cases[] = {
      {1453, 51300, 0},      // the appendix's epoch
      {1452, 33571.625, 0},  // at the node passage itself
      {1452, 20000.5, 0},    // before it
      {1460, 86399, 0},     {1401, 12.25, 0}, {1453, 51300, -3600.5}, {1490, 43210, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.secondsOfDay));
    auto g = example;
    g.interval = c.interval;
    const auto almanac = MakeGlonass(g);
    corvel::almanac::Ecef p{};
    ASSERT_TRUE(corvel::almanac::GlonassPosition(*almanac, static_cast<std::int16_t>(c.day),
                                                 static_cast<float>(c.secondsOfDay), p));
    // The same cast to float is made for both sides; otherwise a time that float cannot hold
    // exactly would show up as a false position error.
    EXPECT_LT(Distance(p, ReferenceGlonass(g, c.day, static_cast<float>(c.secondsOfDay))), 0.01);
  }
}

// Day 1454 without a correction and day 1453 with 86,400 s both give 190,528.375 s since the node
// passage. The two positions may therefore differ by rounding only.
TEST(GlonassOrbit, IntervalCorrectionShiftsThePredictionInterval) {
  auto g = IcdExample();
  corvel::almanac::Ecef later{}, corrected{};
  ASSERT_TRUE(corvel::almanac::GlonassPosition(*MakeGlonass(g), 1454, 51300, later));
  g.interval = 86400;
  ASSERT_TRUE(corvel::almanac::GlonassPosition(*MakeGlonass(g), 1453, 51300, corrected));
  EXPECT_LT(Distance(later, corrected), 1e-6);
}

// Needs no reference: it samples 24 hours, a little over two orbits, and checks radius and
// inclination. The radius should stay near 25,510 km, where the eccentricity alone moves it by
// about 11 km either way.
TEST(GlonassOrbit, StaysOnAGlonassOrbit) {
  const auto almanac = MakeGlonass(IcdExample());
  double lowest = 1e300, highest = 0, most = 0;
  for (int minute = 0; minute < 24 * 60; minute += 4) {
    corvel::almanac::Ecef p{};
    ASSERT_TRUE(corvel::almanac::GlonassPosition(*almanac, 1453, static_cast<float>(minute * 60), p));
    lowest = std::min(lowest, Norm(p));
    highest = std::max(highest, Norm(p));
    // The largest |z| / r over an orbit is the sine of the inclination. A 4-minute step is about
    // 2.1 degrees of orbit, so the nearest sample misses the peak by at most some 0.02 degrees of
    // latitude, within the 0.05 allowed.
    most = std::max(most, std::fabs(p[2]) / Norm(p));
  }
  EXPECT_GT(lowest, 25480e3);
  EXPECT_LT(highest, 25540e3);
  // 63 + 0.0098705 * 180 = 64.777 degrees.
  EXPECT_NEAR(std::asin(most) * 180 / kPi, 64.78, 0.05);
}

// Covers values that are not finite as well as finite ones that make no orbit, such as a
// correction of -43,200 s, which leaves a period of zero. NaN compares false with everything, so a
// plain range test can let it through; that is why several fields have a NaN case.
TEST(GlonassOrbit, MalformedAlmanacsGiveFalse) {
  // Being constexpr, these can be read inside the lambdas below without a capture. A lambda with a
  // capture would not convert to the function pointer in Corruption.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Corruption {
    const char* name;
    void (*apply)(GlonassElements&);
  } corruptions[] = {
      {"e NaN", [](GlonassElements& g) { g.e = kNaN; }},
      {"e 1", [](GlonassElements& g) { g.e = 1.0f; }},
      {"e 3", [](GlonassElements& g) { g.e = 3.0f; }},
      {"e -0.01", [](GlonassElements& g) { g.e = -0.01f; }},
      {"period zero", [](GlonassElements& g) { g.periodCorrection = -43200.0f; }},
      {"period negative", [](GlonassElements& g) { g.periodCorrection = -50000.0f; }},
      {"period NaN", [](GlonassElements& g) { g.periodCorrection = kNaN; }},
      {"period rate inf", [](GlonassElements& g) { g.periodRate = kInf; }},
      {"period rate huge", [](GlonassElements& g) { g.periodRate = -1e30f; }},
      {"interval NaN", [](GlonassElements& g) { g.interval = std::numeric_limits<double>::quiet_NaN(); }},
      {"interval 1e300", [](GlonassElements& g) { g.interval = 1e300; }},
      {"interval inf", [](GlonassElements& g) { g.interval = -std::numeric_limits<double>::infinity(); }},
      {"node time NaN", [](GlonassElements& g) { g.nodeTime = kNaN; }},
      {"inclination NaN", [](GlonassElements& g) { g.inclination = kNaN; }},
      {"node inf", [](GlonassElements& g) { g.node = kInf; }},
      {"perigee NaN", [](GlonassElements& g) { g.perigee = kNaN; }},
  };
  for (const Corruption& c : corruptions) {
    SCOPED_TRACE(c.name);
    auto g = IcdExample();
    c.apply(g);
    // The sevens are a marker: a refused almanac must leave the caller's position as it was.
    corvel::almanac::Ecef p{7, 7, 7};
    EXPECT_FALSE(corvel::almanac::GlonassPosition(*MakeGlonass(g), 1453, 51300, p));
    EXPECT_EQ(p, (corvel::almanac::Ecef{7, 7, 7}));
  }
}

// --- time and leap seconds -----------------------------------------------------------------------

std::uint16_t GpsWeekOf(const pellard::SYSTEMTIME& t) {
  std::uint16_t week = 0;
  long ms = 0;
  // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
  // returns one. After a failure the test goes on with whatever week holds.
  EXPECT_TRUE(CAlmanacStorage::ConvertSystemTimeToGPS(t, week, ms));
  return week;
}

class GlonassStorageTest : public ::testing::Test {
 protected:
  // Declared before storage because members are built in this order and storage is constructed
  // from it. Each test gets a fresh, empty table.
  corvel::LeapSecondMap leap;
  CAlmanacStorage storage{leap};

  bool Coordinates(C::EConstellation c, std::uint8_t sv, const pellard::SYSTEMTIME& t, Vec& p) {
    return storage.CalculateSatellieCoordinates(c, sv, t, p[0], p[1], p[2]);
  }
};

// Day 1453 of the interval that starts in 2008 is 23 December 2011; 51,300 s of GLONASS time
// (UTC + 3 h) is 11:15:00 UTC, which is 11:15:15 GPS time with the 15 leap seconds of 2011.
const pellard::SYSTEMTIME kExampleGpsTime = pellard::CSystemTime(2011, 12, 23, 11, 15, 15);

// Going from GPS time, 11:15:15 less 15 s plus 3 h is 14:15:00, or 51,300 s. The almanac's day
// 1452 goes in as well, since it decides which four-year interval the day is counted in.
TEST_F(GlonassStorageTest, GpsTimeBecomesGlonassTimeThroughTheLeapSeconds) {
  storage.AddAlmanac(MakeGlonass(IcdExample()));
  leap[GpsWeekOf(kExampleGpsTime)] = 15;
  std::int16_t day = 0;
  float seconds = 0;
  ASSERT_TRUE(storage.ConvertSystemTimeToGLONASS(kExampleGpsTime, 1452, day, seconds));
  EXPECT_EQ(day, 1453);
  EXPECT_EQ(seconds, 51300.0f);

  Vec p{};
  ASSERT_TRUE(Coordinates(C::GLONASS, 1, kExampleGpsTime, p));
  EXPECT_LT(Distance(p, ReferenceGlonass(IcdExample(), 1453, 51300)), 0.01);
  EXPECT_TRUE(storage.IsHealthy(C::GLONASS, 1));
}

// The leap table stays empty. The GPS satellite shows that the refusal concerns GLONASS alone and
// not the time or the storage.
TEST_F(GlonassStorageTest, WithoutLeapSecondsGlonassFailsWhileGpsStillWorks) {
  storage.AddAlmanac(MakeGlonass(IcdExample()));
  Body<46> gps;
  // The types are spelled out because a bare 5 is an int and would be written as four bytes. The
  // week is stored modulo 1024: 1668 becomes 644.
  gps.Put<std::uint8_t>(0, 5).Put<std::uint16_t>(1, GpsWeekOf(kExampleGpsTime) % 1024).Put(18, 5153.6f);
  storage.AddAlmanac(corvel::zqv::MakeAlmanac(Id('G', 'A'), gps.data(), gps.size()));
  Vec p{};
  EXPECT_FALSE(Coordinates(C::GLONASS, 1, kExampleGpsTime, p));
  EXPECT_TRUE(Coordinates(C::GPS, 5, kExampleGpsTime, p));
}

// An entry one week away is accepted and one two weeks away is not, under full and reduced numbers
// alike. The reduced keys here are 644, 643 and 645.
TEST_F(GlonassStorageTest, LeapSecondsOfANeighbouringWeekServe) {
  storage.AddAlmanac(MakeGlonass(IcdExample()));
  const int week = GpsWeekOf(kExampleGpsTime);  // 1668
  struct Case {
    const char* name;
    int key;
    bool found;
  } cases[] = {
      {"this week", week, true},
      {"the week before", week - 1, true},
      {"the week after", week + 1, true},
      {"two weeks before", week - 2, false},
      {"two weeks after", week + 2, false},
      {"this week modulo 1024", week % 1024, true},
      {"the week before modulo 1024", (week - 1) % 1024, true},
      {"the week after modulo 1024", (week + 1) % 1024, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leap.clear();
    leap[static_cast<std::uint16_t>(c.key)] = 15;
    Vec p{};
    EXPECT_EQ(Coordinates(C::GLONASS, 1, kExampleGpsTime, p), c.found);
  }
}

TEST(LeapSeconds, LookUpOrderAndWrapAtWeekZero) {
  // Every value is different, so the result tells which key was used. 297 is 2345 modulo 1024.
  // Erasing the preferred entry before each new lookup exposes the next fallback.
  corvel::LeapSecondMap table{{1023, 7}, {2344, 17}, {2345, 18}, {2346, 19}, {297, 99}};
  std::int8_t leap = 0;
  ASSERT_TRUE(corvel::FindLeapSeconds(table, 2345, leap));
  EXPECT_EQ(leap, 18);  // the complete week before the reduced one
  table.erase(2345);
  ASSERT_TRUE(corvel::FindLeapSeconds(table, 2345, leap));
  EXPECT_EQ(leap, 99);  // this week modulo 1024 before a neighbour
  table.erase(297);
  ASSERT_TRUE(corvel::FindLeapSeconds(table, 2345, leap));
  EXPECT_EQ(leap, 17);  // the week before, then the week after
  ASSERT_TRUE(corvel::FindLeapSeconds(table, 1024, leap));
  EXPECT_EQ(leap, 7);  // week 0 modulo 1024 has 1023 before it
  // Week 500 has no entry of its own and none beside it; the 42 shows that a failed lookup leaves
  // the output alone.
  leap = 42;
  EXPECT_FALSE(corvel::FindLeapSeconds(table, 500, leap));
  EXPECT_EQ(leap, 42);
}

// The consumer files each UTC parameters record under its week; the storage reads the table by
// reference, so a later record reaches positions computed afterwards.
TEST_F(GlonassStorageTest, UtcParametersFeedTheLeapSecondTable) {
  storage.AddAlmanac(MakeGlonass(IcdExample()));
  auto listener = corvel::IUTCParametersListener::CreateInstance(10);
  // Plays the consumer: sends one record, then empties the queue into the table. Assigning by key
  // lets a later record for the same week replace the earlier one.
  auto feed = [&](int week, int leapSeconds) {
    Body<23> body;
    body.Put<std::uint16_t>(16, static_cast<std::uint16_t>(week))
        .Put<std::int8_t>(18, static_cast<std::int8_t>(leapSeconds));
    listener->OnMessage(Id('U', 'O'), body.data(), body.size());
    corvel::IUTCParametersListener::UTC_PARAMETERS record;
    while (listener->GetNextUTCParameters(record)) leap[record.weekNumber()] = record.leapSeconds();
  };
  Vec p{};
  EXPECT_FALSE(Coordinates(C::GLONASS, 1, kExampleGpsTime, p));
  // Filed under the week before, so the position also depends on the neighbour lookup.
  feed(GpsWeekOf(kExampleGpsTime) - 1, 15);
  ASSERT_TRUE(Coordinates(C::GLONASS, 1, kExampleGpsTime, p));
  EXPECT_LT(Distance(p, ReferenceGlonass(IcdExample(), 1453, 51300)), 0.01);

  feed(GpsWeekOf(kExampleGpsTime) - 1, 16);  // replaces the entry: one second less of GLONASS time
  ASSERT_TRUE(Coordinates(C::GLONASS, 1, kExampleGpsTime, p));
  EXPECT_LT(Distance(p, ReferenceGlonass(IcdExample(), 1453, 51299)), 0.01);
}

TEST_F(GlonassStorageTest, DayNumbersAcrossTheFourYearInterval) {
  struct Case {
    const char* name;
    pellard::SYSTEMTIME time;  // GPS time; 18 leap seconds
    // Chooses the interval: the same instant is day 1462 for an almanac of day 1460 but day 1 for
    // one of day 400. In each case the expected day is the candidate nearer to the almanac's day.
    std::int16_t almanacDay;
    std::int16_t day;
    // Midnight GPS time less 18 s plus 3 h is 02:59:42, or 10,782 s.
    float seconds;
  } cases[] = {
      // Midnight of 1 January after a leap year: still the leap year's interval.
      {"day 367", pellard::CSystemTime(2025, 1, 1), 367, 367, 10782.0f},
      // An almanac of the interval's last days used on the first day of the next interval.
      {"day 1462", pellard::CSystemTime(2028, 1, 1), 1460, 1462, 10782.0f},
      {"day 1 of the next interval", pellard::CSystemTime(2028, 1, 1), 400, 1, 10782.0f},
      // Before 1 January of the start year: day 0 and the time counted back from 86,400 s.
      {"day 0", pellard::CSystemTime(2027, 12, 31, 20, 0, 0), 1, 0, 82782.0f},
      {"GLONASS midnight", pellard::CSystemTime(2024, 1, 1, 21, 0, 18), 1, 2, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leap.clear();
    leap[GpsWeekOf(c.time)] = 18;
    std::int16_t day = -99;
    float seconds = -1;
    ASSERT_TRUE(storage.ConvertSystemTimeToGLONASS(c.time, c.almanacDay, day, seconds));
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(seconds, c.seconds);
  }
  // Month 13 is no valid date, so the conversion must fail and leave the day at its marker.
  std::int16_t day = -99;
  float seconds = -1;
  EXPECT_FALSE(
      storage.ConvertSystemTimeToGLONASS(pellard::SYSTEMTIME{2024, 13, 0, 1, 0, 0, 0, 0}, 1, day, seconds));
  EXPECT_EQ(day, -99);
}

TEST_F(GlonassStorageTest, AnUnhealthyAlmanacNeverYieldsAPosition) {
  auto g = IcdExample();
  g.flags = 0xFE;
  storage.AddAlmanac(MakeGlonass(g));
  // The leap seconds are supplied so that their absence cannot be the cause of the refusal.
  leap[GpsWeekOf(kExampleGpsTime)] = 15;
  Vec p{};
  EXPECT_FALSE(Coordinates(C::GLONASS, 1, kExampleGpsTime, p));
  EXPECT_FALSE(storage.IsHealthy(C::GLONASS, 1));
  double az = 0, el = 0;
  corvel::IStatusListener::POSITION position;
  // Both forms of the observer's position are filled in, so that a missing observer cannot explain
  // the false result either.
  position.xyz = corvel::IStatusListener::XYZ_SOLUTION{};
  position.geo = corvel::IStatusListener::GEO_SOLUTION{};
  EXPECT_FALSE(storage.CalculateAZ_EL(C::GLONASS, 1, kExampleGpsTime, position, az, el));
}

}  // namespace
