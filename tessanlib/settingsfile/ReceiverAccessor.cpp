#include "tessanlib/settingsfile/ReceiverAccessor.h"

#include <algorithm>

#include "pellard/redact.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"
#include "tessanlib/settingsfile/Helpers.h"

namespace MIVO2JSON {

std::string ReceiverAccessor::NormalizePath(std::string_view path) {
  std::string key = Trim(path);
  if (!key.empty() && key.front() != '/') key.insert(0, "/par/");
  return key;
}

bool ReceiverAccessor::Compose(std::string& out, std::string_view word, std::string_view first,
                               const std::string* second) {
  // The path is the dictionary's and stands bare; the value comes composed (Value::ToCommandText).
  // Whatever slipped past either, the line goes out only as the one command it was meant to be.
  if (corvel::zqv::BreaksCommand(pellard::ustring::fromUtf8(first))) return false;
  out.assign(word).append(",").append(first);
  if (second) out.append(",").append(*second);
  const bool control = std::any_of(out.begin(), out.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
  return !control && corvel::zqv::IsOneCommand(std::string_view(out)) && out.size() <= kMaxCommand;
}

namespace {

// A folder's values are printed when they are not many more than the ones asked for.
constexpr std::size_t kMinExpected = 2;
constexpr std::size_t kSpareFactor = 2;
constexpr std::size_t kSpareValues = 8;

std::string_view FolderOf(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  // "/par" and the like: the top folders are not printed whole.
  if (slash == std::string_view::npos || slash == 0 || key.find('/', 1) == slash) return {};
  return key.substr(0, slash);
}

// "cur" stands for what the command comes through (its port, its file): such a folder may be
// printed in its parts while it cannot be listed, so it is never read whole.
bool Aliased(std::string_view folder) {
  constexpr std::string_view kAlias = "/cur";
  for (std::size_t at = folder.find(kAlias); at != std::string_view::npos; at = folder.find(kAlias, at + 1)) {
    const std::size_t end = at + kAlias.size();
    if (end == folder.size() || folder[end] == '/') return true;
  }
  return false;
}

// The paths a listing of the folder ("{a,b={c,d}}") names, and the number of its values; false
// when it does not parse or names a secret: then the folder is not printed whole.
bool ReadListing(const std::string& folder, std::string_view listing, std::set<std::string>& paths,
                 std::size_t& values) {
  std::string inside;
  std::vector<std::string> items;
  if (!StripEnclosing(listing, '{', '}', inside) || !SplitBraceList(inside, items)) return false;
  bool clean = true;
  for (const std::string& item : items) {
    const std::size_t eq = item.find('=');
    const std::string name = Trim(std::string_view(item).substr(0, eq));
    if (name.empty()) return false;
    const std::string path = folder + "/" + name;
    paths.insert(path);
    if (pellard::IsSecretPath(pellard::ustring::fromUtf8(name))) clean = false;
    if (eq == std::string::npos) {
      ++values;
    } else if (!ReadListing(path, std::string_view(item).substr(eq + 1), paths, values)) {
      clean = false;
    }
  }
  return clean;
}

// The value as the receiver's print of the path alone gives it to the caller (see Execute):
// trimmed, without one pair of enclosing double quotes.
std::string AsPrinted(std::string_view text) {
  std::string value = Trim(text);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

bool ReceiverAccessor::IsSilent(std::string_view path) const {
  if (m_silent.empty()) return false;
  std::string key = NormalizePath(path);
  // "print,<folder>:on" and the like ask the folder.
  if (const std::size_t colon = key.find(':'); colon != std::string::npos) key.erase(colon);
  for (std::string_view at = key; !at.empty();) {
    if (m_silent.count(std::string(at))) return true;
    const std::size_t slash = at.rfind('/');
    if (slash == std::string_view::npos || slash == 0) break;
    at = at.substr(0, slash);
  }
  return false;
}

bool ReceiverAccessor::Ask(const std::string& key, const std::string& command, std::string& reply) {
  reply.clear();
  if (IsSilent(key)) return false;
  if (Execute(command, reply)) return true;
  if (reply.empty() && LastUnanswered()) {
    std::string silent = key;
    if (const std::size_t colon = silent.find(':'); colon != std::string::npos) silent.erase(colon);
    m_silent.insert(std::move(silent));
  }
  return false;
}

void ReceiverAccessor::ResetCache() {
  m_silent.clear();
  m_cache.clear();
  m_expected.clear();
  m_folders.clear();
  m_failedPrints.clear();
  m_listed.clear();
  m_unprinted.clear();
}

void ReceiverAccessor::ExpectPaths(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::string key = NormalizePath(path);
    if (FolderOf(key).empty() || pellard::IsSecretPath(pellard::ustring::fromUtf8(key))) continue;
    if (!m_expected.insert(key).second) continue;
    for (std::string_view folder = FolderOf(key); !folder.empty(); folder = FolderOf(folder))
      if (!Aliased(folder)) ++m_folders[std::string(folder)];
  }
}

bool ReceiverAccessor::ReadFolderOf(const std::string& key) {
  if (!m_expected.count(key)) return false;
  // The nearest folder that holds another expected path; one that was read already, or found
  // too large, ends the search: a folder above it is larger still.
  std::string folder;
  for (std::string_view up = FolderOf(key); !up.empty() && folder.empty(); up = FolderOf(up)) {
    const auto planned = m_folders.find(std::string(up));
    if (planned == m_folders.end() || planned->second == 0) return false;
    if (planned->second >= kMinExpected) folder = up;
  }
  if (folder.empty()) return false;
  m_folders[folder] = 0;  // read once per cache
  std::string command;
  std::string listing;
  if (!Compose(command, "list", folder, nullptr)) return false;
  const auto below = m_expected.lower_bound(folder + "/");
  const auto end = m_expected.lower_bound(folder + "0");  // '0' follows '/'
  if (!Ask(folder, command, listing)) {
    // The receiver refused the folder: nothing in it can be listed. No answer says nothing (but
    // a folder that got none is not asked again, nor anything in it).
    if (listing.empty()) return false;
    for (auto it = below; it != end; ++it) m_cache.try_emplace(*it, Entry{Failed, {}});
    return true;
  }
  std::size_t values = 0;
  const auto asked = static_cast<std::size_t>(std::distance(below, end));
  std::set<std::string> listed;
  const bool clean = ReadListing(folder, listing, listed, values);
  m_listed.insert(folder);
  m_listed.insert(listed.begin(), listed.end());
  // What the listing does not name is hidden from listings or not there: listed before a print.
  for (auto it = below; it != end; ++it)
    if (!listed.count(*it)) m_unprinted.insert(*it);
  if (!clean || values > kSpareFactor * asked + kSpareValues) return false;
  std::string reply;
  if (!Compose(command, "print", folder + ":on", nullptr) || !Ask(folder, command, reply)) return false;
  TakeFolderValues(folder, reply);
  // Likewise what the values do not hold.
  for (auto it = below; it != end; ++it)
    if (!m_cache.count(*it)) m_unprinted.insert(*it);
  return m_cache.count(key) != 0;
}

void ReceiverAccessor::TakeFolderValues(const std::string& folder, std::string_view reply) {
  std::string inside;
  std::vector<std::string> items;
  if (!StripEnclosing(reply, '{', '}', inside) || !SplitBraceList(inside, items)) return;
  for (const std::string& item : items) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    const std::string path = folder + "/" + Trim(std::string_view(item).substr(0, eq));
    const std::string value = Trim(std::string_view(item).substr(eq + 1));
    if (m_expected.count(path)) {
      m_cache.try_emplace(path, Entry{Printed, AsPrinted(value)});
    } else if (!value.empty() && value.front() == '{') {
      TakeFolderValues(path, value);  // a folder inside, or a list value nobody asked for
    }
  }
}

bool ReceiverAccessor::List(const std::string& path) {
  const std::string key = NormalizePath(path);
  auto cached = [&] {
    const auto it = m_cache.find(key);
    return it != m_cache.end() && it->second.state != Listed ? it : m_cache.end();
  };
  if (const auto it = cached(); it != m_cache.end()) return it->second.state == Printed;
  if (ReadFolderOf(key))
    if (const auto it = cached(); it != m_cache.end()) return it->second.state == Printed;
  // Named by the listing of a folder it is in: a list of its own would succeed.
  if (m_listed.count(key)) return true;
  // A path the walk is going to print anyway: a print that works answers the list too.
  if (m_expected.count(key) && !m_unprinted.count(key) && !m_failedPrints.count(key)) {
    std::string command;
    std::string reply;
    if (Compose(command, "print", key, nullptr)) {
      if (Ask(key, command, reply)) {
        m_cache[key] = {Printed, std::move(reply)};
        return true;
      }
      m_failedPrints[key] = std::move(reply);  // the answer to the print, should the list work
    }
  }
  std::string command;
  if (!Compose(command, "list", key, nullptr)) return false;
  std::string reply;
  const bool ok = Ask(key, command, reply);
  m_cache[key] = {ok ? Listed : Failed, {}};
  return ok;
}

bool ReceiverAccessor::Print(const std::string& path, std::string& value, std::string& error) {
  const std::string key = NormalizePath(path);
  value.clear();
  error.clear();
  const auto cached = [&] {
    const auto it = m_cache.find(key);
    if (it == m_cache.end() || it->second.state == Listed) return false;
    (it->second.state == Printed ? value : error) = it->second.text;
    return true;
  };
  if (cached() || (ReadFolderOf(key) && cached())) return m_cache.at(key).state == Printed;
  std::string command;
  if (!Compose(command, "print", key, nullptr)) return false;
  std::string reply;
  const auto failed = m_failedPrints.find(key);
  const bool ok = failed == m_failedPrints.end() ? Ask(key, command, reply) : false;
  if (failed != m_failedPrints.end()) reply = failed->second;
  m_cache[key] = {ok ? Printed : Failed, reply};
  (ok ? value : error) = std::move(reply);
  return ok;
}

bool ReceiverAccessor::Set(const std::string& path, const std::string& value, std::string& error) {
  error.clear();
  std::string command;
  if (!Compose(command, "set", path, &value)) {
    error = kCannotCompose;
    return false;
  }
  std::string reply;
  if (Ask(NormalizePath(path), command, reply)) return true;
  error = std::move(reply);
  return false;
}

bool ReceiverAccessor::Identify() {
  if (m_identified) return true;
  std::string version;
  std::string error;
  const bool hasVersion = Print("rcv/ver/main", version, error);
  const bool hasModel = Print("rcv/model", m_model, error);
  const bool hasBoard = Print("rcv/ver/board", m_board, error);
  const bool parsed = corvel::zqv::ParseVersion(pellard::ustring::fromUtf8(Trim(version)), m_version);
  m_model = Trim(m_model);
  m_board = Trim(m_board);
  m_identified = hasVersion && hasModel && hasBoard && parsed;
  return m_identified;
}

bool ReceiverAccessor::GetFirmwareVersion(corvel::zqv::FW_VERSION& version) {
  if (!Identify() || (m_version.major == 0 && m_version.minor == 0)) return false;
  version = m_version;
  return true;
}

bool ReceiverAccessor::GetModel(std::string& model) {
  if (!Identify() || m_model.empty()) return false;
  model = m_model;
  return true;
}

bool ReceiverAccessor::GetBoard(std::string& board) {
  if (!Identify() || m_board.empty()) return false;
  board = m_board;
  return true;
}

}  // namespace MIVO2JSON
