// What the real-time logging page uses of the logging sessions and message sets: the dialog that
// edits a message set, the site configuration dialog and the sending of the site parameters as
// receiver events. The page reaches them only through this record, so a test can put a recording
// record in its place; a dialog the program does not have yet is marked unavailable (its button
// stays disabled, nothing is sent).
//
// Thread safety: UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "tessanlib/TessanGlobalSettings.h"

namespace qwl {
class Window;
}
namespace corvel {
class CZqvReceiverMate;
}

struct LoggingDialogs {
  using ReceiverPtr = std::shared_ptr<corvel::IReceiver>;
  std::function<int(ReceiverPtr, qwl::Window*, const wchar_t* set, const std::vector<pellard::ustring>& sets)>
      runLoggingMessages;
  std::function<int(ReceiverPtr, qwl::Window*)> runSiteConfiguration;
  // Sends the site parameters as receiver events; empty: nothing is sent.
  std::function<void(corvel::CZqvReceiverMate&, const CTessanGlobalSettings::SiteParameters&)> writeSiteParameters;
  bool messagesAvailable = false;
  bool siteAvailable = false;
};

// The record the page uses: the program's launchers and the site dialog's sending.
LoggingDialogs& LoggingDialogsInUse();
