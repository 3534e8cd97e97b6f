/*
 * Predicts a satellite's Earth-fixed position from almanac elements given at a node passage.
 * GlonassPosition counts the whole orbits since then, solves for the semi-major axis, drifts node
 * and perigee over the interval, and applies the difference of two LongPeriod corrections before
 * solving Kepler's equation and rotating into the frame. The output is written only at the very
 * end, so a refusal leaves it untouched.
 */
#include "tavrin/listeners/glonassorbit.h"

#include <cmath>
#include <numbers>

#include "pellard/matrix.h"

namespace corvel::almanac {

namespace {

constexpr double kGlonassorbitPi = std::numbers::pi;
constexpr double kInvTwoPi = 0.15915494309189535;
// Whole orbits beyond this cannot come from a day number within the four-year window; such an
// interval only comes from a corrupt interval correction.
constexpr double kMaxOrbits = 1e7;

// The long-period corrections at one mean longitude.
struct Corrections {
  double a, h, l, node, inclination, longitude;
};

// Every term scales with B, which holds J2, and a is a relative change that the caller multiplies
// by the semi-major axis. The arguments h and l are the eccentricity times the sine and cosine of
// the perigee argument, which keeps the terms defined at zero eccentricity.
Corrections LongPeriod(double L, double B, double h, double l, double s, double c) {
  const double s2 = s * s, c2 = c * c, k = 1.0 - 1.5 * s2;
  const double sL = std::sin(L), cL = std::cos(L);
  const double s2L = std::sin(2 * L), c2L = std::cos(2 * L);
  const double s3L = std::sin(3 * L), c3L = std::cos(3 * L);
  const double s4L = std::sin(4 * L), c4L = std::cos(4 * L);
  Corrections r;
  r.a = 2 * B * k * (l * cL + h * sL) +
        B * s2 * (0.5 * h * sL - 0.5 * l * cL + c2L + 3.5 * l * c3L + 3.5 * h * s3L);
  r.h = B * k * (sL + 1.5 * l * s2L - 1.5 * h * c2L) -
        0.25 * B * s2 * (sL - (7.0 / 3.0) * s3L + 5 * l * s2L - 8.5 * l * s4L + 8.5 * h * c4L + h * c2L) -
        0.5 * B * c2 * l * s2L;
  r.l = B * k * (cL + 1.5 * l * c2L + 1.5 * h * s2L) -
        0.25 * B * s2 * (l * c2L - cL - (7.0 / 3.0) * c3L - 5 * h * s2L - 8.5 * l * c4L - 8.5 * h * s4L) +
        0.5 * B * c2 * h * s2L;
  r.node = -B * c * (3.5 * l * sL - 2.5 * h * cL - 0.5 * s2L - (7.0 / 6.0) * l * s3L + (7.0 / 6.0) * h * c3L);
  r.inclination = 0.5 * B * s * c * (-l * cL + h * sL + c2L + (7.0 / 3.0) * l * c3L + (7.0 / 3.0) * h * s3L);
  r.longitude =
      2 * B * k * (1.75 * l * sL - 1.75 * h * cL) +
      3 * B * s2 *
          (-(7.0 / 24.0) * h * cL - (7.0 / 24.0) * l * sL - (49.0 / 72.0) * h * c3L +
           (49.0 / 72.0) * l * s3L + 0.25 * s2L) +
      B * c2 * (3.5 * l * sL - 2.5 * h * cL - 0.5 * s2L + (7.0 / 6.0) * l * s3L + (7.0 / 6.0) * h * c3L);
  return r;
}

}  // namespace

bool GlonassPosition(const zqv::GLONASSAlmanac& alm, std::int16_t day, float secondsOfDay, Ecef& position) {
  const float e = alm.eccentricity();
  const double deltaT = alm.periodCorrection();
  const float periodRate = alm.periodRate();
  if (!std::isfinite(e) || e < 0.0f || e >= 1.0f) return false;

  const float sinceNode = secondsOfDay - alm.nodeTime();
  const double dt =
      static_cast<double>(day - alm.almanacDay()) * 86400.0 + sinceNode + alm.intervalCorrection();
  const double i = pellard::Deg2Rad(kGlonassMeanInclinationDeg) + alm.inclinationOffset() * kGlonassorbitPi;

  const double nodalPeriod = kGlonassMeanPeriod + deltaT;
  if (!std::isfinite(dt) || !std::isfinite(nodalPeriod) || nodalPeriod <= 0.0) return false;
  // Floor, not truncation, keeps the remainder from turning negative: 100000 s over a 43200 s
  // period gives 2 orbits, while -1 s gives -1.
  const double orbits = std::floor(dt / nodalPeriod);
  // Bounds the count before the cast, so that W and 2 * W + 1 stay within int.
  if (!(std::fabs(orbits) < kMaxOrbits)) return false;
  const int W = static_cast<int>(orbits);

  const float drift = static_cast<float>(2 * W + 1) * periodRate;
  const double Tdr = kGlonassMeanPeriod + deltaT + drift;
  if (!std::isfinite(Tdr) || Tdr <= 0.0) return false;
  const double n = 2 * kGlonassorbitPi / Tdr;

  const float e2 = e * e;
  const double omegaA = alm.perigeeArgument() * kGlonassorbitPi;
  const double sinI = std::sin(i);
  const double onePlusECosW = 1.0 + e * std::cos(omegaA);
  const double shape = (2.0 - 2.5 * sinI * sinI) * std::pow(1.0 - e2, 1.5) / (onePlusECosW * onePlusECosW) +
                       onePlusECosW * onePlusECosW * onePlusECosW / (1.0 - e2);
  if (!std::isfinite(shape)) return false;

  // The first guess takes the nodal period for the osculating one, and aPrev starts so far out
  // that the first round cannot settle. Each round gets a from Kepler's third law, about 26610 km
  // for 43200 s, then corrects the period with the new p.
  double T = Tdr, aPrev = 1e300, a = 0, p = 0;
  bool settled = false;
  for (int round = 0; round < kMaxGlonassAxisRounds && !settled; ++round) {
    const double x = T * kInvTwoPi;
    a = std::cbrt(kGlonassGM * x * x);
    p = a * (1.0 - e2);
    const double q = kGlonassEarthRadius / p;
    T = Tdr / (1.0 - kGlonass15J2 * q * q * shape);
    settled = std::fabs(a - aPrev) < kGlonassAxisTolerance;
    aPrev = a;
  }
  if (!settled || !std::isfinite(a) || !(p > 0.0)) return false;

  const double q2 = (kGlonassEarthRadius / p) * (kGlonassEarthRadius / p);
  const double cosI = std::cos(i);
  const double node = alm.nodeLongitude() * kGlonassorbitPi - (kGlonass15J2 * n * q2 * cosI + kGlonassEarthRotation) * dt;
  const double omega = omegaA - kGlonass075J2 * n * q2 * (1.0 - 5.0 * cosI * cosI) * dt;

  // The node lies at true anomaly -omega, hence the minus sign; L1 is the mean longitude there.
  const double E0 = -2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(omega / 2.0));
  const double L1 = omega + E0 - e * std::sin(E0);
  const float W2 = static_cast<float>(W) * static_cast<float>(W);
  const float driftW2 = periodRate * W2;
  // W orbits whose periods grow by the odd multiples 1, 3, 5 of the rate add up to W squared times
  // it, so 3 orbits add 9 rates. What is left of dt after them is the time within the current
  // orbit.
  const double L2 = L1 + n * (dt - (kGlonassMeanPeriod + deltaT) * W - driftW2);

