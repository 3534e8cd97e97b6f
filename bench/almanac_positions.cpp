// Azimuth and elevation of a full sky of 120 satellites from their almanacs, as the sky plot redraws
// them: 32 GPS, 24 GLONASS, 24 Galileo, 24 BeiDou, 4 SBAS, 4 QZSS and 8 IRNSS satellites, seen from
// one observer at one time.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pellard/systime.h"
#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/almanacstorage.h"

namespace {

namespace C = corvel::zqv::Constellation;

template <std::size_t N>
struct Body {
  std::array<std::uint8_t, N> b{};
  template <class T>
  Body& Put(std::size_t at, T v) {
    using U = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    const U raw = std::bit_cast<U>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) b[at + i] = static_cast<std::uint8_t>(raw >> (8 * i));
    return *this;
  }
};

constexpr std::uint16_t Id(char a, char c) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(a) | (static_cast<unsigned char>(c) << 8));
}

constexpr int kGpsWeek = 2345;

template <std::size_t N>
void Add(corvel::CAlmanacStorage& storage, std::uint16_t id, const Body<N>& body) {
  storage.AddAlmanac(corvel::zqv::MakeAlmanac(id, body.b.data(), N));
}

struct Sky {
  corvel::LeapSecondMap leap{{kGpsWeek, 18}};
  corvel::CAlmanacStorage storage{leap};
  std::vector<std::pair<C::EConstellation, std::uint8_t>> satellites;

  Sky() {
    auto spread = [](int i, int n) { return static_cast<float>(2.0 * i / n - 1.0); };  // semicircles
    for (int i = 0; i < 32; ++i) {
      Body<46> b;
      b.Put<std::uint8_t>(0, static_cast<std::uint8_t>(i + 1)).Put<std::uint16_t>(1, kGpsWeek % 1024);
      b.Put<std::int32_t>(3, 319488).Put(18, 5153.6f).Put(22, 0.01f).Put(26, spread(i, 32));
      b.Put(30, spread((i * 5) % 32, 32)).Put(34, 0.3f).Put(38, 0.006f).Put(42, -2.6e-9f);
      Add(storage, Id('G', 'A'), b);
      satellites.emplace_back(C::GPS, i + 1);
    }
    for (int i = 0; i < 24; ++i) {
      Body<45> b;
      b.Put<std::uint8_t>(0, static_cast<std::uint8_t>(i + 1))
          .Put<std::int8_t>(1, static_cast<std::int8_t>(i % 14 - 7));
      b.Put<std::int16_t>(2, 357).Put(4, 3600.0f * static_cast<float>(i % 8)).Put<std::uint8_t>(8, 1);
      b.Put(21, 0.0008f)
          .Put(25, spread(i, 24))
          .Put(29, 0.5f)
          .Put(33, -2655.8f)
          .Put(37, 0.00055f)
          .Put(41, 0.0099f);
      Add(storage, Id('N', 'A'), b);
      satellites.emplace_back(C::GLONASS, i + 1);
    }
    for (int i = 0; i < 24; ++i) {
      Body<47> b;
      const int week = kGpsWeek - 1024;
      b.Put<std::uint8_t>(0, static_cast<std::uint8_t>(i + 1)).Put(1, -0.05f).Put(5, 0.0003f).Put(9, 0.001f);
      b.Put(13, spread(i % 3, 3)).Put(17, -3.0e-9f).Put(21, -0.6f).Put(25, spread(i, 24));
      b.Put<std::int32_t>(38, 303000).Put<std::uint8_t>(43, week % 4).Put<std::int16_t>(45, week / 4);
      Add(storage, Id('L', 'A'), b);
      satellites.emplace_back(C::GALILEO, i + 1);
    }
    for (int i = 0; i < 24; ++i) {
      Body<45> b;
      const std::uint8_t sv = static_cast<std::uint8_t>(i < 5 ? i + 1 : i + 6);
      b.Put(0, sv)
          .Put<std::int32_t>(1, 304000)
          .Put(5, i < 5 ? 6493.4f : 5282.6f)
          .Put(9, 0.001f)
          .Put(13, 0.2f);
      b.Put(17, spread(i, 24)).Put(21, spread(i % 3, 3)).Put(25, -2.2e-9f).Put(29, i < 5 ? 0.003f : 0.016f);
      b.Put<std::uint8_t>(41, (kGpsWeek - 1356) % 256);
      Add(storage, Id('B', 'A'), b);
      satellites.emplace_back(C::BEIDOU, sv);
    }
    for (int i = 0; i < 4; ++i) {
      Body<38> b;
      const double lon = (i * 90 - 135) * 3.141592653589793 / 180;
      b.Put<std::uint8_t>(0, static_cast<std::uint8_t>(120 + i * 3));
      b.Put<std::int32_t>(8, static_cast<std::int32_t>(42164e3 * std::cos(lon)));
      b.Put<std::int32_t>(12, static_cast<std::int32_t>(42164e3 * std::sin(lon)));
      b.Put(20, 0.1f).Put(24, 0.1f).Put(28, 0.2f).Put<std::int32_t>(32, 300000);
      b.Put<std::uint16_t>(36, kGpsWeek % 1024);
      Add(storage, Id('W', 'A'), b);
      satellites.emplace_back(C::SBAS, 120 + i * 3);
    }
    for (int i = 0; i < 4; ++i) {
      Body<46> b;
      b.Put<std::uint8_t>(0, static_cast<std::uint8_t>(193 + i)).Put<std::uint16_t>(1, kGpsWeek % 1024);
      b.Put<std::int32_t>(3, 319488).Put(18, 6493.3f).Put(22, 0.015f).Put(26, spread(i, 4)).Put(30, 0.8f);
      b.Put(34, -0.5f).Put(38, -0.02f).Put(42, -1.8e-9f);
      Add(storage, Id('Q', 'A'), b);
      satellites.emplace_back(C::QZSS, 193 + i);
    }
    for (int i = 0; i < 8; ++i) {
      Body<47> b;
      b.Put<std::uint8_t>(0, static_cast<std::uint8_t>(i + 1)).Put<std::int16_t>(1, (kGpsWeek - 1024) % 1024);
      b.Put<std::int32_t>(3, 300000)
          .Put(19, -1.2e-9f)
          .Put(23, spread(i, 8))
          .Put(27, spread(i, 8))
          .Put(31, 0.0015f);
      b.Put(35, 6493.5f).Put(39, 0.6f);
      Add(storage, Id('I', 'A'), b);
      satellites.emplace_back(C::IRNSS, i + 1);
    }
  }
};

