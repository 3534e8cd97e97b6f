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
#include <string>

#include "ferrox/CommandLine.h"
#include "ferrox/TessanApp.h"
#include "tessanlib/TessanGlobalSettings.h"

int main(int argc, char** argv) {
  if (CCommandLine::AsksForHelp(argc, argv)) {
    std::fputs(CCommandLine::Usage(), stdout);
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
  CCommandLine line;
  std::string error;
  if (!line.Parse(argc, argv, error)) {
    std::fprintf(stderr, "ferrox: %s", error.c_str());
    return 2;
  }
  CTessanApp::Options options;
  options.fullScreen = line.fullScreen;
  options.connect = line.connect;
  options.screenshot = line.screenshot;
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
