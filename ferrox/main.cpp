// The program: options, settings, the window layer, the application and its loop.
//
// Options: --config DIR (the settings folder), --data-dir DIR (the data files), --fullscreen
// (cover the screen as on the handheld), --connect SPEC (connect at start: tcp:HOST:PORT or
// /dev/ttyX[@baud]), --screenshot FILE (save the window as PNG after that connect, then quit),
// --help (the options' text, nothing started or written); an unknown option is refused.
#include <qwl/app.h>

#include <pellard/module.h>
#include <pellard/store.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "ferrox/TessanApp.h"
#include "tessanlib/TessanGlobalSettings.h"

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

// Whether the arguments ask for the options' text (nothing else is read or written then).
bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// The first argument left that looks like an option of ours ("--..."); null when none is. The
// window toolkit's own options take one dash and are left to it.
const char* UnknownOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--", 2) == 0) return argv[i];
  }
  return nullptr;
}

// Takes --fullscreen out of the arguments; true when it was there.
bool ConsumeFullScreenArgument(int& argc, char** argv) {
  bool found = false;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0) {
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
bool ConsumeValueArgument(int& argc, char** argv, const char* name, std::string& value) {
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

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!pellard::ConsumeConfigArgument(argc, argv)) {
    std::fputs("ferrox: --config needs a folder\n", stderr);
    return 2;
  }
  if (!pellard::ConsumeDataDirArgument(argc, argv)) {
    std::fputs("ferrox: --data-dir needs a folder\n", stderr);
    return 2;
  }
  CTessanApp::Options options;
  options.fullScreen = ConsumeFullScreenArgument(argc, argv);
  std::string connect;
  if (!ConsumeValueArgument(argc, argv, "--connect", connect) ||
      !ConsumeValueArgument(argc, argv, "--screenshot", options.screenshot)) {
    std::fputs("ferrox: --connect needs a device and --screenshot a file\n", stderr);
    return 2;
  }
  if (const char* unknown = UnknownOption(argc, argv)) {
    std::fprintf(stderr, "ferrox: unknown option %s\n%s", unknown, kUsage);
    return 2;
  }
  if (!connect.empty()) {
    options.connect = CConnectSpec::Parse(connect);
    if (!options.connect) {
      std::fprintf(stderr, "ferrox: --connect %s: expected tcp:HOST:PORT or /dev/DEVICE[@baud]\n", connect.c_str());
      return 2;
    }
  }
  pellard::AttachLogServerToSettings();
  // The window layer starts with the stored scaling: automatic, or the manual ratio.
  qwl::PrepareScaling(CTessanGlobalSettings::Ref().GetStartupScalingRatio());
  int code = 0;
  {
    QApplication application(argc, argv);
    qwl::AfterApplicationCreated();
    CTessanApp theApp(options);
    if (theApp.InitInstance()) code = QApplication::exec();
    const int exitCode = theApp.ExitInstance();
    if (code == 0) code = exitCode;
  }
  return code;
}
