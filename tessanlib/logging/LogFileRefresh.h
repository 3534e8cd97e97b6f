// CLogFileRefresh: one pass of the logging sessions page's refresh over the receiver's logs: per
// log the name of the file it writes now, the file's size and the period of the messages its port
// outputs. A receiver that refuses the name with "&full" ("wrong 1st parameter") is asked without
// it for the rest of the refresh's life. Nothing is reported: a refused name shows the log idle,
// a refused size -1, a refused output list period 0.
//
// Thread safety: one thread at a time (the page's worker); each log is asked with a mate of its
// own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "corvel/IReceiver.h"
#include "pellard/event.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/logging/LogFileInfo.h"

class CLogFileRefresh {
 public:
  // cancel (may be null) ends a request on its way, as when the page closes.
  CLogFileRefresh(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent* cancel)
      : m_receiver(std::move(receiver)), m_cancel(cancel) {}

  // The logs of ports that write a file; nullopt when goOn turned false before the pass ended
  // (it is asked before each log).
  std::optional<LogFileMap> Pass(const std::set<corvel::zqv::EDev>& ports, const std::function<bool()>& goOn);
  bool UsesFull() const { return m_useFull; }

  // -1 with no message, else the messages' common period; 0 once two periods other than 0 differ.
  static double CurrentPeriod(const std::vector<corvel::zqv::MSG>& messages);
  // The drive letter of a file name: the third part between slashes when it is one character
  // ("/blk/c/x.zqv" gives c), else 0.
  static wchar_t DriveLetterOfPath(std::wstring_view name);

 private:
  std::optional<LogFileInfo> ReadLog(corvel::zqv::EDev port);

  std::shared_ptr<corvel::IReceiver> m_receiver;
  pellard::CEvent* m_cancel;
  bool m_useFull = true;
};
