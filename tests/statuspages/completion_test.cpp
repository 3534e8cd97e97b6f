// What the status sheet adds to a record: the missing position form, and look angles and trends
// from the simulated receiver's almanacs; and the inertial heading's normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "simulator/lib/sky/almanacs.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/status/StatusRecordCompleter.h"

namespace {

using corvel::IStatusListener;
using STATUS = IStatusListener::STATUS;
// Radians in one degree. The record is built by multiplying with it, and almanac results are
// divided by it to come back to degrees.
constexpr double kCompletionDeg = std::numbers::pi / 180.0;

// Sunday 2027-01-03 12:00 on the GPS scale.
const pellard::CSystemTime kCompletionAt(2027, 1, 3, 12, 0, 0);

class StatusCompletion : public ::testing::Test {
 protected:
  // Gives the completer GPS and GLONASS almanacs issued for the same instant that the records
  // carry, then one UTC record. A failed assertion here keeps the test body from running, so the
  // tests need not check for missing almanacs.
  void SetUp() override {
    std::vector<ferrox::sim::IssuedAlmanac> issued;
    std::string error;
    ASSERT_TRUE(ferrox::sim::IssueAlmanacs(ferrox::sim::DefaultAlmanacFolder(), {"gps", "glonass"},
                                           kCompletionAt.ToUnixMs(), issued, error))
        << error;
    for (const auto& a : issued) completer.Almanacs().AddAlmanac(corvel::zqv::MakeAlmanac(a.id, a.body.data(), a.body.size()));
    corvel::IUTCParametersListener::UTC_PARAMETERS utc;
    // The week is stored low byte first: 0x94 + 0x09 * 256 = 148 + 2304 = 2452. Byte 18 holds that
    // week's leap seconds, which ASecondUtcRecordForAWeekReplacesItsLeapSeconds overwrites with
    // 19.
    utc.bytes[16] = 0x94;  // week 2452
    utc.bytes[17] = 0x09;
    utc.bytes[18] = 18;
    completer.AddUtcParameters(utc);
  }

  // A status record at the almanacs' instant. It carries the geographic position form alone, so
  // the Cartesian one is left for the completer; with false it has neither form.
  static STATUS Record(bool withPosition = true) {
    STATUS s;
    s.dateTime = kCompletionAt;
    if (withPosition) {
      IStatusListener::GEO_SOLUTION geo;
      geo.latitude = 50.0 * kCompletionDeg;
      geo.longitude = 14.0 * kCompletionDeg;
      geo.height = 300.0;
      geo.solutionType = IStatusListener::ESolutionType(4);
      s.position.geo = geo;
    }
    return s;
  }
  // The defaults stand for values the receiver did not report: elevation 127, azimuth 0xFFFF and
  // no slot number (255). The completer fills in the first two, while a real value passed here has
  // to survive.
  static IStatusListener::SatelliteInfo Sat(std::uint8_t usi, std::int8_t el = 127, std::uint16_t az = 0xFFFF,
                                            std::uint8_t nn = 255) {
    IStatusListener::SatelliteInfo i;
    i.number = usi;
    i.elevation = el;
    i.azimuth = az;
    i.systemNumber = nn;
    i.elevationMark = 9;  // what the listener set; kept when no rule decides
    return i;
  }
  // The almanac's look angles in whole degrees and the expected trend.
  struct Look {
    long az, el;
    int trend;
  };
  // Works out the reference values from the completer's own almanacs and last position, so a
  // record with a position must have gone through Complete() first. The azimuths of the two side
  // samples go into x and are not used.
  Look Expected(corvel::zqv::Constellation::EConstellation c, std::uint8_t n) {
    const auto& pos = completer.LastPosition();
    double az = 0, e = 0, eb = 0, ea = 0, x = 0;
    EXPECT_TRUE(completer.Almanacs().CalculateAZ_EL(c, n, kCompletionAt, pos, az, e));
    EXPECT_TRUE(completer.Almanacs().CalculateAZ_EL(c, n, kCompletionAt - pellard::CSystemTimeSpan(120000), pos, x, eb));
    EXPECT_TRUE(completer.Almanacs().CalculateAZ_EL(c, n, kCompletionAt + pellard::CSystemTimeSpan(120000), pos, x, ea));
    // Compares the elevation now (e) with two minutes before (eb) and after (ea): 2 rising, 3
    // falling, 1 a peak, 5 a low point, and 4 when two neighbouring values are equal. With eb
    // 0.50, e 0.52 and ea 0.54 the result is 2; with ea 0.51 instead it is 1.
    const int trend = e > eb && e < ea ? 2 : e < eb && e > ea ? 3 : e > eb && e > ea ? 1 : e < eb && e < ea ? 5 : 4;
    return {std::lround(az / kCompletionDeg), std::lround(e / kCompletionDeg), trend};
  }

