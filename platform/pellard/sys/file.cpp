#include "pellard/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>

#include "pellard/exception.h"

namespace pellard {

namespace {

constexpr const wchar_t* kFileCategory = L"File";

[[noreturn]] void FileRaise(int err, std::wstring_view path) {
  throw CWinException(PELLARD_HERE, kFileCategory, ErrnoToCode(err), ustring(path));
}

[[noreturn]] void RaiseCode(std::uint32_t code, std::wstring_view path) {
  throw CWinException(PELLARD_HERE, kFileCategory, code, ustring(path));
}

}  // namespace

CFile::CFile(std::wstring_view path, std::uint32_t access, std::uint32_t share, const void* security,
             std::uint32_t creation, std::uint32_t flags) {
  Open(path, access, share, security, creation, flags);
}

CFile::~CFile() {
  if (m_fd >= 0) ::close(m_fd);
}

CFile::CFile(CFile&& other) noexcept
    : m_fd(other.m_fd), m_access(other.m_access), m_path(std::move(other.m_path)) {
  other.m_fd = -1;
}

CFile& CFile::operator=(CFile&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.m_fd;
    m_access = other.m_access;
    m_path = std::move(other.m_path);
    other.m_fd = -1;
  }
  return *this;
}

void CFile::Fail(int err) const {
  FileRaise(err, m_path);
}

