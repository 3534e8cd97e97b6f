/*
 * Keeps a tree of named keys and typed values in memory and mirrors it to a text file.
 * Construction loads the file; a successful change to the tree is followed by a save of the whole
 * tree, through a temporary file renamed into place under a file lock. If the file changed since
 * it was last seen, the save reloads it and runs the change again, so changes are passed as
 * functions that may run twice. A Locked guard holds the mutex and sends queued faults after
 * unlocking; the methods named Locked, find and makePath rely on their caller for it.
 */
#include "pellard/store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <string>

#include <openssl/crypto.h>

#include "report.h"

namespace pellard {

namespace {

constexpr std::string_view kHeader = "Ferrox settings 1";
constexpr std::size_t kMaxSegment = 255;
constexpr std::size_t kMaxValueName = 16383;
// A settings file this large is not ours; refusing it keeps a bad file from eating memory.
constexpr std::size_t kMaxFileSize = 16u << 20;

// Gives the map key for a name, so spellings that differ only in case reach one entry. The
// original spelling is kept beside it for listing and saving.
ustring Fold(std::wstring_view s) {
  ustring out(s);
  for (auto& c : out) c = FoldCase(c);
  return out;
}

bool IsControl(wchar_t c) {
  return c < 0x20 || c == 0x7F;
}

// Splits a key path into its segments; false when it is not usable.
bool SplitKey(std::wstring_view path, std::vector<std::wstring_view>& out) {
  out.clear();
  if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
  if (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t sep = path.find(L'\\', start);
    const std::wstring_view seg =
        path.substr(start, sep == std::wstring_view::npos ? path.npos : sep - start);
    if (seg.empty() || seg.size() > kMaxSegment) return false;
    // Key paths are written to the file without quoting, so a line break inside a segment would
    // split its section line.
    for (wchar_t c : seg)
      if (IsControl(c)) return false;
    out.push_back(seg);
    if (sep == std::wstring_view::npos) break;
    start = sep + 1;
  }
  return true;
}

bool ValidValueName(std::wstring_view name) {
  // An empty name is valid and stands for the key's unnamed value. Control characters other than
  // NUL pass as well, since AppendQuoted escapes them.
  return name.size() <= kMaxValueName && name.find(L'\0') == std::wstring_view::npos;
}

// --- text form --------------------------------------------------------------------------------

void AppendQuoted(std::string& out, std::wstring_view text) {
  out += '"';
  static const char* hex = "0123456789ABCDEF";
  for (wchar_t c : text) {
    switch (c) {
      case L'\\':
        out += "\\\\";
        break;
      case L'"':
        out += "\\\"";
        break;
      case L'\n':
        out += "\\n";
        break;
      case L'\r':
        out += "\\r";
        break;
      case L'\t':
        out += "\\t";
        break;
      default:
        // The remaining control characters become two hex digits: 0x1B is written as \x1B, from
        // its high half 1 and its low half B. This keeps a value on one line, and ParseQuoted
        // turns it back.
        if (IsControl(c)) {
          out += "\\x";
          out += hex[(c >> 4) & 0xF];
          out += hex[c & 0xF];
        } else {
          out += ustring(1, c).toUtf8();
        }
    }
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at the front of `s` and removes it; false on a malformed one.
bool ParseQuoted(std::string_view& s, ustring& out) {
  out.clear();
  if (s.empty() || s.front() != '"') return false;
  std::size_t i = 1;
  // Bytes are collected first and converted at the end, so a character of several UTF-8 bytes
  // stays whole. Quotes and backslashes cannot occur inside such a sequence.
  std::string raw;
  while (i < s.size() && s[i] != '"') {
    char c = s[i];
    if (c != '\\') {
      raw += c;
      ++i;
      continue;
    }
    if (i + 1 >= s.size()) return false;
    const char e = s[i + 1];
    i += 2;
    switch (e) {
      case '\\':
        raw += '\\';
        break;
      case '"':
        raw += '"';
        break;
      case 'n':
        raw += '\n';
        break;
      case 'r':
        raw += '\r';
        break;
      case 't':
        raw += '\t';
        break;
      case 'x': {
        if (i + 2 > s.size()) return false;
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        raw += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  // Reaching the end here means that the closing quote is missing.
  if (i >= s.size()) return false;
  out = ustring::fromUtf8(raw);
  // Only the quoted part is removed: "a"=dword:1 leaves =dword:1 for the caller to go on with.
  s.remove_prefix(i + 1);
  return true;
}

// Accepts the three forms that serializeLocked writes. On false v may already hold part of a
// binary value, so the caller must discard it.
bool ParseValue(std::string_view s, RegValue& v) {
  if (s.starts_with("dword:")) {
    s.remove_prefix(6);
    // One to eight hex digits always fit 32 bits. The end pointer is compared below so that
    // trailing characters, as in 12g, are refused.
    if (s.empty() || s.size() > 8) return false;
    std::uint32_t n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    v = RegValue::Dword(n);
    return true;
  }
  if (s.starts_with("hex:")) {
    s.remove_prefix(4);
    v = RegValue::Binary({});
    // A bare hex: is a valid empty binary value. Otherwise pairs and commas alternate: 0a,ff gives
    // 10 and 255, while 0a, fails because no pair follows the comma.
    if (s.empty()) return true;
    while (true) {
      if (s.size() < 2) return false;
      const int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
      if (hi < 0 || lo < 0) return false;
      v.bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
      s.remove_prefix(2);
      if (s.empty()) return true;
      if (s.front() != ',') return false;
      s.remove_prefix(1);
    }
  }
  if (s.starts_with("\"")) {
    ustring text;
    if (!ParseQuoted(s, text) || !s.empty()) return false;
    v = RegValue::Text(text);
    return true;
  }
  return false;
}

// A write may take just part of the data, so the loop goes on with the rest and retries after a
// signal. On false errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Creates the missing folders of `dir`, owner-only.
bool MakeFolders(const std::filesystem::path& dir) {
  if (dir.empty()) return true;
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  // Parents are made first; the recursion ends at an existing folder or at an empty path, which
  // means the current folder.
  if (!MakeFolders(dir.parent_path())) return false;
  // Another process may create the folder between the check and mkdir, so EEXIST is accepted, but
  // the second check refuses a plain file of that name.
  if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return std::filesystem::is_directory(dir, ec);
  return false;
}

ustring StoreWide(const std::filesystem::path& p) {
  return ustring::fromUtf8(p.string());
}

ustring ErrnoText(int err) {
  return ustring::fromUtf8(std::strerror(err));
}

// The advisory lock beside the file that every store, in this process or another, holds while it
// saves: one writer at a time per file. Released when the object goes (or the process ends).
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file) {
    // The lock needs a file of its own: each save replaces the settings file by rename, and a lock
    // on the replaced file would no longer hold back a writer that opens the new one. For the same
    // reason the lock file is left in place.
    std::filesystem::path path = file;
    path += ".lock";
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
      m_error = errno;
      return;
    }
    // Waits until the lock is free. It belongs to this one open of the file, so two stores in the
    // same process also exclude each other.
    while (::flock(m_fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      m_error = errno;
      break;
    }
  }
  ~FileLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // 0 when held, else the system's error.
  int error() const { return m_error; }

 private:
  int m_fd = -1;
  int m_error = 0;
};

}  // namespace

// One key of the tree. It owns its children through pointers, so a Node's address stays good while
// siblings are added, and erasing a key frees everything below it.
struct SettingsStore::Node {
  ustring name;
  std::map<ustring, std::unique_ptr<Node>> children;       // by folded name
  std::map<ustring, std::pair<ustring, RegValue>> values;  // by folded name: (name, value)
};

SettingsStore::SettingsStore(StoreOptions options) noexcept : m_options(std::move(options)) {
  try {
    m_root = std::make_unique<Node>();
    load();
  } catch (...) {
    // A load that threw is treated like an unreadable file, which makes saveLocked refuse to
    // overwrite it.
    m_status.kind = StoreLoadStatus::Kind::Unreadable;
  }
  if (!m_options.holdLoadReports) releaseLoadReports();
}


SettingsStore::~SettingsStore() = default;

// With no file set, load reports the Memory kind and saveLocked succeeds without writing, so the
// other methods need no special case.
std::shared_ptr<SettingsStore> SettingsStore::InMemory(std::shared_ptr<SecretProtector> protector) {
  StoreOptions o;
  o.protector = std::move(protector);
  return std::make_shared<SettingsStore>(std::move(o));
}

// Settings and secret key are separate files in one folder. A settings file copied without its key
// file keeps its plain values, but its protected ones cannot be opened.
StoreOptions SettingsStore::FolderOptions(const std::filesystem::path& folder) {
  StoreOptions o;
  o.file = folder / std::filesystem::path(ustring(kSettingsFileName).toUtf8());
  o.protector = MakeKeyFileProtector(folder / std::filesystem::path(ustring(kSecretKeyFileName).toUtf8()));
  return o;
}

std::shared_ptr<SettingsStore> SettingsStore::InFolder(const std::filesystem::path& folder) {
  return std::make_shared<SettingsStore>(FolderOptions(folder));
}

bool SettingsStore::IsValidKeyPath(std::wstring_view path) noexcept {
  try {
    std::vector<std::wstring_view> segs;
    return SplitKey(path, segs);
  } catch (...) {
    return false;
  }
}

// Reports wait until the lock is released: a reporter that logs must be free to take its own
// lock, and a logger whose settings live here takes ours.
class SettingsStore::Locked {
 public:
  explicit Locked(const SettingsStore& s) : m_s(s) { m_s.m_mutex.lock(); }
  ~Locked() {
    std::vector<ustring> out;
    // The swap empties the queue while the lock is still held, so two threads cannot send the same
    // fault.
    out.swap(m_s.m_pending);
    m_s.m_mutex.unlock();
    for (const auto& t : out) m_s.emitFault(t);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  const SettingsStore& m_s;
};

void SettingsStore::releaseLoadReports() noexcept {
  // The guard's destructor does the work. Held load reports also go out with the next method that
  // takes such a guard.
  Locked flush(*this);
}

void SettingsStore::reportLocked(std::wstring_view text) const noexcept {
  try {
    // If memory runs out the text is dropped, so that reporting a fault cannot break the operation
    // that met it.
    m_pending.emplace_back(text);
  } catch (...) {
  }
}

void SettingsStore::emitFault(std::wstring_view text) const noexcept {
  try {
    if (m_options.report)
      m_options.report(text);
    else
      store_detail::DefaultReport(text);
  } catch (...) {
  }
}

// Follows the path by folded names and returns null for an invalid or missing key. The root has no
// path of its own, so it cannot be reached here. The pointer is good while the lock is held and
// until a reload replaces the tree.
SettingsStore::Node* SettingsStore::find(std::wstring_view key) const {
  std::vector<std::wstring_view> segs;
  if (!SplitKey(key, segs)) return nullptr;
  Node* n = m_root.get();
  for (auto seg : segs) {
    auto it = n->children.find(Fold(seg));
    if (it == n->children.end()) return nullptr;
    n = it->second.get();
  }
  return n;
}

// Creates whatever part of the path is missing. The path is checked as a whole first, so an
// invalid one leaves no partial branch. A key that exists keeps its first spelling.
SettingsStore::Node* SettingsStore::makePath(std::wstring_view key) {
  std::vector<std::wstring_view> segs;
  if (!SplitKey(key, segs)) return nullptr;
  Node* n = m_root.get();
  for (auto seg : segs) {
    auto& child = n->children[Fold(seg)];
    if (!child) {
      child = std::make_unique<Node>();
      child->name = ustring(seg);
    }
    n = child.get();
  }
  return n;
}

bool SettingsStore::putLocked(std::wstring_view key, std::wstring_view name, const RegValue& value) {
  Node* n = makePath(key);
  if (!n) return false;
  auto& slot = n->values[Fold(name)];
  // A new slot starts with an empty name. Later writes leave the name alone: setting Size and then
  // SIZE changes the value and still lists Size.
  if (slot.first.empty()) slot.first = ustring(name);
  slot.second = value;
  return true;
}

std::optional<RegValue> SettingsStore::get(std::wstring_view key, std::wstring_view name) const noexcept {
  try {
    Locked lock(*this);
    const Node* n = find(key);
    if (!n) return std::nullopt;
    auto it = n->values.find(Fold(name));
    if (it == n->values.end()) return std::nullopt;
    return it->second.second;
  } catch (...) {
    return std::nullopt;
  }
}

bool SettingsStore::set(std::wstring_view key, std::wstring_view name, const RegValue& value) noexcept {
  try {
    Locked lock(*this);
    if (!ValidValueName(name)) return false;
    // False can mean a bad path or a failed save; after a failed save the new value is still in
    // the tree and get returns it.
    return changeLocked([&] { return putLocked(key, name, value); });
  } catch (...) {
    return false;
  }
}

bool SettingsStore::createKey(std::wstring_view key) noexcept {
  try {
    Locked lock(*this);
    // An existing key needs no change, so this path does not touch the file.
    if (find(key)) return true;
    return changeLocked([&] { return makePath(key) != nullptr; });
  } catch (...) {
    return false;
  }
}

bool SettingsStore::keyExists(std::wstring_view key) const noexcept {
  try {
    Locked lock(*this);
    return find(key) != nullptr;
  } catch (...) {
    return false;
  }
}

bool SettingsStore::deleteValue(std::wstring_view key, std::wstring_view name) noexcept {
  try {
    Locked lock(*this);
    return changeLocked([&] {
      // The key is looked up inside the function because a reload during the save replaces the
      // tree; a pointer found beforehand would then dangle. Removing a value that is not there
      // returns false and saves nothing.
      Node* n = find(key);
      return n && n->values.erase(Fold(name)) != 0;
    });
  } catch (...) {
    return false;
  }
}

bool SettingsStore::deleteKey(std::wstring_view key) noexcept {
  try {
    Locked lock(*this);
    std::vector<std::wstring_view> segs;
    if (!SplitKey(key, segs)) return false;
    return changeLocked([&] {
      // Walks to the parent of the last segment: for A\B\C it passes A and B, then erases C with
      // all its subkeys. The walk starts from m_root on each run because a reload may have
      // replaced it.
      Node* parent = m_root.get();
      for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
        auto it = parent->children.find(Fold(segs[i]));
        if (it == parent->children.end()) return false;
        parent = it->second.get();
      }
      return parent->children.erase(Fold(segs.back())) != 0;
    });
  } catch (...) {
    return false;
  }
}

// A missing key gives no result, a key without children an empty list. The order is that of the
// folded names, the spelling that of the first write.
std::optional<std::vector<ustring>> SettingsStore::subKeys(std::wstring_view key) const noexcept {
  try {
    Locked lock(*this);
    const Node* n = find(key);
    if (!n) return std::nullopt;
    std::vector<ustring> out;
    for (const auto& [folded, child] : n->children) out.push_back(child->name);
    return out;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<std::vector<ustring>> SettingsStore::valueNames(std::wstring_view key) const noexcept {
  try {
    Locked lock(*this);
    const Node* n = find(key);
    if (!n) return std::nullopt;
    std::vector<ustring> out;
    for (const auto& [folded, v] : n->values) out.push_back(v.first);
    return out;
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

// The bytes a protected text is made of: UTF-16LE, as the data-protection call of the old
// platform took them.
std::vector<std::uint8_t> SecretBytes(std::wstring_view text) {
  std::string u16 = ustring(text).toUtf16LE();
  std::vector<std::uint8_t> out(u16.begin(), u16.end());
  // The intermediate copy is wiped here; wiping the returned bytes is up to the caller.
  OPENSSL_cleanse(u16.data(), u16.size());
  return out;
}

}  // namespace

// Reads a protected value, which is stored as Binary. A plain text value is returned too, and is
// converted in place on the way, which is why this method is not const. Other types give no
// result.
std::optional<ustring> SettingsStore::getSecret(std::wstring_view key, std::wstring_view name) noexcept {
  try {
    Locked lock(*this);
    Node* n = find(key);
    if (!n) return std::nullopt;
    auto it = n->values.find(Fold(name));
    if (it == n->values.end()) return std::nullopt;
    RegValue& v = it->second.second;
    if (v.type == RegType::Binary) {
      if (!m_options.protector) return std::nullopt;
      std::vector<std::uint8_t> plain;
      if (!m_options.protector->unprotect(v.bytes, plain)) return std::nullopt;
      std::string raw(plain.begin(), plain.end());
      OPENSSL_cleanse(plain.data(), plain.size());
      ustring text = ustring::fromUtf16LE(raw);
      OPENSSL_cleanse(raw.data(), raw.size());
      // A block made by the old platform's callers may carry the terminating NUL.
      if (!text.empty() && text.back() == L'\0') text.pop_back();
      KeepSecretsOutOfCoreDumps();
      return text;
    }
    if (v.type != RegType::Sz) return std::nullopt;
    ustring text = v.text;
    // An older store kept this value in clear: protect it now rather than at the next save.
    if (m_options.protector) {
      std::vector<std::uint8_t> plain = SecretBytes(text);
      std::vector<std::uint8_t> blob;
      const bool ok = m_options.protector->protect(plain, blob);
      OPENSSL_cleanse(plain.data(), plain.size());
      if (ok) {
        // The clear characters are wiped before the value is replaced, since plain assignment
        // could leave them behind in freed memory.
        OPENSSL_cleanse(v.text.data(), v.text.size() * sizeof(wchar_t));
        const RegValue bin = RegValue::Binary(blob);
        v = bin;
        // The tree already holds the block, so this saves directly instead of going through
        // changeLocked. The save may reload the tree and free the node behind v, so v must not be
        // used afterwards; text is a copy. The result is ignored because the secret was read
        // either way.
        saveLocked([&] { return putLocked(key, name, bin); });
      }
    }
    KeepSecretsOutOfCoreDumps();
    return text;
  } catch (...) {
    return std::nullopt;
  }
}

bool SettingsStore::setSecret(std::wstring_view key, std::wstring_view name,
                              std::wstring_view value) noexcept {
  try {
    std::vector<std::uint8_t> blob;
    {
      // This short lock covers the protector check, and leaving the block sends the report.
      // Protecting then runs without the store's lock, and set takes it again for the change.
      Locked lock(*this);
      if (!m_options.protector) {
        reportLocked(ustring(L"no protector for the protected value \"") + ustring(name) + L"\"; not saved");
        return false;
      }
    }
    std::vector<std::uint8_t> plain = SecretBytes(value);
    const bool ok = m_options.protector->protect(plain, blob);
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!ok) {
      Locked lock(*this);
      reportLocked(ustring(L"cannot protect the value \"") + ustring(name) + L"\"; not saved");
      return false;
    }
    // Binary is the type that tells getSecret to open the value as a protected block.
    return set(key, name, RegValue::Binary(blob));
  } catch (...) {
    return false;
  }
}

std::string SettingsStore::serialize() const noexcept {
  try {
    Locked lock(*this);
    return serializeLocked();
  } catch (...) {
    return {};
  }
}

std::string SettingsStore::serializeLocked() const {
  {
    std::string out(kHeader);
    out += "\n";
    // Depth-first, children in name order; every key gets its section so empty keys persist.
    std::function<void(const Node&, const ustring&)> walk = [&](const Node& n, const ustring& path) {
      for (const auto& [folded, child] : n.children) {
        // Each section carries its full path, such as A\B, so the parser needs no nesting. The
        // path uses the original spellings, though the order follows the folded names.
        const ustring p = path.empty() ? child->name : path + L"\\" + child->name;
        out += "\n[";
        out += p.toUtf8();
        out += "]\n";
        for (const auto& [vf, nv] : child->values) {
          const auto& [name, v] = nv;
          // The unnamed value is a bare @. A value really named @ is written in quotes, so the two
          // cannot be confused.
          if (name.empty())
            out += "@";
          else
            AppendQuoted(out, name);
          out += "=";
          switch (v.type) {
            case RegType::Dword: {
              char buf[9];
              static const char* hex = "0123456789abcdef";
              // Takes four bits at a time from the top, with shifts 28, 24 and so on down to 0, so
              // 255 is written as 000000ff.
              for (int i = 0; i < 8; ++i) buf[i] = hex[(v.dword >> (28 - 4 * i)) & 0xF];
              buf[8] = 0;
              out += "dword:";
              out += buf;
              break;
            }
            case RegType::Sz:
              AppendQuoted(out, v.text);
              break;
            case RegType::Binary: {
              static const char* hex = "0123456789abcdef";
              out += "hex:";
              for (std::size_t i = 0; i < v.bytes.size(); ++i) {
                if (i) out += ',';
                out += hex[v.bytes[i] >> 4];
                out += hex[v.bytes[i] & 0xF];
              }
              break;
            }
          }
          out += "\n";
        }
        walk(*child, p);
      }
    };
    walk(*m_root, ustring());
    return out;
  }
}

// Returns 0 or the system's error, leaving the caller to decide what a missing file means. A file
// over the limit returns 0 with tooBig set, so that it counts as damaged rather than unreadable.
int SettingsStore::readFile(std::string& data, bool& tooBig, FILE_STAMP& stamp) const {
  const int fd = ::open(m_options.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    stamp = {};
    return err;
  }
  // The stamp is taken before the first read, so a write that lands during reading shows up as a
  // difference at the next save.
  stamp = Stamp(fd);
  data.clear();
  tooBig = false;
  int err = 0;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > kMaxFileSize) {
      tooBig = true;
      break;
    }
  }
  ::close(fd);
  return err;
}

// Identifies one state of the file by device, inode, size and modification time in nanoseconds: 2
// s and 5 ns give 2000000005. If the file cannot be examined the stamp is empty, as it is for a
// missing file.
SettingsStore::FILE_STAMP SettingsStore::Stamp(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

ustring SettingsStore::parseLocked(const std::string& data, bool tooBig, std::size_t& lineNo) {
  // Parse into a fresh tree so that a fault halfway leaves nothing half-loaded.
  auto root = std::make_unique<Node>();
  // The new tree has to sit in m_root during the parse because makePath builds there. The old one
  // waits in root and is swapped back if a fault is found.
  std::swap(root, m_root);
  ustring fault;
  if (tooBig) {
    fault = L"file too large";
  } else if (!IsValidUtf8(data)) {
    fault = L"not UTF-8 text";
  } else {
    std::string_view rest(data);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    Node* section = nullptr;
    bool headerSeen = false;
    while (!rest.empty() && fault.empty()) {
      const std::size_t eol = rest.find('\n');
      std::string_view line = rest.substr(0, eol);
      // A last line without a line break is taken whole, and the rest then becomes empty, which
      // ends the loop.
      rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!headerSeen) {
        // The first line must be the header exactly; not even a comment or a blank line may come
        // before it.
        if (line != kHeader) fault = L"missing header";
        headerSeen = true;
        continue;
      }
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        // The shortest key line is [a], three characters; this also refuses an empty pair of
        // brackets.
        if (line.back() != ']' || line.size() < 3) {
          fault = L"bad key line";
          break;
        }
        const ustring path = ustring::fromUtf8(line.substr(1, line.size() - 2));
        // A section may appear twice or without its parents: makePath returns the existing key or
        // creates the missing ones.
        section = makePath(path);
        if (!section) fault = L"bad key path";
        continue;
      }
      if (!section) {
        fault = L"value outside a key";
        break;
      }
      ustring name;
      if (line.front() == '@') {
        line.remove_prefix(1);
      } else if (!ParseQuoted(line, name) || !ValidValueName(name)) {
        fault = L"bad value name";
        break;
      }
      if (line.empty() || line.front() != '=') {
        fault = L"missing '='";
        break;
      }
      line.remove_prefix(1);
      RegValue v;
      if (!ParseValue(line, v)) {
        fault = L"bad value";
        break;
      }
      // When a name is repeated within a key, the last value wins and the first spelling stays.
      auto& slot = section->values[Fold(name)];
      if (slot.first.empty()) slot.first = name;
      slot.second = std::move(v);
    }
    if (fault.empty() && !headerSeen) fault = L"empty file";
  }
  if (!fault.empty()) std::swap(root, m_root);
  return fault;
}

void SettingsStore::load() noexcept {
  const auto& file = m_options.file;
  if (file.empty()) {
    m_status.kind = StoreLoadStatus::Kind::Memory;
    return;
  }
  // Temporary files left by a save that was killed belong to no live process: remove them.
  try {
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".tmp.";
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path(), ec)) {
      const std::string fn = e.path().filename().string();
      if (!fn.starts_with(prefix)) continue;
      long pid = 0;
      const auto r = std::from_chars(fn.data() + prefix.size(), fn.data() + fn.size(), pid);
      // "<file>.tmp.<pid>.<unique>"
      if (r.ec != std::errc() || r.ptr == fn.data() + fn.size() || *r.ptr != '.' || pid <= 0) continue;
      // Signal 0 delivers nothing and just tests for the process. ESRCH means that it is gone; any
      // other error, such as EPERM for another user's process, leaves the file alone.
      if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove(e.path(), ec);
    }
  } catch (...) {
  }

