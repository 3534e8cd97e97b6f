/*
 * Finds the help entry of a registered key and turns help paths into addresses a viewer can open.
 * A lookup checks the registered keys first and then the entries, which are read from the index
 * file on demand and cached by folder until a caller supplies entries itself. One mutex guards the
 * keys, the entries and the flags that say where the entries came from. The address functions keep
 * no state and can be used without the registry.
 */
#include "qwl/help.h"

#include <pellard/exception.h>
#include <pellard/file.h>
#include <pellard/module.h>

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <algorithm>

namespace pellard {

bool CContextHelp::RegisterClassW(std::wstring_view key) {
  if (key.empty()) return false;
  std::lock_guard lock(m_mutex);
  if (std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end()) return false;
  m_keys.emplace_back(key);
  return true;
}

bool CContextHelp::IsRegistered(std::wstring_view key) const {
  std::lock_guard lock(m_mutex);
  return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

std::vector<ustring> CContextHelp::GetKeys() const {
  std::lock_guard lock(m_mutex);
  return m_keys;
}

// The caller holds m_mutex, which is not recursive, so nothing in here may call a public method of
// this object. It is const because lookups are; the cache it fills is mutable.
void CContextHelp::LoadIndexFileLocked() const {
  if (m_entriesGiven) return;
  const ustring folder = GetHelpFolder();
  if (m_indexRead && folder == m_indexFolder) return;
  // Marked as read before the file is opened, so a missing or unreadable index is not tried again
  // on every lookup, but only after the folder changes or Reset is called.
  m_indexRead = true;
  m_indexFolder = folder;
  m_entries.clear();
  const ustring path = folder + L"contexthelp.map";
  if (!FileExists(path)) return;
  try {
    const std::vector<std::uint8_t> bytes = CFile::ReadAll(path);
    const ustring text =
        ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::vector<ustring> lines;
    text.split(L'\n', lines);
    for (ustring line : lines) {
      line.trim_right(L'\r');
      if (line.empty() || line[0] == L'#') continue;
      // The first TAB divides the line, so any later one belongs to the entry; a line without a
      // TAB is skipped.
      const std::size_t tab = line.find(L'\t');
      if (tab == ustring::npos) continue;
      // emplace keeps the first of two lines with the same key, whereas LoadIndex below lets the
      // last one win.
      m_entries.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
  } catch (const pellard::CStdException&) {
    // An unreadable index means no entries: help is silent about it.
  }
}

ustring CContextHelp::GetHelpFileName(std::wstring_view key) const {
  std::lock_guard lock(m_mutex);
  // An unregistered key returns here, before the index file is touched.
  if (std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end()) return {};
  LoadIndexFileLocked();
  auto it = m_entries.find(ustring(key));
  return it == m_entries.end() ? ustring() : it->second;
}

void CContextHelp::SetEntry(std::wstring_view key, std::wstring_view entry) {
  std::lock_guard lock(m_mutex);
  m_entriesGiven = true;
  m_entries[ustring(key)] = ustring(entry);
}

void CContextHelp::LoadIndex(std::wstring_view text) {
  std::vector<ustring> lines;
  // The text is split before the lock is taken, which keeps other threads waiting only while the
  // entries are stored.
  ustring(text).split(L'\n', lines);
  std::lock_guard lock(m_mutex);
  m_entriesGiven = true;
  for (ustring line : lines) {
    line.trim_right(L'\r');
    if (line.empty() || line[0] == L'#') continue;
    const std::size_t tab = line.find(L'\t');
    if (tab != ustring::npos) m_entries[line.substr(0, tab)] = line.substr(tab + 1);
  }
}

void CContextHelp::Reset() {
  std::lock_guard lock(m_mutex);
  m_keys.clear();
  m_entries.clear();
  m_indexRead = false;
  m_entriesGiven = false;
  m_indexFolder.clear();
}

CContextHelp& CContextHelpInstance::Ref() {
  // Allocated on first use, so libraries can register keys while they load, and never deleted, so
  // it can still be used while statics are being destroyed at exit.
  static CContextHelp* help = new CContextHelp;
  return *help;
}

}  // namespace pellard

namespace qwl {

namespace {
class DesktopHelpViewer final : public HelpViewer {
 public:
  bool Open(const pellard::ustring& program, const pellard::ustring& url) override {
    if (!program.empty()) {
      // The address is passed as one element of an argument list, so it is not split or quoted by
      // a shell.
      return QProcess::startDetached(QString::fromStdWString(program), {QString::fromStdWString(url)});
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdWString(url), QUrl::StrictMode));
  }
};

// Works on UTF-8 bytes, so one character can become several escapes: a blank gives "%20" and
// U+00E9 gives "%C3%A9". keepSlash leaves "/" and ":" readable in paths.
pellard::ustring Encode(std::wstring_view s, bool keepSlash) {
  static const char* const kHex = "0123456789ABCDEF";
  pellard::ustring out;
  const std::string utf8 = pellard::ustring(s).toUtf8();
  for (unsigned char c : utf8) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~' ||
                            (keepSlash && (c == '/' || c == ':'));
    if (unreserved) {
      out += static_cast<wchar_t>(c);
    } else {
      out += L'%';
      out += static_cast<wchar_t>(kHex[c >> 4]);
      out += static_cast<wchar_t>(kHex[c & 0xF]);
    }
  }
  return out;
}
}  // namespace

std::shared_ptr<HelpViewer> HelpViewer::CreateDefault() {
  return std::make_shared<DesktopHelpViewer>();
}

pellard::ustring HelpAddress(std::wstring_view path, std::wstring_view anchor) {
  pellard::ustring p(path);
  p.replace(L"\\", L"/");
  pellard::ustring url = L"file://" + Encode(p, true);
  if (!anchor.empty()) url += L"#" + Encode(anchor, false);
  return url;
}

pellard::ustring ViewerProgramFromCommand(std::wstring_view command) {
  pellard::ustring c(command);
  // Trimming comes first, or a trailing blank would be taken for the one before the argument:
  // "viewer %1 " has to give "viewer".
  c.trim(std::wstring_view(L" \t"));
  const std::size_t blank = c.find_last_of(L" \t");
  return blank == pellard::ustring::npos ? c : pellard::ustring(c.substr(0, blank));
}

}  // namespace qwl
