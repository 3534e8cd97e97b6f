// What the simulated receiver's built-in NTRIP caster is set to, as its parameter tree holds it
// below "/app/ntrip/caster/": on or off, name, country and authentication, the TCP port of each of
// the three casters with the names of its three mountpoints, and the users with their passwords,
// the caster each may use (group 1-3; 0 is no access) and the times they are valid from and until.
// Texts come unquoted and mountpoint names trimmed; a missing leaf is empty, a port outside 0-65535
// is 0, a time that does not parse is kept as not valid.
//
// Thread safety: reads the tree; the caller holds the receiver's lock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulator/lib/paramtree.h"

namespace ferrox::sim::ntrip {

inline constexpr std::size_t kCasters = 3;
inline constexpr std::size_t kStreams = 3;

struct CASTER_USER {
  std::string name;
  std::string password;
  unsigned group = 0;
  std::optional<std::int64_t> startMs;   // UTC ms; nullopt: the time does not parse
  std::optional<std::int64_t> expireMs;
};

struct CASTER_CONFIG {
  bool on = false;
  std::string name;
  std::string country;
  std::string auth;  // "N" lets every request in
  std::array<std::uint16_t, kCasters> ports{};
  std::array<std::array<std::string, kStreams>, kCasters> mountpoints;  // empty: a free slot
  std::array<std::array<std::string, kStreams>, kCasters> msgsets;      // "RTCM 3.2;1004(1),1006(10)"
  std::vector<CASTER_USER> users;
};

CASTER_CONFIG ReadCasterConfig(const CParamTree& tree);

// The receiver port whose message output stream s of caster c (both from 0) sends: "dev/ntrip/1"
// to "dev/ntrip/9".
std::wstring CasterStreamPort(std::size_t caster, std::size_t stream);

}  // namespace ferrox::sim::ntrip
