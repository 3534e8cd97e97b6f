#include "tessanlib/settingsfile/ReceiverAccessor.h"

#include <algorithm>

#include "pellard/ustring.h"
#include "tessanlib/settingsfile/Helpers.h"

namespace MIVO2JSON {

std::string ReceiverAccessor::NormalizePath(std::string_view path) {
  std::string key = Trim(path);
  if (!key.empty() && key.front() != '/') key.insert(0, "/par/");
  return key;
}

bool ReceiverAccessor::Compose(std::string& out, std::string_view word, std::string_view first,
                               const std::string* second) {
  out.assign(word).append(",").append(first);
  if (second) out.append(",").append(*second);
  const bool control = std::any_of(out.begin(), out.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
  return !control && out.size() <= kMaxCommand;
}

void ReceiverAccessor::ResetCache() { m_cache.clear(); }

bool ReceiverAccessor::List(const std::string& path) {
  const std::string key = NormalizePath(path);
  if (const auto it = m_cache.find(key); it != m_cache.end() && it->second.state != Listed)
    return it->second.state == Printed;
  std::string command;
  if (!Compose(command, "list", key, nullptr)) return false;
  std::string reply;
  const bool ok = Execute(command, reply);
  m_cache[key] = {ok ? Listed : Failed, {}};
  return ok;
}

bool ReceiverAccessor::Print(const std::string& path, std::string& value, std::string& error) {
  const std::string key = NormalizePath(path);
  value.clear();
  error.clear();
  if (const auto it = m_cache.find(key); it != m_cache.end() && it->second.state != Listed) {
    (it->second.state == Printed ? value : error) = it->second.text;
    return it->second.state == Printed;
  }
  std::string command;
  if (!Compose(command, "print", key, nullptr)) return false;
  std::string reply;
  const bool ok = Execute(command, reply);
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
  if (Execute(command, reply)) return true;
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
