/*
 * Reads text files of orbital elements and turns each orbit line into an almanac message body
 * valid near a given start time. IssueAlmanacs walks the constellation names in a fixed order and
 * hands each wanted file to IssueFile, which tracks the reference time and passes orbit lines to
 * the Kepler, GLONASS or SBAS issuer. An issuer checks the fields, moves the orbit to the start,
 * scales the elements into a wire struct and has the wire encoder build the body. Nothing is
 * shared between calls; a failure travels up as false, with the reason in the error string.
 */
#include "simulator/lib/sky/almanacs.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>

#include "pellard/systime.h"
#include "rcvlib/zqv/convert.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/wire/almanac_bodies.h"

#ifndef FERROX_SIM_ALMANAC_DIR
#define FERROX_SIM_ALMANAC_DIR "data/simulator/almanac"
#endif

namespace ferrox::sim {

namespace {

namespace C = corvel::zqv::Constellation;
using pellard::CSystemTime;

constexpr double kPi = std::numbers::pi;
constexpr double kGM = 3.986004418e14;
constexpr double kEarthRotation = 7.2921151467e-5;
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kWeekMs = 7 * kDayMs;
constexpr std::int64_t kGpsEpochMs = 315'964'800'000;       // 1980-01-06
constexpr std::int64_t kGalileoEpochMs = 935'280'000'000;   // 1999-08-22
constexpr std::int64_t kBeiDouEpochMs = 1'136'073'600'000;  // 2006-01-01
constexpr std::int64_t kBeiDouBehindGpsMs = 14'000;
constexpr double kGeostationaryRadius = 42'164'170.0;  // m
constexpr double kGlonassSiderealDegPerS = 360.9856 / 86400.0;
constexpr double kGlonassNodeDriftDegPerS = -0.59 / 86400.0;  // secular drift of the node

double Rad(double deg) {
  return deg * kPi / 180.0;
}
// Folds the angle into [-pi, pi] first, so angles that grew over many weeks need no reduction by
// the caller: 270 degrees gives -0.5.
float Semicircles(double rad) {
  return static_cast<float>(std::remainder(rad, 2 * kPi) / kPi);
}

// One Kepler-model constellation: its file, message, constellation code and the reference values
// its message is given against.
struct KeplerKind {
  const char* name;
  std::uint16_t id;
  int code;
  double referenceInclinationDeg;
  // The offsets are subtracted from the file's values before encoding; zero means the message
  // carries the element itself.
  double eccentricityOffset;
  double sqrtAOffset;
  std::int64_t epochMs;
  std::int64_t behindGpsMs;
};

const KeplerKind kKeplerKinds[] = {
    {"gps", wire::kGA, C::GPS, 54.0, 0.0, 0.0, kGpsEpochMs, 0},
    {"galileo", wire::kLA, C::GALILEO, 56.0, 0.0, 5440.7073988590855, kGalileoEpochMs, 0},
    {"beidou", wire::kBA, C::BEIDOU, 54.0, 0.0, 0.0, kBeiDouEpochMs, kBeiDouBehindGpsMs},
    {"qzss", wire::kQA, C::QZSS, 45.0, 0.06, 0.0, kGpsEpochMs, 0},
};

const char* const kAll[] = {"gps", "glonass", "galileo", "beidou", "qzss", "sbas"};

struct Week {
  std::int64_t week;
  std::int32_t seconds;
};
// Rounds the week down for times before the epoch too, so seconds stays within 0 to 604799: one
// millisecond before the epoch gives week -1, second 604799.
Week WeekOf(std::int64_t gpsMs, std::int64_t epochMs, std::int64_t behindMs) {
  const std::int64_t t = gpsMs - behindMs - epochMs;
  const std::int64_t w = t >= 0 ? t / kWeekMs : (t - kWeekMs + 1) / kWeekMs;
  return {w, static_cast<std::int32_t>((t - w * kWeekMs) / 1000)};
}

// GLONASS day of the four-year interval (1 January of a leap year is day 1) of a time given as
// milliseconds since 1970 on the GLONASS scale; also the days since 1970.
std::int16_t GlonassDay(std::int64_t glonassMs) {
  const CSystemTime t = CSystemTime::FromUnixMs(glonassMs);
  pellard::WORD year = t.wYear;
  while (!((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) --year;
  // For 1 March 2025 the loop stops at 2024; 366 + 59 whole days have passed since its 1 January,
  // so the day is 426.
  const std::int64_t since = glonassMs - CSystemTime(year, 1, 1).ToUnixMs();
  return static_cast<std::int16_t>(since / kDayMs + 1);
}

IssuedAlmanac IssueKepler(const KeplerKind& kind, std::istringstream& in, std::int64_t refMs,
                          std::int64_t startMs, bool& ok) {
  int number = 0;
  double aKm = 0, e = 0, incl = 0, node = 0, rate = 0, perigee = 0, anomaly = 0;
  // The fields must come in this order. A positive axis and an eccentricity below 1 keep the mean
  // motion below finite and the orbit closed.
  ok = static_cast<bool>(in >> number >> aKm >> e >> incl >> node >> rate >> perigee >> anomaly) && aKm > 0 &&
       e >= 0 && e < 1 && number > 0 && number < 64;
  IssuedAlmanac out;
  if (!ok) return out;
  // Whole weeks to the start's week.
  const std::int64_t shiftMs =
      (WeekOf(startMs, kGpsEpochMs, 0).week - WeekOf(refMs, kGpsEpochMs, 0).week) * kWeekMs;
  // Whole weeks leave the time of week as the file has it: ten weeks on is 6,048,000 s. The shift
  // is negative when the start lies before the reference.
  const double shift = static_cast<double>(shiftMs) / 1000.0;
  const double a = aKm * 1000.0;
  const double n = std::sqrt(kGM / (a * a * a));
  const double rateRad = Rad(rate) / 86400.0;
  const double meanAnomaly = Rad(anomaly) + n * shift;
  // The node is a longitude on the turning Earth, so it moves west as the Earth turns beneath the
  // orbit: about 6.9 degrees per week, after whole turns, before the node's own rate is added.
  const double nodeEarthFixed = Rad(node) + (rateRad - kEarthRotation) * shift;
  // Counted on the constellation's own scale. A reference at second 0 of a GPS week becomes second
  // 604786 of the BeiDou week before.
  const Week w = WeekOf(refMs + shiftMs, kind.epochMs, kind.behindGpsMs);
  const bool geostationaryBeiDou = kind.code == C::BEIDOU && number <= 5;

  wire::KeplerBody k;
  k.number = static_cast<std::uint8_t>(number);
  k.week = static_cast<std::uint16_t>(w.week);
  k.almanacTime = w.seconds;
  // Subtracted in double before narrowing, so the float spends its digits on the small difference.
  k.sqrtA = static_cast<float>(std::sqrt(a) - kind.sqrtAOffset);
  k.eccentricity = static_cast<float>(e - kind.eccentricityOffset);
  k.meanAnomaly = Semicircles(meanAnomaly);
  // The message gives the node at the start of the week: the model turns it back by the Earth's
  // rotation over the almanac time.
  k.nodeLongitude = Semicircles(nodeEarthFixed + kEarthRotation * w.seconds);
  k.perigeeArgument = Semicircles(Rad(perigee));
  // In semicircles from the reference inclination: a GPS orbit at 55 degrees gives (55 - 54) /
  // 180, about 0.0056. BeiDou numbers 1 to 5 are measured from the equator instead.
  k.inclinationOffset =
      static_cast<float>((incl - (geostationaryBeiDou ? 0.0 : kind.referenceInclinationDeg)) / 180.0);
  k.nodeRate = static_cast<float>(rateRad / kPi);

  out.id = kind.id;
  out.constellation = kind.code;
  switch (kind.code) {
    case C::GALILEO:
      out.body = wire::GalileoAlmanac(k);
      break;
    case C::BEIDOU:
      out.body = wire::BeiDouAlmanac(k);
      break;
    case C::QZSS:
      k.number = static_cast<std::uint8_t>(192 + number);  // QA numbers its satellites 193-202
      out.body = wire::GpsLayoutAlmanac(k);
      break;
    default:
      out.body = wire::GpsLayoutAlmanac(k);
      break;
  }
  out.firstByte = out.body[0];
  // Uses the file's number, not the renumbered k.number of QZSS. A false here makes IssueFile
  // refuse the line although its fields were in range.
  ok = corvel::zqv::ToReceiverSatNumber(kind.code, number, out.number);
  return out;
}

IssuedAlmanac IssueGlonass(std::istringstream& in, std::int64_t refMs, std::int64_t startMs, bool& ok) {
  int slot = 0, channel = 0;
  double node = 0, nodeTime = 0, incl = 0, period = 0, e = 0, perigee = 0;
  // The node time must lie within one period, so that a shift of zero days gives zero orbits below
  // and leaves the node as it was.
  ok = static_cast<bool>(in >> slot >> channel >> node >> nodeTime >> incl >> period >> e >> perigee) &&
       slot >= 1 && slot <= 32 && channel >= -7 && channel <= 13 && period > 0 && e >= 0 && e < 1 &&
       nodeTime >= 0 && nodeTime < period;
  IssuedAlmanac out;
  if (!ok) return out;
  // Three hours ahead of UTC, less the leap seconds: 10,782,000 ms. Day boundaries are therefore
  // those of GLONASS time, not GPS time.
  const std::int64_t offset = 3 * 3'600'000 - kLeapSeconds * 1000;  // GPS to GLONASS time
  const std::int64_t refDays = (refMs + offset) / kDayMs;
  const std::int64_t startDays = (startMs + offset) / kDayMs;
  // Whole days to the start's day: the first node crossing of that day, and the node's
  // Earth-fixed longitude then.
  const double shift = static_cast<double>(startDays - refDays) * 86400.0;
  // Rounding up picks the first crossing at or after the day's start. With node time 1000, period
  // 40544 and a shift of 86400, 85400 / 40544 rounds up to 3 orbits, and the new node time is 1000
  // + 121632 - 86400 = 36232.
  const double orbits = std::ceil((shift - nodeTime) / period);
  const double sinceRefNode = orbits * period;
  const double newNodeTime = nodeTime + sinceRefNode - shift;
  const double newNode = node + (kGlonassNodeDriftDegPerS - kGlonassSiderealDegPerS) * sinceRefNode;

  wire::GlonassBody g;
  g.slot = static_cast<std::uint8_t>(slot);
  g.channel = static_cast<std::int8_t>(channel);
  g.day = GlonassDay(startDays * kDayMs);
  g.nodeTime = static_cast<float>(newNodeTime);
  g.eccentricity = static_cast<float>(e);
  g.nodeLongitude = Semicircles(Rad(newNode));
  g.perigeeArgument = Semicircles(Rad(perigee));
  // Sent as the difference from 12 hours: a period of 40544 s gives -2656.
  g.periodCorrection = static_cast<float>(period - 43200.0);
  g.inclinationOffset = static_cast<float>((incl - 63.0) / 180.0);
  out.id = wire::kNA;
  out.constellation = C::GLONASS;
  out.body = wire::GlonassAlmanac(g);
  out.firstByte = g.slot;
  out.slot = g.slot;
  // Derived from the frequency channel, not the slot, so channels -7 to 13 give 38 to 58 and
  // satellites sharing a channel share the number.
  out.number = static_cast<std::uint8_t>(channel + 45);
  return out;
}

IssuedAlmanac IssueSbas(std::istringstream& in, std::int64_t startMs, bool& ok) {
  int number = 0;
  double longitude = 0;
  ok = static_cast<bool>(in >> number >> longitude) && number >= 120 && number <= 158;
  IssuedAlmanac out;
  if (!ok) return out;
  // The line holds only a number and a longitude. The satellite stands still over the equator, so
  // the position needs no moving and is simply stamped with the start time.
  const Week w = WeekOf(startMs, kGpsEpochMs, 0);
  wire::SbasBody s;
  s.number = static_cast<std::uint8_t>(number);
  s.x = static_cast<std::int32_t>(std::lround(kGeostationaryRadius * std::cos(Rad(longitude))));
  s.y = static_cast<std::int32_t>(std::lround(kGeostationaryRadius * std::sin(Rad(longitude))));
  s.epochTime = w.seconds;
  s.epochWeek = static_cast<std::uint16_t>(w.week);
  out.id = wire::kWA;
  out.constellation = C::SBAS;
  out.body = wire::SbasAlmanac(s);
  out.firstByte = s.number;
  out.number = s.number;
  return out;
}

bool IssueFile(const std::string& path, const std::string& name, std::int64_t startMs,
               std::vector<IssuedAlmanac>& out, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  const KeplerKind* kepler = nullptr;
  for (const KeplerKind& k : kKeplerKinds)
    if (name == k.name) kepler = &k;
  // The four Kepler files share one line word, so the word alone does not tell their
  // constellations apart; the file name does.
  const char* expected = kepler ? "kepler" : name == "glonass" ? "glonass" : "sbas";
  std::optional<std::int64_t> reference;
  std::string line;
  for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
    std::istringstream in(line);
    // Keeps the decimal point a point whatever the global locale is.
    in.imbue(std::locale::classic());
    std::string word;
    // Blank and comment lines are skipped but still counted, so error messages name the true line.
    if (!(in >> word) || word[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    if (word == "reference") {
      std::string text;
      std::int64_t ms = 0;
      if (!(in >> text) || !ParseUtcTime(text, ms)) {
        error = where + "the reference is not a time YYYY-MM-DDThh:mm:ss";
        return false;
      }
      // Holds for the orbit lines that follow, until another reference line replaces it.
      reference = ms;
      continue;
    }
    if (word != expected) {
      error = where + "\"" + word + "\" is not a " + expected + " line";
      return false;
    }
    if (!reference && word != "sbas") {
      error = where + "an orbit before the reference time";
      return false;
    }
    bool ok = false;
    IssuedAlmanac a = kepler              ? IssueKepler(*kepler, in, *reference, startMs, ok)
                      : word == "glonass" ? IssueGlonass(in, *reference, startMs, ok)
                                          : IssueSbas(in, startMs, ok);
    // Anything left after the last field refuses the line, so an extra column is not silently
    // dropped.
    std::string rest;
    if (!ok || in >> rest) {
      error = where + "not an orbit of the form the file's header describes";
      return false;
    }
    out.push_back(std::move(a));
  }
  return true;
}

}  // namespace

std::string DefaultAlmanacFolder() {
  return FERROX_SIM_ALMANAC_DIR;
}

bool IssueAlmanacs(const std::string& folder, const std::vector<std::string>& constellations,
                   std::int64_t gpsMs, std::vector<IssuedAlmanac>& out, std::string& error) {
  // Gathered apart because IssueFile may have added some almanacs before it fails; the caller's
  // out then stays untouched. On success out is replaced, not appended to.
  std::vector<IssuedAlmanac> issued;
  for (const char* name : kAll) {
    bool wanted = constellations.empty();
    // The list only selects: the output order is that of kAll, and a name given twice is issued
    // once.
    for (const std::string& c : constellations) wanted = wanted || c == name;
    if (wanted && !IssueFile(folder + "/" + name + ".txt", name, gpsMs, issued, error)) return false;
  }
  out = std::move(issued);
  return true;
}

}  // namespace ferrox::sim