  CStatusRecordCompleter completer;
};

// Completes a record in each direction. The two records have different solution types, 4 and 3, so
// a type carried over from the earlier record would show.
TEST_F(StatusCompletion, EachPositionFormGainsTheOtherWithTheSameSolutionType) {
  STATUS geoOnly = Record();
  completer.Complete(geoOnly);
  ASSERT_TRUE(geoOnly.position.xyz);
  EXPECT_EQ(geoOnly.position.xyz->solutionType, 4);
  double x = 0, y = 0, z = 0;
  // The expected coordinates come from a direct conversion, and the same three numbers then feed
  // the reverse case, which has to lead back to 50 degrees and 300 m.
  CEllipsoid().Geo2Xyz(50.0 * kCompletionDeg, 14.0 * kCompletionDeg, 300.0, x, y, z);
  EXPECT_DOUBLE_EQ(geoOnly.position.xyz->x, x);
  EXPECT_DOUBLE_EQ(geoOnly.position.xyz->sigma, 0.0);

  STATUS xyzOnly;
  xyzOnly.position.xyz = IStatusListener::XYZ_SOLUTION{x, y, z, 0.0, IStatusListener::ESolutionType(3)};
  completer.Complete(xyzOnly);
  ASSERT_TRUE(xyzOnly.position.geo);
  EXPECT_NEAR(xyzOnly.position.geo->latitude, 50.0 * kCompletionDeg, 1e-9);
  EXPECT_NEAR(xyzOnly.position.geo->height, 300.0, 1e-3);
  EXPECT_EQ(xyzOnly.position.geo->solutionType, 3);
  // The second record replaced the first as the remembered position, although it arrived with
  // Cartesian coordinates only.
  EXPECT_EQ(completer.LastPosition().xyz->solutionType, 3) << "the last complete position";
}

TEST_F(StatusCompletion, MissingLookAnglesComeFromTheAlmanacAndTrendsFromTwoMinutesEitherSide) {
  // This record has no satellites; it is completed just to give Expected() a position to compute
  // from.
  STATUS first = Record();
  completer.Complete(first);  // the position from here on
  const Look g5 = Expected(corvel::zqv::Constellation::GPS, 5);
  const Look r3 = Expected(corvel::zqv::Constellation::GLONASS, 3);

  STATUS s = Record();
  s.satellites[0][5] = Sat(5);
  s.satellites[0][6] = Sat(6, 127, 0xFFFF);
  // Number 40 with slot 3 has to be looked up as GLONASS 3, which is why its results are compared
  // with r3.
  s.satellites[0][40] = Sat(40, 127, 0xFFFF, 3);  // GLONASS by its slot
  const Look g6 = Expected(corvel::zqv::Constellation::GPS, 6);
  // The reported elevation is made from the almanac's own value, so the gap stays 3 degrees
  // whatever the almanac holds. The azimuth is left missing to show that the two angles are
  // treated separately.
  s.satellites[0][6].elevation = static_cast<std::int8_t>(g6.el + 3);  // 3 degrees off
  completer.Complete(s);
  EXPECT_EQ(s.satellites[0][5].azimuth, g5.az);
  EXPECT_EQ(s.satellites[0][5].elevation, g5.el);
  EXPECT_EQ(s.satellites[0][5].elevationMark, g5.trend);
  EXPECT_EQ(s.satellites[0][40].elevation, r3.el);
  EXPECT_EQ(s.satellites[0][40].elevationMark, r3.trend);
  // Sat() set the mark to 9, so 0 shows that a rule did decide here and that the old mark was not
  // simply left in place.
  EXPECT_EQ(s.satellites[0][6].elevationMark, 0) << "a reported elevation the almanac disagrees with";
  EXPECT_EQ(s.satellites[0][6].elevation, g6.el + 3) << "a reported value is kept";
  EXPECT_EQ(s.satellites[0][6].azimuth, g6.az);
}

TEST_F(StatusCompletion, ASatelliteOnThreeAntennasIsComputedOncePerRecord) {
  STATUS first = Record();
  completer.Complete(first);
  STATUS s = Record();
  // Four entries but two different satellites: number 5 on three antennas and number 7 on one. The
  // counter must therefore grow by 2, not 4.
  for (int antenna : {0, 1, 2}) s.satellites[antenna][5] = Sat(5);
  s.satellites[1][7] = Sat(7);
  // The counter runs on over the completer's whole life, so the test compares its value before and
  // after the record.
  const std::size_t before = completer.Computations();
  completer.Complete(s);
  EXPECT_EQ(completer.Computations() - before, 2u);
  EXPECT_EQ(s.satellites[2][5], s.satellites[0][5]);
  // The equality above would also hold if both entries had stayed unfilled, so this checks that a
  // value really arrived.
  EXPECT_NE(s.satellites[2][5].elevation, 127);
}

TEST_F(StatusCompletion, NothingIsComputedBeforeTheFirstCompletePosition) {
  STATUS s = Record(false);
  s.satellites[0][5] = Sat(5);
  // Complete() changes the record in place, so the satellites are copied first. The comparison
  // then covers the missing angles as well as the mark of 9.
  const auto delivered = s.satellites;
  completer.Complete(s);
  EXPECT_EQ(completer.Computations(), 0u);
  EXPECT_EQ(s.satellites, delivered);
}

TEST_F(StatusCompletion, ASecondUtcRecordForAWeekReplacesItsLeapSeconds) {
  corvel::IUTCParametersListener::UTC_PARAMETERS utc;
  utc.bytes[16] = 0x94;
  utc.bytes[17] = 0x09;
  utc.bytes[18] = 19;
  completer.AddUtcParameters(utc);
  // SetUp already stored 18 for week 2452. One entry in the map shows that the second record took
  // its place and was not added beside it.
  ASSERT_EQ(completer.LeapSeconds().size(), 1u);
  EXPECT_EQ(completer.LeapSeconds().at(2452), 19);
}

TEST(StatusHeading, AnglesComeIntoOneTurnAndNonFiniteOnesPassAsNaN) {
  // Each pair is an input and its expected angle in radians: -0.5 gains one turn and 7.0 loses
  // one. At 1e30 neighbouring floats lie much further apart than a turn, so no exact result is
  // expected; -1 marks that only the range is checked.
  const std::pair<float, float> kAngles[] = {
      {-0.5f, 5.7831855f}, {7.0f, 0.7168147f}, {0.0f, 0.0f}, {3.0f, 3.0f}, {-6.0f, 0.2831853f}, {1e30f, -1.0f},
  };
  for (const auto& [in, out] : kAngles) {
    const float a = CStatusRecordCompleter::NormaliseAngle(in);
    EXPECT_GE(a, 0.0f) << in;
    // The upper bound is exclusive: a full turn has to come back as an angle below it.
    EXPECT_LT(a, 6.2831855f) << in;
    if (out >= 0) {
      EXPECT_NEAR(a, out, 1e-5) << in;
    }
  }
  // NaN compares unequal even to itself, so these two inputs need isnan() and cannot join the
  // table above.
  EXPECT_TRUE(std::isnan(CStatusRecordCompleter::NormaliseAngle(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(CStatusRecordCompleter::NormaliseAngle(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
