// MivoCommand: one receiver form of a dictionary Variable: the receiver parameter that holds it,
// how its value is written, and the firmware versions, models and boards it applies to.
//
// Thread safety: a value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tessanlib/settingsfile/Types.h"

namespace MIVO2JSON {

struct MivoCommand {
  std::string Parameter;
  // A second path whose presence proves the form applies when Parameter cannot be listed.
  std::string Test;
  std::string Default;
  std::string True;
  std::string False;
  std::int32_t Index = -1;  // the element of a list-valued parameter; -1 the whole parameter
  std::int32_t Radix = 10;
  std::vector<VersionRange> versions;
  std::vector<std::string> models;  // WildcardCompare patterns
  std::vector<std::string> boards;

  // Each non-empty list must accept: the version lies in a range, the model and the board each
  // match a pattern.
  bool Matches(const corvel::zqv::FW_VERSION& version, const std::string& model, const std::string& board) const;
};

}  // namespace MIVO2JSON