  const double B = kGlonass15J2 * (kGlonassEarthRadius / a) * (kGlonassEarthRadius / a);
  const double h = e * std::sin(omega), l = e * std::cos(omega);
  const Corrections c1 = LongPeriod(L1, B, h, l, sinI, cosI);
  const Corrections c2 = LongPeriod(L2, B, h, l, sinI, cosI);

  // The start's corrections come off and the end's go on; with dt at zero, L2 equals L1 and the
  // elements stay as they were.
  const double a2 = a * (1.0 + c2.a) - a * c1.a;
  const double h2 = h + c2.h - c1.h;
  const double l2 = l + c2.l - c1.l;
  const double e2c = std::sqrt(h2 * h2 + l2 * l2);
  const double i2 = i + c2.inclination - c1.inclination;
  const double node2 = node + c2.node - c1.node;
  const double omega2 = std::atan2(h2, l2);
  const double L = L2 + c2.longitude - c1.longitude;
  const double M = L - omega2;

  double E = 0;
  // The half-angle formula and the radius below need e2c under 1, a limit the corrections can push
  // it past.
  if (!SolveKepler(M, e2c, E)) return false;
  const double nu = 2.0 * std::atan(std::sqrt((1.0 + e2c) / (1.0 - e2c)) * std::tan(E / 2.0));
  const double u = nu + omega2;
  const double r = 1000.0 * a2 * (1.0 - e2c * e2c) / (1.0 + e2c * std::cos(nu));

  const double cu = std::cos(u), su = std::sin(u), cl = std::cos(node2), sl = std::sin(node2);
  const double ci = std::cos(i2), si = std::sin(i2);
  const Ecef pos{r * (cu * cl - ci * su * sl), r * (ci * su * cl + cu * sl), r * si * su};
  if (!std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])) return false;
  position = pos;
  return true;
}

}  // namespace corvel::almanac