  std::string data;
  bool tooBig = false;
  const int err = readFile(data, tooBig, m_seen);
  if (err == ENOENT) {
    // Saving stays allowed in this state, so the first change creates the file.
    m_status.kind = StoreLoadStatus::Kind::NoFile;
    return;
  }
  if (err != 0) {
    // This kind makes saveLocked refuse, so settings that exist but cannot be read now are not
    // replaced by defaults.
    m_status.kind = StoreLoadStatus::Kind::Unreadable;
    m_status.detail = ErrnoText(err);
    reportLocked(L"cannot read the settings file " + StoreWide(file) + L": " + m_status.detail +
                 L"; using defaults and saving nothing");
    return;
  }
  std::size_t lineNo = 0;
  const ustring fault = parseLocked(data, tooBig, lineNo);

  if (fault.empty()) {
    m_status.kind = StoreLoadStatus::Kind::Loaded;
    return;
  }
  m_root = std::make_unique<Node>();
  m_status.kind = StoreLoadStatus::Kind::Corrupt;
  m_status.detail = lineNo ? ustring::format(L"line %u: %ls", static_cast<unsigned>(lineNo), fault) : fault;
  // Keep the damaged file for the user: the first free "<file>.corrupt-<n>".
  for (unsigned n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    // The name must be free because rename would replace an earlier damaged copy. A name that
    // cannot be checked is skipped as well.
    if (std::filesystem::exists(aside, ec) || ec) continue;
    if (::rename(file.c_str(), aside.c_str()) == 0) m_status.movedTo = aside;
    break;
  }
  if (m_status.movedTo.empty()) {
    // The damaged file could not be kept aside; do not overwrite it either.
    m_status.kind = StoreLoadStatus::Kind::Unreadable;
    reportLocked(L"the settings file " + StoreWide(file) + L" is damaged (" + m_status.detail +
                 L") and cannot be moved aside; using defaults and saving nothing");
    return;
  }
  reportLocked(L"the settings file " + StoreWide(file) + L" was damaged (" + m_status.detail + L"); moved to " +
               StoreWide(m_status.movedTo) + L"; starting with defaults");
}

// Runs the change once on the current tree and saves if it succeeded. A failed save does not undo
// the change, so it goes out with a later save unless a reload drops it first.
bool SettingsStore::changeLocked(const std::function<bool()>& change) {
  if (!change()) return false;
  return saveLocked(change);
}

// Writes the whole tree with the store's lock held. The change must already be in the tree; replay
// is there to make it again if the file has to be reloaded first.
bool SettingsStore::saveLocked(const std::function<bool()>& replay) noexcept {
  const auto& file = m_options.file;
  if (file.empty()) return true;
  if (m_status.kind == StoreLoadStatus::Kind::Unreadable) {
    reportLocked(L"settings not saved: the file " + StoreWide(file) + L" could not be read at start");
    return false;
  }
  // A unique name per save: two stores of the same file (in this process or another) never
  // write or rename each other's temporary file.
  std::string tmp = file.string() + ".tmp." + std::to_string(::getpid()) + ".XXXXXX";
  bool made = false;
  const std::filesystem::path dir = file.parent_path();
  // The made flag tells whether a temporary file exists, which is then removed and named in the
  // report. The error comes in as a parameter because unlink may change errno.
  auto fail = [&](const wchar_t* step, int err) {
    if (made) ::unlink(tmp.c_str());
    reportLocked(ustring(L"settings not saved (") + step + L" " + StoreWide(made ? std::filesystem::path(tmp) : file) + L": " + ErrnoText(err) +
                 L")");
    return false;
  };
  try {
    if (!MakeFolders(dir)) return fail(L"creating the folder of", errno);
    // The folder must exist first, as the lock file lives in it. The lock is held from the reload
    // to the rename; otherwise another store could save in between and its changes would be
    // overwritten.
    const FileLock lock(file);
    if (lock.error() != 0) return fail(L"locking", lock.error());
    reloadChangedLocked(replay);
    const std::string text = serializeLocked();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail(L"creating a temporary file beside", errno);
    made = true;
    // The data must be on disk before the rename, or a crash could leave the settings name on an
    // incomplete file.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
      const int err = errno;
      ::close(fd);
      return fail(L"writing", err);
    }
    // A rename keeps inode, size and modification time, so the temporary file's stamp will match
    // the settings file, and the next save needs no reload unless someone else wrote.
    const FILE_STAMP written = Stamp(fd);
    if (::close(fd) != 0) return fail(L"closing", errno);
    if (m_options.faultHook) m_options.faultHook(StoreFaultPoint::TempWritten);
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail(L"renaming", errno);
    // Set after the rename succeeded: a failed save must leave the stamp of the file that is still
    // in place.
    m_seen = written;
    // Syncing the folder makes the rename itself last through a power loss. The new file is
    // already in place, so a failure here does not fail the save.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
    if (m_options.faultHook) m_options.faultHook(StoreFaultPoint::Renamed);
    return true;
  } catch (...) {
    return fail(L"saving", ENOMEM);
  }
}