void BM_AzimuthElevationOf120Satellites(benchmark::State& state) {
  Sky sky;
  const pellard::SYSTEMTIME time =
      pellard::CSystemTime(1980, 1, 6) + pellard::CSystemTimeSpan(kGpsWeek * 604800000LL + 303634000LL);
  corvel::IStatusListener::POSITION observer;
  const double lat = 55.75 * 3.141592653589793 / 180, lon = 37.62 * 3.141592653589793 / 180;
  observer.geo = corvel::IStatusListener::GEO_SOLUTION{lat, lon, 150, 0, {}};
  const double n = 6378137.0 / std::sqrt(1 - 0.00669437999014 * std::sin(lat) * std::sin(lat));
  observer.xyz = corvel::IStatusListener::XYZ_SOLUTION{(n + 150) * std::cos(lat) * std::cos(lon),
                                                       (n + 150) * std::cos(lat) * std::sin(lon),
                                                       (n * (1 - 0.00669437999014) + 150) * std::sin(lat),
                                                       0,
                                                       {}};
  int computed = 0;
  for (auto _ : state) {
    computed = 0;
    for (const auto& [constellation, number] : sky.satellites) {
      double az = 0, el = 0;
      computed += sky.storage.CalculateAZ_EL(constellation, number, time, observer, az, el) ? 1 : 0;
      benchmark::DoNotOptimize(az);
      benchmark::DoNotOptimize(el);
    }
  }
  if (computed != 120) state.SkipWithError("not every satellite was computed");
  state.counters["satellites"] = computed;
}
BENCHMARK(BM_AzimuthElevationOf120Satellites)->Unit(benchmark::kMicrosecond);

}  // namespace
