#include "tessanlib/status/LoggingDialogs.h"

#include "tessanlib/Launchers.h"

LoggingDialogs& LoggingDialogsInUse() {
  static LoggingDialogs dialogs{&run_LoggingMessagesDlg, &run_SiteConfigurationDlg, {}, true, false};
  return dialogs;
}
