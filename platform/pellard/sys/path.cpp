#include "pellard/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace pellard {

namespace {

// Fields of text between separators; the text after the last separator is a field too.
std::vector<std::wstring_view> Fields(std::wstring_view text, wchar_t sep) {
  std::vector<std::wstring_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::wstring_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::wstring_view TrimBlanks(std::wstring_view s) {
  while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.remove_suffix(1);
  return s;
}

bool MatchOne(std::wstring_view name, std::wstring_view pattern) {
  if (pattern == L"*" || pattern == L"*.*") return true;
  return ustring(name).compareWithMaskNoCase(pattern) == 0;
}

}  // namespace

void SplitPath(std::wstring_view path, ustring* drive, ustring* dir, ustring* name, ustring* ext) {
  const std::size_t slash = path.rfind(L'/');
  const std::size_t fileStart = slash == std::wstring_view::npos ? 0 : slash + 1;
  const std::wstring_view file = path.substr(fileStart);
  std::size_t dot = file.rfind(L'.');
  if (dot == 0) dot = std::wstring_view::npos;  // ".profile" is a name
  if (drive) drive->clear();
  if (dir) dir->assign(path.substr(0, fileStart));
  if (name) name->assign(file.substr(0, dot));
  if (ext) {
    if (dot == std::wstring_view::npos)
      ext->clear();
    else
      ext->assign(file.substr(dot));
  }
}

ustring MakePath(std::wstring_view drive, std::wstring_view dir, std::wstring_view name,
                 std::wstring_view ext) {
  ustring out(drive);
  out += dir;
  if (!dir.empty() && dir.back() != L'/' && (!name.empty() || !ext.empty())) out += L'/';
  out += name;
  if (!ext.empty()) {
    if (ext.front() != L'.') out += L'.';
    out += ext;
  }
  return out;
}

ustring UpdatePath(std::wstring_view path, std::wstring_view from, unsigned components) {
  ustring dir, name, ext, fromDir, fromName, fromExt;
  SplitPath(path, nullptr, &dir, &name, &ext);
  SplitPath(from, nullptr, &fromDir, &fromName, &fromExt);
  if (components & PATH_DIR) {
    if (fromDir.empty() || fromDir.front() != L'/' || dir.empty()) {
      // A relative folder lies inside path's folder.
      if (dir.empty())
        dir = fromDir;
      else if (!fromDir.empty())
        dir = MakePath({}, dir, fromDir, {});
    } else {
      dir = fromDir;
    }
  }
  if (components & PATH_NAME) name = fromName;
  if (components & PATH_EXT) ext = fromExt;
  return MakePath({}, dir, name, ext);
}

bool FileExists(std::wstring_view path, bool* folder) {
  if (folder) *folder = false;
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(ustring(path).toUtf8().c_str(), &st) != 0) return false;
  if (folder) *folder = S_ISDIR(st.st_mode);
  return true;
}

bool MatchFilePatterns(std::wstring_view name, std::wstring_view patterns) {
  for (std::wstring_view p : Fields(patterns, L';')) {
    p = TrimBlanks(p);
    if (!p.empty() && MatchOne(name, p)) return true;
  }
  return false;
}

std::vector<FoundFile> FindFiles(std::wstring_view folder, std::wstring_view patterns) {
  std::vector<FoundFile> out;
  if (folder.empty()) return out;
  DIR* d = ::opendir(ustring(folder).toUtf8().c_str());
  if (!d) return out;
  const int dfd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view raw = e->d_name;
    if (raw == "." || raw == "..") continue;
    ustring name = ustring::fromUtf8(raw);
    if (!MatchFilePatterns(name, patterns)) continue;
    FoundFile f;
    struct stat st {};
    if (::fstatat(dfd, e->d_name, &st, 0) == 0) {
      f.folder = S_ISDIR(st.st_mode);
      if (!f.folder) f.size = static_cast<std::uint64_t>(st.st_size);
    }
    f.path = MakePath({}, folder, name, {});
    f.name = std::move(name);
    out.push_back(std::move(f));
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(),
            [](const FoundFile& a, const FoundFile& b) { return LessStrWN(a.name, b.name); });
  return out;
}

std::vector<FileFilter> ParseFileFilter(std::wstring_view filter) {
  std::vector<FileFilter> out;
  const auto fields = Fields(filter, L'|');
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    if (fields[i].empty()) break;  // "||" closes the list
    out.push_back({ustring(fields[i]), ustring(fields[i + 1])});
  }
  return out;
}

}  // namespace pellard
