/*
 * Keeps files as byte vectors in a map by path and their write times in a second map, guarded by
 * one mutex. A file comes in whole through Write, or in blocks: BeginUpload creates or cuts it,
 * then Append adds to it. Used space and file count are summed from the map at each check, so
 * there are no counters to keep in step. The same lock covers the armed fault, the wire-time
 * callback and the list of ended transfers.
 */
#include "simulator/lib/files/filestore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <iterator>

#include "pellard/clock.h"

namespace ferrox::sim {

namespace {

// The drivers of the communication slots (/com/<x>/...) are the receiver's own files: they take
// neither space nor a file of the memory, whose count and space are those of the files a person
// sees, copies and deletes there.
bool InMemory(const std::wstring& path) {
  return !path.starts_with(L"/com/");
}

}  // namespace

// The caller must hold m_mutex, which is not recursive, so this must not lock it again.
std::uint64_t CFileStore::UsedLocked() const {
  std::uint64_t used = 0;
  for (const auto& [name, bytes] : m_files)
    if (InMemory(name)) used += bytes.size();
  return used;
}

unsigned CFileStore::CountLocked() const {
  unsigned count = 0;
  for (const auto& [name, bytes] : m_files)
    if (InMemory(name)) ++count;
  return count;
}

std::optional<std::uint64_t> CFileStore::Size(const std::wstring& path) const {
  std::lock_guard<std::mutex> g(m_mutex);
  auto it = m_files.find(path);
  if (it == m_files.end()) return std::nullopt;
  return it->second.size();
}

std::optional<std::vector<std::uint8_t>> CFileStore::Read(const std::wstring& path) const {
  std::lock_guard<std::mutex> g(m_mutex);
  auto it = m_files.find(path);
  if (it == m_files.end()) return std::nullopt;
  return it->second;
}

std::wstring CFileStore::FormatTime(std::int64_t utcMs) {
  const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
  std::tm parts{};
  ::gmtime_r(&seconds, &parts);
  wchar_t text[40];
  // gmtime_r counts years from 1900 and months from 0: 1715941230000 ms gives
  // 2024Y05M17D10h20m30s.
  std::swprintf(text, std::size(text), L"%04dY%02dM%02dD%02dh%02dm%02ds", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

bool CFileStore::Write(const std::wstring& path, std::vector<std::uint8_t> bytes, std::wstring time) {
  if (time.empty()) time = FormatTime(pellard::GetClock()->UtcNowMs());
  std::lock_guard<std::mutex> g(m_mutex);
  auto it = m_files.find(path);
  const std::uint64_t old = it == m_files.end() ? 0 : it->second.size();
  if (InMemory(path)) {
    if (it == m_files.end() && CountLocked() >= m_maxFiles) return false;
    // The used total includes the file being replaced, so its old bytes come off first: with
    // capacity 100, 90 used and 30 of them in this file, 40 new bytes just fit (90 - 30 + 40 =
    // 100).
    if (UsedLocked() - old + bytes.size() > m_capacity) return false;
  }
  m_files[path] = std::move(bytes);
  m_times[path] = std::move(time);
  return true;
}

std::wstring CFileStore::TimeText(const std::wstring& path) const {
  std::lock_guard<std::mutex> g(m_mutex);
  const auto it = m_times.find(path);
  return it == m_times.end() ? std::wstring() : it->second;
}

bool CFileStore::Remove(const std::wstring& path) {
  std::lock_guard<std::mutex> g(m_mutex);
  m_times.erase(path);
  return m_files.erase(path) != 0;
}

// A copy in the map's sorted order, so a caller can remove files while walking it, as
// HandleRemoveAll does.
std::vector<std::wstring> CFileStore::Names() const {
  std::lock_guard<std::mutex> g(m_mutex);
  std::vector<std::wstring> names;
  for (const auto& [name, bytes] : m_files) names.push_back(name);
  return names;
}

std::uint64_t CFileStore::Free() const {
  std::lock_guard<std::mutex> g(m_mutex);
  const std::uint64_t used = UsedLocked();
  // SetLimits can put the capacity below what is already held; the unsigned subtraction would then
  // wrap to a huge number.
  return used >= m_capacity ? 0 : m_capacity - used;
}

unsigned CFileStore::Count() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return CountLocked();
}

unsigned CFileStore::MaxFiles() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_maxFiles;
}

void CFileStore::AddCapacity(std::uint64_t bytes) {
  std::lock_guard<std::mutex> g(m_mutex);
  m_capacity += bytes;
}

void CFileStore::SetLimits(std::uint64_t capacity, unsigned maxFiles) {
  std::lock_guard<std::mutex> g(m_mutex);
  m_capacity = capacity;
  m_maxFiles = maxFiles;
}

bool CFileStore::BeginUpload(const std::wstring& path, std::uint64_t offset) {
  std::wstring now = FormatTime(pellard::GetClock()->UtcNowMs());
  std::lock_guard<std::mutex> g(m_mutex);
  auto it = m_files.find(path);
  if (it == m_files.end()) {
    if (offset != 0 || (InMemory(path) && CountLocked() >= m_maxFiles)) return false;
    m_files.emplace(path, std::vector<std::uint8_t>{});
  } else {
    // For a file of 1000 bytes, offset 600 keeps the first 600, 1000 continues at the end and 1001
    // is refused. The cut happens here, so the old tail is gone even if no data follow.
    if (offset > it->second.size()) return false;
    it->second.resize(static_cast<std::size_t>(offset));
  }
  m_times[path] = std::move(now);
  return true;
}

// Creates no file, so BeginUpload or Write must come first. The write time stays the one set when
// the upload began.
bool CFileStore::Append(const std::wstring& path, std::span<const std::uint8_t> bytes) {
  std::lock_guard<std::mutex> g(m_mutex);
  auto it = m_files.find(path);
  if (it == m_files.end()) return false;
  if (InMemory(path) && UsedLocked() + bytes.size() > m_capacity) return false;
  it->second.insert(it->second.end(), bytes.begin(), bytes.end());
  return true;
}

void CFileStore::ArmFault(DtpFault fault) {
  std::lock_guard<std::mutex> g(m_mutex);
  m_fault = fault;
}

void CFileStore::SetWireTime(std::function<void(std::size_t bytes)> wireTime) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_wireTime = std::move(wireTime);
}

std::function<void(std::size_t bytes)> CFileStore::WireTime() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_wireTime;
}

// Reading and clearing under one lock gives an armed fault to a single caller.
DtpFault CFileStore::TakeFault() {
  std::lock_guard<std::mutex> g(m_mutex);
  DtpFault fault = m_fault;
  m_fault = DtpFault{};
  return fault;
}

void CFileStore::Record(TransferRecord record) {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    m_transfers.push_back(std::move(record));
  }
  m_recorded.notify_all();
}

std::vector<CFileStore::TransferRecord> CFileStore::Transfers() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_transfers;
}

// The count is the total since the store was made, as the list is never cleared; transfers already
// recorded satisfy the wait at once.
bool CFileStore::WaitForTransfers(std::size_t count, unsigned guardMs) const {
  std::unique_lock<std::mutex> g(m_mutex);
  return m_recorded.wait_for(g, std::chrono::milliseconds(guardMs),
                             [&] { return m_transfers.size() >= count; });
}

}  // namespace ferrox::sim
