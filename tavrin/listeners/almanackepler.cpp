#include "tavrin/listeners/almanackepler.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "pellard/matrix.h"

namespace corvel::almanac {

namespace {

constexpr double kAlmanackeplerPi = std::numbers::pi;

// Galileo almanacs give the root of the semi-major axis relative to that of the nominal orbit.
const double kGalileoNominalSqrtA = std::sqrt(29601297.0);

bool IsBeiDouGeostationaryOrbit(unsigned sv) {
  return sv <= 5 || (sv >= 59 && sv <= 61);
}

bool IsIrnssGeostationaryOrbit(unsigned sv) {
  return sv == 3 || sv == 6 || sv == 7;
}

}  // namespace

std::optional<KeplerElements> ToKeplerElements(const zqv::Almanac& almanac) {
  KeplerElements k;
  if (const auto* gps = dynamic_cast<const zqv::GPSLayoutAlmanac*>(&almanac)) {
    const bool qzss = dynamic_cast<const zqv::QZSSAlmanac*>(&almanac) != nullptr;
    k.scale = TimeScale::GPS;
    k.week = gps->almanacWeek();
    k.weekModulus = 1024;
    k.almanacTime = gps->almanacTime();
    k.sqrtA = gps->sqrtA();
    k.eccentricity = static_cast<double>(gps->eccentricity()) + (qzss ? 0.06 : 0.0);
    k.meanAnomaly = gps->meanAnomaly();
    k.nodeLongitude = gps->nodeLongitude();
    k.perigeeArgument = gps->perigeeArgument();
    k.inclinationOffset = gps->inclinationOffset();
    k.nodeRate = gps->nodeRate();
    k.referenceInclination = qzss ? kAlmanackeplerPi / 4 : 0.3 * kAlmanackeplerPi;
    return k;
  }
  if (const auto* gal = dynamic_cast<const zqv::GalileoAlmanac*>(&almanac)) {
    k.scale = TimeScale::Galileo;
    k.week = static_cast<std::uint16_t>(4 * gal->weekBlock() + gal->weekInBlock());
    k.weekModulus = 0;
    k.almanacTime = gal->almanacTime();
    k.sqrtA = static_cast<float>(static_cast<double>(gal->sqrtADelta()) + kGalileoNominalSqrtA);
    k.eccentricity = gal->eccentricity();
    k.meanAnomaly = gal->meanAnomaly();
    k.nodeLongitude = gal->nodeLongitude();
    k.perigeeArgument = gal->perigeeArgument();
    k.inclinationOffset = gal->inclinationOffset();
    k.nodeRate = gal->nodeRate();
    k.referenceInclination = pellard::Deg2Rad(56.0);
    return k;
  }
  if (const auto* bds = dynamic_cast<const zqv::BeiDouAlmanac*>(&almanac)) {
    k.scale = TimeScale::BeiDou;
    k.week = bds->almanacWeek();
    k.weekModulus = 256;
    k.almanacTime = bds->almanacTime();
    k.sqrtA = bds->sqrtA();
    k.eccentricity = bds->eccentricity();
    k.meanAnomaly = bds->meanAnomaly();
    k.nodeLongitude = bds->nodeLongitude();
    k.perigeeArgument = bds->perigeeArgument();
    k.inclinationOffset = bds->inclinationOffset();
    k.nodeRate = bds->nodeRate();
    k.referenceInclination = IsBeiDouGeostationaryOrbit(bds->svNumber()) ? 0.0 : 0.3 * kAlmanackeplerPi;
    return k;
  }
  if (const auto* irn = dynamic_cast<const zqv::IRNSSAlmanac*>(&almanac)) {
    k.scale = TimeScale::IRNSS;
    k.week = static_cast<std::uint16_t>(irn->almanacWeek());
    k.weekModulus = 1024;
    k.almanacTime = irn->almanacTime();
    k.sqrtA = irn->sqrtA();
    k.eccentricity = static_cast<double>(irn->eccentricity()) + 0.0005;
    k.meanAnomaly = irn->meanAnomaly();
    k.nodeLongitude = irn->nodeLongitude();
    k.perigeeArgument = irn->perigeeArgument();
    k.inclinationOffset = 0.0;  // the body carries none that applies
    k.nodeRate = irn->nodeRate();
    k.referenceInclination = pellard::Deg2Rad(IsIrnssGeostationaryOrbit(irn->svNumber()) ? 5.0 : 29.0);
    return k;
  }
  return std::nullopt;
}

bool SolveKepler(double meanAnomaly, double eccentricity, double& eccentricAnomaly) {
  // The rounds contract by a factor of at most e, so they settle for every e below 1; beyond that,
  // or with a non-finite input, they may never meet the tolerance.
  if (!std::isfinite(meanAnomaly) || !std::isfinite(eccentricity) || eccentricity < 0.0 ||
      eccentricity >= 1.0) {
    return false;
  }
  double e = meanAnomaly;
  for (int round = 0; round < kMaxKeplerRounds; ++round) {
    const double next = meanAnomaly + eccentricity * std::sin(e);
    if (std::fabs(next - e) < kKeplerTolerance) {
      eccentricAnomaly = next;
      return true;
    }
    e = next;
  }
  return false;
}

bool KeplerPosition(const KeplerElements& k, double tk, Ecef& position) {
  const float a = k.sqrtA * k.sqrtA;
  if (!std::isfinite(a) || a <= 0.0f || !std::isfinite(tk)) return false;
  const double A = a;
  const double e = k.eccentricity;
  const double n = std::sqrt(kGM / (A * A * A));
  // Kepler's equation repeats every revolution, so the mean anomaly is taken within one: the true
  // anomaly is kept in single precision, which over weeks of propagation would otherwise be a
  // few hundred radians and lose metres of the orbit.
  const double M = std::remainder(k.meanAnomaly * kAlmanackeplerPi + n * tk, 2 * kAlmanackeplerPi);
  double E = 0;
  if (!SolveKepler(M, e, E)) return false;

  const float beta = static_cast<float>(e / (1.0 + std::sqrt(1.0 - e * e)));
  const float nu = static_cast<float>(E + 2.0 * std::atan2(beta * std::sin(E), 1.0 - beta * std::cos(E)));
  const double u = nu + k.perigeeArgument * kAlmanackeplerPi;
  const double r = A * (1.0 - e * std::cos(E));
  const double i = k.referenceInclination + k.inclinationOffset * kAlmanackeplerPi;
  const double node = k.nodeLongitude * kAlmanackeplerPi + (k.nodeRate * kAlmanackeplerPi - kEarthRotation) * tk -
                      kEarthRotation * static_cast<double>(k.almanacTime);

  const double cu = std::cos(u), su = std::sin(u), ci = std::cos(i), si = std::sin(i);
  const double cn = std::cos(node), sn = std::sin(node);
  const Ecef p{r * (cu * cn - su * ci * sn), r * (su * ci * cn + cu * sn), r * su * si};
  if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
  position = p;
  return true;
}

bool SecondsSinceReference(std::int32_t weekDifference, std::int64_t millisecondsOfWeek,
                           std::int32_t referenceTime, double& seconds) {
  // Computed wide: a complete Galileo week difference is not limited and would overflow 32 bits.
  const std::int64_t s =
      std::int64_t{weekDifference} * kSecondsPerWeek + millisecondsOfWeek / 1000 - referenceTime;
  if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
    return false;
  seconds = static_cast<double>(s);
  return true;
}

bool SbasPosition(const zqv::WAASAlmanac& almanac, double dt, Ecef& position) {
  const Ecef p{almanac.x() + dt * almanac.vx(), almanac.y() + dt * almanac.vy(),
               almanac.z() + dt * almanac.vz()};
  if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
  position = p;
  return true;
}

}  // namespace corvel::almanac
