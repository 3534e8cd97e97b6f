// MinterSettings: the receiver's front-panel logging, as the logging sessions page reads it and the
// advanced MINTER dialog edits it: the receiver's model (which names the key) and four values, each
// absent when the receiver refused its read (then nothing shows or writes it).
//
// Thread safety: a value.
#pragma once

#include <optional>

#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"

struct MinterSettings {
  pellard::ustring model;
  std::optional<corvel::zqv::FnKeyMode::EFnKeyMode> fnKeyMode;                                   // "button/action"
  std::optional<corvel::zqv::ButtonDynamicMode::EButtonDynamicMode> dynamicMode;                 // "button/dyn"
  std::optional<corvel::zqv::ReceiverBehaviorOnStartUp::EReceiverBehaviorOnStartUp> autoStart;  // "button/auto"
  std::optional<pellard::ustring> fileName;                                                      // "button/file"
  bool operator==(const MinterSettings&) const = default;
};
