#include "pellard/log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/redact.h"

namespace pellard {

namespace {

constexpr std::wstring_view kBaseName = L"ferrox";
constexpr std::wstring_view kExtension = L".log";

ustring RotatedPath(const ustring& folder, unsigned n) {
  return MakePath({}, folder, n == 0 ? ustring(kBaseName) : ustring::format(L"%ls.%u", kBaseName, n),
                  kExtension);
}

// "YYYY-MM-DD hh:mm:ss.mmm" of a UTC millisecond count.
ustring FormatUtc(std::int64_t utcMs) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds(utcMs)};
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> hms{t - day};
  return ustring::format(L"%04d-%02u-%02u %02d:%02d:%02d.%03d", static_cast<int>(ymd.year()),
                         static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                         static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                         static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
}

void MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at == path.size() || path[at] == '/') ::mkdir(path.substr(0, at).c_str(), 0755);
  }
}

ustring IndentContinuations(std::wstring_view text) {
  ustring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      out += L"\n    ";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

CLogFileServer& CLogFileServer::Ref() {
  static CLogFileServer server;
  return server;
}

int CLogFileServer::GetDetail() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_detail;
}

void CLogFileServer::SetDetail(int detail) {
  std::lock_guard<std::mutex> order(m_saveMutex);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_detail = (detail == kDetailErrors || detail == kDetailAll) ? detail : kDetailOff;
    if (m_detail == kDetailOff) CloseLocked();
  }
  Save();
}

ustring CLogFileServer::GetFolder() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_folder;
}

void CLogFileServer::SetFolder(std::wstring_view folder, bool create) {
  std::lock_guard<std::mutex> order(m_saveMutex);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (folder != m_folder) {
      CloseLocked();
      m_folder = ustring(folder);
    }
    if (create && !m_folder.empty()) MakeFolders(m_folder.toUtf8());
  }
  Save();
}

void CLogFileServer::Load(int detail, std::wstring_view folder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CloseLocked();
  m_detail = (detail == kDetailErrors || detail == kDetailAll) ? detail : kDetailOff;
  m_folder = ustring(folder);
}

void CLogFileServer::SetSettingsSaver(SettingsSaver saver) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_saver = std::move(saver);
}

void CLogFileServer::SetRotation(std::uint64_t maxFileSize, unsigned keptFiles) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_maxFileSize = maxFileSize;
  m_keptFiles = keptFiles;
}

bool CLogFileServer::IsEnabled(int level) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return level >= 1 && level <= m_detail && !m_folder.empty();
}

ustring CLogFileServer::GetFilePath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_folder.empty() ? ustring() : RotatedPath(m_folder, 0);
}

// The saver writes through the settings store, whose owner may log while holding its own lock;
// calling it under ours would close a cycle. Only the save order lock is held here, and nothing
// the saver reaches takes that one.
void CLogFileServer::Save() {
  try {
    SettingsSaver saver;
    int detail = kDetailOff;
    ustring folder;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_saver) return;
      saver = m_saver;
      detail = m_detail;
      folder = m_folder;
    }
    saver(detail, folder);
  } catch (...) {
    // Settings that cannot be stored stay in effect for this run.
  }
}

void CLogFileServer::CloseLocked() {
  try {
    m_file.Close();
  } catch (...) {
  }
  m_file = CFile();
  m_size = 0;
}

void CLogFileServer::RotateLocked() {
  CloseLocked();
  const std::string current = RotatedPath(m_folder, 0).toUtf8();
  if (m_keptFiles == 0) {
    ::unlink(current.c_str());
    return;
  }
  ::unlink(RotatedPath(m_folder, m_keptFiles).toUtf8().c_str());
  for (unsigned n = m_keptFiles; n > 1; --n)
    std::rename(RotatedPath(m_folder, n - 1).toUtf8().c_str(), RotatedPath(m_folder, n).toUtf8().c_str());
  std::rename(current.c_str(), RotatedPath(m_folder, 1).toUtf8().c_str());
}

void CLogFileServer::Log(int level, std::wstring_view source, std::wstring_view text) {
  try {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (level < 1 || level > m_detail || m_folder.empty()) return;

    ustring record =
        ustring::format(L"%ls [%d] %ls: %ls", FormatUtc(GetClock()->UtcNowMs()), level, source, text);
    const std::string line = IndentContinuations(RedactSecrets(record)).toUtf8() + "\n";

    if (!m_file.IsOpen()) {
      m_file.Open(RotatedPath(m_folder, 0), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS);
      m_size = m_file.SeekToEnd();
    }
    if (m_size > 0 && m_size + line.size() > m_maxFileSize) {
      RotateLocked();
      m_file.Open(RotatedPath(m_folder, 0), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS);
      m_size = m_file.SeekToEnd();
    }
    m_file.Write(line.data(), line.size());
    m_size += line.size();
  } catch (...) {
    // A lost record must not disturb the work being logged.
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLocked();
  }
}

}  // namespace pellard
