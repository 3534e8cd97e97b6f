// LogSessionSettings: the settings of one receiver log as the logging sessions page keeps them
// between reading them at the page's first showing and writing them when the sheet is accepted.
// The RINEX version and the drive are values of their receiver tables.
//
// Thread safety: a value.
#pragma once

#include <cstdint>
#include <map>

#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"

struct LogSessionSettings {
  int elevationMask = 0;        // degrees
  int rotationMultiplier = 1;
  bool useForMinter = false;    // the front-panel logging and the file rotation use the log
  double period = 0.0;          // the front-panel logging's period, seconds
  int rinex = 0;                // corvel::zqv::RinexVersionTable value
  int drive = 0;                // corvel::zqv::DriveBlockTable value
  pellard::ustring prefix;
  pellard::ustring messageSet;
  pellard::ustring path;
  std::uint32_t quotaSize = 0;   // MB, 0: no limit
  std::uint32_t quotaFiles = 0;  // 0: no limit
  std::uint32_t quotaTime = 0;   // hours, 0: no limit

  bool operator==(const LogSessionSettings&) const = default;
};

// The logs by file port, in port order.
using LogSessionMap = std::map<corvel::zqv::EDev, LogSessionSettings>;