void CFile::Open(std::wstring_view path, std::uint32_t access, std::uint32_t share, const void*,
                 std::uint32_t creation, std::uint32_t) {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  m_path = ustring(path);

  int oflags = O_CLOEXEC;
  const bool read = (access & GENERIC_READ) != 0;
  const bool write = (access & GENERIC_WRITE) != 0;
  if (read && write)
    oflags |= O_RDWR;
  else if (write)
    oflags |= O_WRONLY;
  else if (read)
    oflags |= O_RDONLY;
  else
    RaiseCode(87, path);

  switch (creation) {
    case CREATE_NEW:
      oflags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      oflags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      oflags |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      oflags |= O_TRUNC;
      break;
    default:
      RaiseCode(87, path);
  }
  // Truncation needs write access, as on Windows.
  if ((oflags & O_TRUNC) && !write) RaiseCode(87, path);
  if (path.empty()) RaiseCode(3, path);

  // Truncation waits until the share check has passed, so a refused open never empties a file
  // that another holder is writing.
  const bool truncate = (oflags & O_TRUNC) != 0;
  oflags &= ~O_TRUNC;

  const std::string native = m_path.toUtf8();
  int fd;
  do {
    fd = ::open(native.c_str(), oflags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int err = errno;
    if (err == EISDIR) RaiseCode(5, path);
    if (err == ENOENT) {
      ustring dir;
      SplitPath(path, nullptr, &dir, nullptr, nullptr);
      bool folder = false;
      if (!dir.empty() && !(FileExists(dir, &folder) && folder)) RaiseCode(3, path);
    }
    Fail(err);
  }

  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseCode(5, path);  // a folder is not a file: Windows answers "access denied"
  }

  // Sharing opens hold a shared lock and exclusive ones an exclusive lock, so either kind is
  // refused while the other is held. Best effort: only opens through this class take part, and a
  // file system without locks is accepted as it is.
  const int lock = (share & (FILE_SHARE_READ | FILE_SHARE_WRITE)) ? LOCK_SH : LOCK_EX;
  if (::flock(fd, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    RaiseCode(ERROR_SHARING_VIOLATION, path);
  }
  if (truncate && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    FileRaise(err, path);
  }
  m_fd = fd;
  m_access = access;
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  m_fd = -1;
  // Linux closes the descriptor even when close reports EINTR, so it is never retried.
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
}

std::size_t CFile::Read(void* buffer, std::size_t size) {
  if (m_fd < 0) RaiseCode(6, m_path);
  if (!(m_access & GENERIC_READ)) RaiseCode(5, m_path);
  auto* p = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const std::size_t chunk = std::min<std::size_t>(size - done, SSIZE_MAX);
    const ssize_t n = ::read(m_fd, p + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void CFile::Write(const void* buffer, std::size_t size) {
  if (m_fd < 0) RaiseCode(6, m_path);
  if (!(m_access & GENERIC_WRITE)) RaiseCode(5, m_path);
  const auto* p = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const std::size_t chunk = std::min<std::size_t>(size - done, SSIZE_MAX);
    const ssize_t n = ::write(m_fd, p + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (n == 0) Fail(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
}

std::uint64_t CFile::Seek(std::int64_t offset, std::uint32_t origin) {
  if (m_fd < 0) RaiseCode(6, m_path);
  int whence;
  switch (origin) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      RaiseCode(87, m_path);
  }
  const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (pos < 0) {
    if (errno == EINVAL) RaiseCode(131, m_path);
    Fail(errno);
  }
  return static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetPosition() const {
  if (m_fd < 0) RaiseCode(6, m_path);
  const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) Fail(errno);
  return static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetLength() const {
  if (m_fd < 0) RaiseCode(6, m_path);
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) Fail(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

void CFile::SetLength(std::uint64_t length) {
  if (m_fd < 0) RaiseCode(6, m_path);
  if (!(m_access & GENERIC_WRITE)) RaiseCode(5, m_path);
  if (length > static_cast<std::uint64_t>(INT64_MAX)) RaiseCode(87, m_path);
  int rc;
  do {
    rc = ::ftruncate(m_fd, static_cast<off_t>(length));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) Fail(errno);
}

void CFile::Flush() {
  if (m_fd < 0) RaiseCode(6, m_path);
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
}

std::vector<std::uint8_t> CFile::ReadAll(std::wstring_view path) {
  CFile f(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING);
  const std::uint64_t length = f.GetLength();
  if (length >= (std::uint64_t{1} << 32)) RaiseCode(87, path);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  bytes.resize(f.Read(bytes.data(), bytes.size()));
  // A file that grows while it is read is read to its new end.
  std::uint8_t more[4096];
  for (std::size_t n; (n = f.Read(more, sizeof more)) > 0;) {
    if (bytes.size() + n >= (std::size_t{1} << 32)) RaiseCode(87, path);
    bytes.insert(bytes.end(), more, more + n);
  }
  return bytes;
}

std::vector<std::uint8_t> CFile::ReadAtMost(std::wstring_view path, std::size_t limit) {
  CFile f(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING);
  const std::uint64_t length = f.GetLength();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, limit) + 1));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const std::size_t n = f.Read(bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  bytes.resize(got);
  return bytes;
}

void CFile::WriteReplacing(std::wstring_view path, std::span<const std::uint8_t> bytes) {
  ustring dir, name, ext;
  SplitPath(path, nullptr, &dir, &name, &ext);
  if (name.empty() && ext.empty()) RaiseCode(87, path);

  std::random_device rd;
  ustring temp;
  CFile f;
  for (int attempt = 0;; ++attempt) {
    temp = MakePath({}, dir, ustring::format(L".%ls%ls.%08x", name, ext, static_cast<unsigned>(rd())), {});
    try {
      f.Open(temp, GENERIC_WRITE, 0, nullptr, CREATE_NEW);
      break;
    } catch (const CWinException& e) {
      if (e.GetErrorCode() != 80 || attempt >= 8) throw;
    }
  }
  const std::string nativeTemp = temp.toUtf8();
  try {
    f.Write(bytes);
    f.Flush();
    f.Close();
  } catch (...) {
    f = CFile();
    ::unlink(nativeTemp.c_str());
    throw;
  }
  if (::rename(nativeTemp.c_str(), ustring(path).toUtf8().c_str()) != 0) {
    const int err = errno;
    ::unlink(nativeTemp.c_str());
    FileRaise(err, path);
  }
}

}  // namespace pellard