// Brings the tree up to date with the file before a save. The file lock must be held, so that the
// file cannot be changed by another store before it is replaced.
void SettingsStore::reloadChangedLocked(const std::function<bool()>& replay) {
  FILE_STAMP now;
  const int fd = ::open(m_options.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    now = Stamp(fd);
    ::close(fd);
  }
  if (now == m_seen) return;
  // Another store saved since this one last read or wrote the file: its saves are taken in and
  // this change is made again on top, so that neither store's saves are lost.
  std::string data;
  bool tooBig = false;
  // This stamp is not kept, because saveLocked sets m_seen from the file it is about to write.
  FILE_STAMP read;
  const int err = readFile(data, tooBig, read);
  // The file was deleted or moved away, as after load set a damaged one aside. The tree restarts
  // empty, so what is saved is the replayed change alone.
  if (err == ENOENT) {
    m_root = std::make_unique<Node>();
  } else if (err != 0) {
    reportLocked(L"the settings file " + StoreWide(m_options.file) + L" was changed by another program and cannot be read (" +
                 ErrnoText(err) + L"); it is replaced by this program's settings");
    // The tree still holds this store's settings with the change already made, so no replay is
    // needed.
    return;
  } else {
    std::size_t lineNo = 0;
    const ustring fault = parseLocked(data, tooBig, lineNo);
    if (!fault.empty()) {
      reportLocked(L"the settings file " + StoreWide(m_options.file) + L" was changed by another program and is damaged (" +
                   fault + L"); it is replaced by this program's settings");
      return;
    }
  }
  // If the other store saved B=2 while this one sets A=1, the reloaded tree has B and the replay
  // adds A. The result is ignored: deleting a value that the other store already removed returns
  // false, yet the tree is as wanted.
  if (replay) replay();
}

}  // namespace pellard
