/*
 * Finds out which logs are writing a file, and how large and how frequent their output is. Pass
 * calls ReadLog port by port, and the only thing carried from one log to the next is m_useFull.
 */
#include "tessanlib/logging/LogFileRefresh.h"

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/errorreply.h"

namespace {

constexpr unsigned kLogFileRefreshMateFactor = 5;

bool LogFileRefreshIsWrongFirstParameter(const pellard::CCommException& e) {
  return corvel::zqv::IsErrorText(e.GetReply(), L"wrong 1st parameter");
}

}  // namespace

double CLogFileRefresh::CurrentPeriod(const std::vector<corvel::zqv::MSG>& messages) {
  if (messages.empty()) return -1.0;
  double current = 0.0;
  for (const corvel::zqv::MSG& m : messages) {
    const double period = static_cast<double>(m.schedule.period);
    // Zero stands for "no period seen yet", so messages with period 0 are passed over: 0, 5, 5
    // gives 5, while 5, 10 gives 0.
    if (current == 0.0) {
      current = period;
    } else if (period != 0.0 && period != current) {
      return 0.0;
    }
  }
  return current;
}

wchar_t CLogFileRefresh::DriveLetterOfPath(std::wstring_view name) {
  std::vector<pellard::ustring> parts;
  pellard::ustring(name).split(L'/', parts);
  return parts.size() >= 3 && parts[2].size() == 1 ? parts[2][0] : L'\0';
}

std::optional<LogFileInfo> CLogFileRefresh::ReadLog(corvel::zqv::EDev port) {
  corvel::CZqvReceiverMate mate(m_receiver, m_cancel, 0, kLogFileRefreshMateFactor);
  LogFileInfo info;
  try {
    info.name = mate.GetFilePortFileName(port, m_useFull, false);
  } catch (const pellard::CCommException& e) {
    // This log is left out of the current pass. The next port is already asked in the plain form.
    if (LogFileRefreshIsWrongFirstParameter(e)) m_useFull = false;
    return std::nullopt;
  }
  if (info.name.empty()) return std::nullopt;
  // From here a refusal costs one field and not the log. Exceptions other than CCommException
  // leave ReadLog, and Pass then drops the log.
  try {
    info.size = mate.GetFilePortFileSize(port);
  } catch (const pellard::CCommException&) {
    info.size = -1;
  }
  try {
    std::vector<corvel::zqv::MSG> messages;
    mate.GetPortMessages(port, messages);
    info.currentPeriod = CurrentPeriod(messages);
  } catch (const pellard::CCommException&) {
    info.currentPeriod = 0.0;
  }
  return info;
}

std::optional<LogFileMap> CLogFileRefresh::Pass(const std::set<corvel::zqv::EDev>& ports,
                                                const std::function<bool()>& goOn) {
  LogFileMap files;
  for (const corvel::zqv::EDev port : ports) {
    if (!goOn()) return std::nullopt;
    try {
      if (auto info = ReadLog(port)) files[port] = std::move(*info);
    } catch (const pellard::CStdException&) {
      // A time-out or a closed link: the log is left out of this pass.
    }
  }
  // Asked once more so that a stop during the last log also discards the result. An empty map
  // means that no log was found writing.
  if (!goOn()) return std::nullopt;
  return files;
}
