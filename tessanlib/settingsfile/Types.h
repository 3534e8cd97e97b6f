// The plain value types of the settings converter: type codes, attribute flags, message output
// schedules and firmware version ranges.
//
// Every text inside the converter is a std::string holding UTF-8; the wide texts of the system
// are converted at the XML reader, at the receiver accessor and at the window.
//
// Thread safety: values.
#pragma once

#include <cstdint>
#include <string>

#include "rcvlib/zqv/fwversion.h"

namespace MIVO2JSON {

// The type of a Variable's value; the codes are those of the dictionary file's type texts.
enum ValueType : std::int32_t {
  Unknown = 0,
  Boolean = 1,
  Integer = 2,
  Float = 3,
  String = 4,
  QString = 5,
  Message = 6,
  BooleanArray = 7,
  IntegerArray = 8,
  FloatArray = 9,
  StringArray = 10,
  QStringArray = 11,
  MessageArray = 12,
};

// The four flags of an "Attr" text.
struct Attributes {
  bool doNotExportByDefault = false;
  bool doNotImportByDefault = false;
  bool readOnly = false;
  bool writeOnly = false;
  bool operator==(const Attributes&) const = default;
};

// One receiver message output schedule.
struct MessageValue {
  std::string name;
  double period = 0;
  double phase = 0;
  std::uint32_t count = 0;
  std::uint32_t flags = 0;
  bool operator==(const MessageValue&) const = default;
};

// An inclusive range of firmware versions; a single version has from == to.
struct VersionRange {
  corvel::zqv::FW_VERSION from;
  corvel::zqv::FW_VERSION to;
  bool operator==(const VersionRange&) const = default;
};

}  // namespace MIVO2JSON
