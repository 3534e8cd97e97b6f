#include "tessanlib/status/LoggingDialogs.h"

#include "tessanlib/Launchers.h"
#include "tessanlib/logging/SiteConfigurationDlg.h"

LoggingDialogs& LoggingDialogsInUse() {
  static LoggingDialogs dialogs{&run_LoggingMessagesDlg, &run_SiteConfigurationDlg,
                                  &CSiteConfigurationDlg::WriteSiteParameters, true, true};
  return dialogs;
}
