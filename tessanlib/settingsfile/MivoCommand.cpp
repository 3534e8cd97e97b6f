#include "tessanlib/settingsfile/MivoCommand.h"

#include <algorithm>

#include "tessanlib/settingsfile/Helpers.h"

namespace MIVO2JSON {

namespace {

bool AnyPattern(const std::vector<std::string>& patterns, const std::string& text) {
  return patterns.empty() || std::any_of(patterns.begin(), patterns.end(),
                                         [&](const std::string& p) { return WildcardCompare(text, p) == 0; });
}

}  // namespace

bool MivoCommand::Matches(const corvel::zqv::FW_VERSION& version, const std::string& model,
                          const std::string& board) const {
  const bool inRange = versions.empty() || std::any_of(versions.begin(), versions.end(), [&](const VersionRange& r) {
                         return r.from <= version && version <= r.to;
                       });
  return inRange && AnyPattern(models, model) && AnyPattern(boards, board);
}

}  // namespace MIVO2JSON
