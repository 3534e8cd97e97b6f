#include "ferrox/CommandLine.h"

#include <cstring>

namespace {

constexpr char kUsage[] =
    "usage: ferrox [options]\n"
    "  The field utility for survey receivers and modems.\n"
    "  --config DIR       the settings folder (default: the user's own)\n"
    "  --data-dir DIR     the data files (default: beside the program)\n"
    "  --fullscreen       cover the screen, as on the handheld\n"
    "  --connect SPEC     connect at start: tcp:HOST:PORT or /dev/DEVICE[@baud]\n"
    "  --screenshot FILE  save the window as PNG after that connect, then quit\n"
    "  --help             this text\n";

// The first argument left that looks like an option of ours ("--..."); null when none is.
const char* UnknownOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--", 2) == 0) return argv[i];
  }
  return nullptr;
}

// Takes --fullscreen out of the arguments; true when it was there.
bool ConsumeFlag(int& argc, char** argv, const char* name) {
  bool found = false;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) {
      found = true;
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  argv[argc] = nullptr;
  return found;
}

// Takes "name VALUE" out of the arguments into value; false when the name has no value.
bool ConsumeValue(int& argc, char** argv, const char* name, std::string& value) {
  int out = 1;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) != 0) {
      argv[out++] = argv[i];
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      ok = false;
    }
  }
  argc = out;
  argv[argc] = nullptr;
  return ok;
}

}  // namespace

const char* CCommandLine::Usage() {
  return kUsage;
}

bool CCommandLine::AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

bool CCommandLine::Parse(int& argc, char** argv, std::string& error) {
  const bool fullScreenGiven = ConsumeFlag(argc, argv, "--fullscreen");
  std::string connectText;
  std::string screenshotFile;
  if (!ConsumeValue(argc, argv, "--connect", connectText) ||
      !ConsumeValue(argc, argv, "--screenshot", screenshotFile)) {
    error = "--connect needs a device and --screenshot a file\n";
    return false;
  }
  if (const char* unknown = UnknownOption(argc, argv)) {
    error = std::string("unknown option ") + unknown + "\n" + kUsage;
    return false;
  }
  std::optional<CConnectSpec> device;
  if (!connectText.empty()) {
    device = CConnectSpec::Parse(connectText);
    if (!device) {
      error = "--connect " + connectText + ": expected tcp:HOST:PORT or /dev/DEVICE[@baud]\n";
      return false;
    }
  }
  fullScreen = fullScreen || fullScreenGiven;
  if (device) connect = device;
  if (!screenshotFile.empty()) screenshot = screenshotFile;
  return true;
}
