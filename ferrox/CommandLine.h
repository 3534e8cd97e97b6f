// The program's own options: --fullscreen, --connect SPEC, --screenshot FILE and --help. The
// settings folder's and the data files' options (--config, --data-dir) belong to pellard and are
// taken out before these; the window toolkit's options take one dash and are left to it.
//
// Thread safety: a value; Parse changes only the arguments it is given.
#pragma once

#include <optional>
#include <string>

#include "ferrox/ConnectSpec.h"

struct CCommandLine {
  bool fullScreen = false;
  std::optional<CConnectSpec> connect;
  std::string screenshot;

  // The options' text.
  static const char* Usage();
  // Whether the arguments ask for the options' text (nothing else is read or written then).
  static bool AsksForHelp(int argc, char** argv);
  // Takes the options out of the arguments (argc and argv updated, argv[argc] null) into this.
  // False, with the text to show after "ferrox: ", for an option without its value, an unknown
  // "--" option or a device text of neither form; the members are then as they were.
  bool Parse(int& argc, char** argv, std::string& error);
};
