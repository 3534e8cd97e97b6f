// The log server: a small file logger whose detail level and folder are set on the setup sheet.
//
// Detail 0 writes nothing, 1 writes records of level 1 (errors and important events), 2 also
// records of level 2 (details). Records go as UTF-8 lines to "ferrox.log" in the folder, stamped
// with the UTC time of pellard's Clock. Secrets (PINs, passwords) in a record are masked before it
// is written. When the file would grow beyond the size limit it is renamed to "ferrox.1.log"
// (older ones move up to "ferrox.<n>.log", the oldest is deleted) and a new file starts.
//
// Logging never fails its caller: a folder that cannot be written loses the records silently.
// The settings are stored by whoever installs a saver (the settings store does, as "Detail" and
// "Folder"); the log server only remembers them for the process.
//
// Thread safety: every member may be called from any thread; records are written whole and in
// the order their calls took the server's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>

#include "pellard/file.h"
#include "pellard/ustring.h"

namespace pellard {

class CLogFileServer {
 public:
  static constexpr int kDetailOff = 0;
  static constexpr int kDetailErrors = 1;
  static constexpr int kDetailAll = 2;
  static constexpr std::uint64_t kDefaultMaxFileSize = 1024 * 1024;
  static constexpr unsigned kDefaultKeptFiles = 3;

  // The process's log server.
  static CLogFileServer& Ref();

  CLogFileServer() = default;
  CLogFileServer(const CLogFileServer&) = delete;
  CLogFileServer& operator=(const CLogFileServer&) = delete;

  int GetDetail() const;
  // 1 and 2 are kept; any other value means 0 (off).
  void SetDetail(int detail);
  ustring GetFolder() const;
  // Sets the folder; with create the folder (and its parents) is made when missing.
  void SetFolder(std::wstring_view folder, bool create);
  // Sets both without calling the saver (for the values read back at start).
  void Load(int detail, std::wstring_view folder);

  // Called with the new values after each SetDetail and SetFolder, in the order of those calls
  // and without the server's lock held, so it may log.
  using SettingsSaver = std::function<void(int detail, const ustring& folder)>;
  void SetSettingsSaver(SettingsSaver saver);

  // Rotation: the size at which the file is renamed, and how many renamed files are kept (0: the
  // old file is deleted).
  void SetRotation(std::uint64_t maxFileSize, unsigned keptFiles);

  // Writes one record when 1 <= level <= detail and a folder is set. Line breaks inside the text
  // become indented continuation lines, so a record cannot pass for another.
  void Log(int level, std::wstring_view source, std::wstring_view text);
  bool IsEnabled(int level) const;

  // The current file's path; empty without a folder.
  ustring GetFilePath() const;

 private:
  void Save();
  void CloseLocked();
  void RotateLocked();

  mutable std::mutex m_mutex;
  // Taken before m_mutex by the setters, so saves reach the saver in the order of the changes.
  std::mutex m_saveMutex;
  int m_detail = kDetailOff;
  ustring m_folder;
  SettingsSaver m_saver;
  std::uint64_t m_maxFileSize = kDefaultMaxFileSize;
  unsigned m_keptFiles = kDefaultKeptFiles;
  CFile m_file;
  std::uint64_t m_size = 0;
};

}  // namespace pellard
