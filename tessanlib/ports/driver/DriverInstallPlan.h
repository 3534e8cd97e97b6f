// Everything an installation writes into a communication slot, worked out before the first
// command: the expanded id, the receiver variables, the profile and script files and the version
// file. A template that cannot be expanded fails here, while the slot still holds its old driver.
//
// Thread safety: a value; built from a CTPLFile that no other thread changes meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tessanlib/ports/driver/TPLFile.h"

namespace tessanlib {

struct DriverInstallPlan {
  struct ReceiverVariable {
    std::uint8_t number;
    pellard::ustring name;
    pellard::ustring value;  // as sent; may be a secret, never logged
    // The name, the template's description or the registry's label of it in one of the
    // template's profiles marks the value a secret (IsSecretVariable).
    bool secret = false;
  };
  struct File {
    pellard::ustring name;
    std::string bytes;
  };

  pellard::ustring id;                      // expanded
  std::vector<ReceiverVariable> variables;  // in name order
  std::vector<File> profiles;               // non-empty byte forms only, in template order
  std::vector<File> scripts;                // non-empty UTF-8 texts only, in template order
  std::string versionFile;                  // written last, after the scripts

  // Raises what expansion raises (CWinException 1359 naming the variable, ComError for an enum
  // value that is not a number).
  static DriverInstallPlan Build(const CTPLFile& file);
};

}  // namespace tessanlib
