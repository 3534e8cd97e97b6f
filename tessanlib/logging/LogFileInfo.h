// LogFileInfo: the file a receiver log writes now, as the sessions page's refresh found it.
//
// Thread safety: a value.
#pragma once

#include <cstdint>
#include <map>

#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"

struct LogFileInfo {
  pellard::ustring name;        // without a leading "/log/"
  std::int64_t size = 0;        // bytes; -1 when it could not be read
  double currentPeriod = 0.0;   // seconds; -1 no message output, 0 messages of different periods

  bool operator==(const LogFileInfo&) const = default;
};

// The logs that write a file, by file port.
using LogFileMap = std::map<corvel::zqv::EDev, LogFileInfo>;
