#include "pellard/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "pellard/path.h"

namespace pellard {

namespace {

std::mutex g_overrideMutex;
ustring& Override() {
  static ustring folder;
  return folder;
}

ustring WithSlash(ustring folder) {
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  return folder;
}

std::string ProgramPath() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

std::string ModulePath(const void* address) {
  if (!address) return ProgramPath();
  Dl_info info{};
  if (::dladdr(address, &info) == 0) return {};
  // The program itself may be reported without a name.
  if (!info.dli_fname || !*info.dli_fname) return ProgramPath();
  char resolved[PATH_MAX];
  if (::realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}

// Exec arguments are quoted; inside quotes a quote, backquote, dollar or backslash takes a backslash,
// and the file's own string escaping doubles every backslash again.
std::string QuoteExecArgument(const std::string& arg) {
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$') {
      out += "\\\\";
      out += c;
    } else if (c == '\\') {
      out += "\\\\\\\\";
    } else if (c == '%') {
      out += "%%";
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// A backslash in a plain value is written escaped.
std::string EscapeValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Values of a desktop entry are single lines; a line break in a name would add keys.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

ustring GetModuleFileName(const void* address, int form) {
  const ustring full = ustring::fromUtf8(ModulePath(address));
  if (full.empty()) return {};
  ustring name, ext;
  SplitPath(full, nullptr, nullptr, &name, &ext);
  switch (form) {
    case MODULE_FILE_NAME:
      return name + ext;
    case MODULE_BASE_NAME:
      return name;
    default:
      return full;
  }
}

ustring GetModuleFolder(const void* address) {
  ustring dir;
  SplitPath(GetModuleFileName(address), nullptr, &dir, nullptr, nullptr);
  return dir;
}

void SetDataFolderOverride(std::wstring_view folder) {
  std::lock_guard<std::mutex> lock(g_overrideMutex);
  Override() = ustring(folder);
}

ustring GetDataFolder(const void* address) {
  {
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    if (!Override().empty()) return WithSlash(Override());
  }
  if (const char* env = std::getenv("FERROX_DATA_DIR"); env && *env) return WithSlash(ustring::fromUtf8(env));
  const ustring dir = GetModuleFolder(address);
  if (dir.empty()) return {};
  return dir + L"DATA/";
}

ustring GetDataPath(std::wstring_view name, std::wstring_view ext, const void* address) {
  return MakePath({}, GetDataFolder(address), name, ext);
}

ustring GetHelpFolder() {
  if (const char* env = std::getenv("FERROX_HELP_DIR"); env && *env) return WithSlash(ustring::fromUtf8(env));
  const ustring dir = GetModuleFolder(nullptr);
  if (dir.empty()) return {};
  return dir + L"Help/";
}

bool ConsumeDataDirArgument(int& argc, char** argv) {
  bool ok = true;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--data-dir") == 0) {
      if (i + 1 < argc && argv[i + 1][0]) {
        SetDataFolderOverride(ustring::fromUtf8(argv[++i]));
      } else {
        ok = false;
      }
      continue;
    }
    if (std::strncmp(a, "--data-dir=", 11) == 0) {
      if (a[11])
        SetDataFolderOverride(ustring::fromUtf8(a + 11));
      else
        ok = false;
      continue;
    }
    argv[out++] = argv[i];
  }
  if (out < argc) argv[out] = nullptr;
  argc = out;
  return ok;
}

bool GetSpecialFolderLocation(int csidl, ustring& folder) {
  folder.clear();
  if (csidl != CSIDL_PROGRAMS) return false;
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return false;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  folder = ustring::fromUtf8(base + "/applications");
  return true;
}

bool CreateShortcut(std::wstring_view linkPath, std::wstring_view target, std::wstring_view arguments) {
  try {
    if (linkPath.empty() || target.empty()) return false;
    ustring dir, name;
    SplitPath(linkPath, nullptr, &dir, &name, nullptr);
    if (!dir.empty()) {
      // The menu folder may not exist yet on a fresh account; its parents normally do.
      const std::string d = dir.toUtf8();
      ::mkdir(d.c_str(), 0755);
    }
    std::string text = "[Desktop Entry]\nType=Application\nName=" + EscapeValue(OneLine(name.toUtf8())) +
                       "\nExec=" + QuoteExecArgument(OneLine(ustring(target).toUtf8()));
    if (!arguments.empty()) text += " " + OneLine(ustring(arguments).toUtf8());
    text += "\nTerminal=false\n";

    const std::string path = ustring(linkPath).toUtf8();
    // O_EXCL: an entry the user has edited or that another start just wrote stays as it is.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
  } catch (...) {
    return false;
  }
}

}  // namespace pellard
