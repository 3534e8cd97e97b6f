// A file opened with the arguments of the Windows file-open call.
//
// Access is GENERIC_READ and/or GENERIC_WRITE; creation is CREATE_NEW, CREATE_ALWAYS (an existing
// file is truncated), OPEN_EXISTING, OPEN_ALWAYS (created when missing, never truncated; callers
// that append seek to the end) or TRUNCATE_EXISTING. Share modes are advisory on Linux: an open
// with FILE_SHARE_READ or FILE_SHARE_WRITE takes a shared flock, one without an exclusive flock,
// so an exclusive open and any other open of the same file through CFile conflict (code 32, and a
// refused CREATE_ALWAYS truncates nothing), while other programs are not kept out.
//
// Every failure raises CWinException with the program's code for the errno (ENOENT 2, EACCES 5,
// ENOSPC 112, ...; see ErrnoToCode) and the path as context; a missing folder gives 3, reading or
// writing without the matching access 5, any operation on a closed file 6. Sizes and positions
// are 64-bit.
//
// Thread safety: one CFile is used by one thread at a time; distinct objects are independent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "pellard/module.h"
#include "pellard/path.h"
#include "pellard/ustring.h"

namespace pellard {

constexpr std::uint32_t GENERIC_READ = 0x80000000u;
constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;
constexpr std::uint32_t FILE_SHARE_READ = 0x1;
constexpr std::uint32_t FILE_SHARE_WRITE = 0x2;
constexpr std::uint32_t FILE_SHARE_DELETE = 0x4;
constexpr std::uint32_t CREATE_NEW = 1;
constexpr std::uint32_t CREATE_ALWAYS = 2;
constexpr std::uint32_t OPEN_EXISTING = 3;
constexpr std::uint32_t OPEN_ALWAYS = 4;
constexpr std::uint32_t TRUNCATE_EXISTING = 5;
constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr std::uint32_t FILE_BEGIN = 0;
constexpr std::uint32_t FILE_CURRENT = 1;
constexpr std::uint32_t FILE_END = 2;

// Code raised when an open conflicts with the share mode of another.
constexpr std::uint32_t ERROR_SHARING_VIOLATION = 32;

class CFile {
 public:
  CFile() = default;
  // Opens at once (see Open).
  CFile(std::wstring_view path, std::uint32_t access, std::uint32_t share, const void* security,
        std::uint32_t creation, std::uint32_t flags = FILE_ATTRIBUTE_NORMAL);
  ~CFile();  // closes; errors at this point are dropped
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  CFile(CFile&& other) noexcept;
  CFile& operator=(CFile&& other) noexcept;

  // Opens path (closing a file held before). `security` and `flags` are accepted for the call
  // sites and ignored. Raises CWinException on failure; 87 for unknown access or creation values.
  void Open(std::wstring_view path, std::uint32_t access, std::uint32_t share, const void* security,
            std::uint32_t creation, std::uint32_t flags = FILE_ATTRIBUTE_NORMAL);
  bool IsOpen() const { return m_fd >= 0; }
  // Closes; raises when the system reports a failed close (a late write error). Closing a closed
  // file does nothing.
  void Close();

  // Reads up to size bytes at the position and returns the count (less only at the end).
  std::size_t Read(void* buffer, std::size_t size);
  // Writes all bytes at the position (a short write is retried; ENOSPC raises 112).
  void Write(const void* buffer, std::size_t size);
  void Write(std::span<const std::uint8_t> bytes) { Write(bytes.data(), bytes.size()); }
  // Moves the position (FILE_BEGIN, FILE_CURRENT, FILE_END) and returns it. A position before
  // the start raises 131; another origin raises 87.
  std::uint64_t Seek(std::int64_t offset, std::uint32_t origin = FILE_BEGIN);
  std::uint64_t SeekToEnd() { return Seek(0, FILE_END); }
  std::uint64_t GetPosition() const;
  std::uint64_t GetLength() const;
  // Truncates or extends (with zero bytes); the position is not moved.
  void SetLength(std::uint64_t length);
  // Pushes written data to the storage device.
  void Flush();

  const ustring& GetFilePath() const { return m_path; }

  // The whole file; raises 87 for files of 4 GiB or more, which no caller can hold.
  static std::vector<std::uint8_t> ReadAll(std::wstring_view path);
  // At most limit + 1 bytes of the file, so that a file over the limit is known by its size
  // without being read further.
  static std::vector<std::uint8_t> ReadAtMost(std::wstring_view path, std::size_t limit);
  // Replaces the file's content safely: the bytes go to a temporary file in the same folder,
  // which is flushed and then renamed over path, so a failure never leaves a half-written file.
  static void WriteReplacing(std::wstring_view path, std::span<const std::uint8_t> bytes);

  // Path helpers under the names the call sites use (see path.h and module.h).
  static void SplitPath(std::wstring_view path, ustring* drive, ustring* dir, ustring* name, ustring* ext) {
    pellard::SplitPath(path, drive, dir, name, ext);
  }
  static ustring MakePath(std::wstring_view drive, std::wstring_view dir, std::wstring_view name,
                          std::wstring_view ext) {
    return pellard::MakePath(drive, dir, name, ext);
  }
  static ustring UpdatePath(std::wstring_view path, std::wstring_view from, unsigned components) {
    return pellard::UpdatePath(path, from, components);
  }
  static bool FileExists(std::wstring_view path, bool* folder = nullptr) {
    return pellard::FileExists(path, folder);
  }
  static ustring GetModuleFileNameW(const void* address = nullptr, int form = MODULE_FULL_PATH) {
    return pellard::GetModuleFileName(address, form);
  }

 private:
  [[noreturn]] void Fail(int err) const;

  int m_fd = -1;
  std::uint32_t m_access = 0;
  ustring m_path;
};

}  // namespace pellard
