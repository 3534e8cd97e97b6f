// The simulated receiver's file memory: files by absolute path ("/log/day1.zqv"), a capacity in
// bytes and a limit on the number of files, as the receiver reports them under dev/blk/a ("free",
// "files", "max_files"). The store also keeps the drivers of the communication slots
// ("/com/<x>/script/version"), which count neither against the capacity nor the file limit.
//
// A transfer into the store grows its file block by block, so an aborted upload leaves the part
// that arrived, as on the receiver; the capacity is checked as the data arrive. Tests arm a fault
// for the next block transfer and read what the last one did.
//
// Thread safety: every member may be called from any thread (one lock of its own); transfers run
// on the link's thread while commands keep arriving elsewhere.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "simulator/lib/files/dtppeer.h"

namespace ferrox::sim {

class CFileStore {
 public:
  static constexpr std::uint64_t kDefaultCapacity = 64ull << 20;
  static constexpr unsigned kDefaultMaxFiles = 256;

  // The receiver's text for when a file was written ("2024Y05M17D10h20m30s"), from UTC ms.
  static std::wstring FormatTime(std::int64_t utcMs);

  struct TransferRecord {
    bool upload = false;  // into the store
    std::wstring path;
    std::uint64_t offset = 0;
    CDtpPeer::Result result;
  };

  std::optional<std::uint64_t> Size(const std::wstring& path) const;
  std::optional<std::vector<std::uint8_t>> Read(const std::wstring& path) const;
  // Creates or replaces; false (nothing changed) when it does not fit or the file count is full.
  // The file's write time is the one given, else now on pellard's clock.
  bool Write(const std::wstring& path, std::vector<std::uint8_t> bytes, std::wstring time = {});
  // The write time of the file as the receiver prints it; empty for a missing file.
  std::wstring TimeText(const std::wstring& path) const;
  bool Remove(const std::wstring& path);
  std::vector<std::wstring> Names() const;

  std::uint64_t Free() const;
  unsigned Count() const;
  unsigned MaxFiles() const;
  void SetLimits(std::uint64_t capacity, unsigned maxFiles);
  // A drive mounted beside the memory adds its space.
  void AddCapacity(std::uint64_t bytes);

  // Starting an upload: the file (created when missing) is cut to the offset. False when the file
  // would be new and the count is full, or the offset lies beyond its end.
  bool BeginUpload(const std::wstring& path, std::uint64_t offset);
  // Appends arriving data; false (nothing added) when the capacity is reached.
  bool Append(const std::wstring& path, std::span<const std::uint8_t> bytes);

  // The fault the next block transfer gets (then cleared).
  void ArmFault(DtpFault fault);
  DtpFault TakeFault();
  // What a download's block takes on the wire (CDtpPeer::SetWireTime), for the transfers that start
  // from now on; empty: nothing.
  void SetWireTime(std::function<void(std::size_t bytes)> wireTime);
  std::function<void(std::size_t bytes)> WireTime() const;

  void Record(TransferRecord record);
  std::vector<TransferRecord> Transfers() const;
  // Blocks until `count` transfers have ended; false after guardMs of real time (a hang guard).
  bool WaitForTransfers(std::size_t count, unsigned guardMs = 10000) const;

 private:
  std::uint64_t UsedLocked() const;
  unsigned CountLocked() const;

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_recorded;
  std::map<std::wstring, std::vector<std::uint8_t>> m_files;
  std::function<void(std::size_t)> m_wireTime;
  std::map<std::wstring, std::wstring> m_times;
  std::uint64_t m_capacity = kDefaultCapacity;
  unsigned m_maxFiles = kDefaultMaxFiles;
  DtpFault m_fault;
  std::vector<TransferRecord> m_transfers;
};

}  // namespace ferrox::sim
