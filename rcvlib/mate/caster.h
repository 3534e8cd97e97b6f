// The records of the receiver's built-in NTRIP caster as the mate reads and writes them: up to three
// casters, each with its TCP port (0: it takes no NTRIP requests) and its streams (the mountpoints,
// whose messages are the output of the ports "dev/ntrip/1" to "dev/ntrip/9"), and its users by
// number.
//
// Thread safety: values.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "pellard/systime.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/schedule.h"

namespace corvel {

struct NTRIP_CASTER_STREAM {
  pellard::ustring name;    // the mountpoint
  pellard::ustring msgset;  // the NTRIP message set description of its messages
  std::vector<zqv::MSG> messages;
  // Texts compared exactly; messages position by position.
  bool operator==(const NTRIP_CASTER_STREAM&) const = default;
};

struct NTRIP_CASTER_CONFIG {
  std::uint16_t port = 0;
  std::map<std::uint8_t, NTRIP_CASTER_STREAM> streams;
  bool operator==(const NTRIP_CASTER_CONFIG&) const = default;
};

struct NTRIP_CASTER_USER {
  pellard::ustring name;
  pellard::ustring password;
  zqv::NtripCasterUserGroup::ENtripCasterUserGroup group = zqv::NtripCasterUserGroup::NO_ACCESS;
  pellard::CSystemTime start;
  pellard::CSystemTime expiry;
  bool operator==(const NTRIP_CASTER_USER&) const = default;
};

using NtripCasterList = std::map<std::uint8_t, NTRIP_CASTER_CONFIG>;
using NtripCasterUsers = std::map<std::uint8_t, NTRIP_CASTER_USER>;

}  // namespace corvel
