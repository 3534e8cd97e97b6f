// The local end of a receiver file transfer: a file, a caller's file object or bytes in memory.
//
// Read and Write move bytes at the position and advance it; Seek takes an origin of
// SEEK_FROM_START, SEEK_FROM_POSITION or SEEK_FROM_END. Failures raise pellard::CWinException.
//
// Thread safety: an accessor is used by one thread at a time (the transfer thread while a copy
// runs); distinct accessors are independent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pellard/file.h"

namespace corvel {

class IDataAccessor {
 public:
  enum ESeekOrigin : unsigned {
    SEEK_FROM_START = 0,
    SEEK_FROM_POSITION = 1,
    SEEK_FROM_END = 2,
  };

  virtual ~IDataAccessor() = default;
  // Reads up to size bytes; count is what was read (less only at the end).
  virtual void Read(void* buffer, unsigned size, unsigned& count) = 0;
  virtual void Write(const void* buffer, unsigned size, unsigned& count) = 0;
  virtual std::uint64_t GetPosition() = 0;
  // The new position.
  virtual std::uint64_t Seek(std::int64_t offset, unsigned origin) = 0;
  virtual std::uint64_t GetSize() = 0;
  // Truncates or extends with zero bytes; the position stays.
  virtual void SetSize(std::uint64_t size) = 0;

  // Over a caller's open file, which must outlive the accessor.
  static std::shared_ptr<IDataAccessor> CreateInstance(pellard::CFile& file);
  // Over a caller's byte vector, which must outlive the accessor.
  static std::shared_ptr<IDataAccessor> CreateInstance(std::vector<std::uint8_t>& bytes);
  // Over a file of its own, opened with the arguments of the file-open call; a file that cannot
  // be opened raises the file's own error.
  static std::shared_ptr<IDataAccessor> CreateInstance(const wchar_t* name, std::uint32_t access,
                                                       std::uint32_t share, const void* security,
                                                       std::uint32_t creation, std::uint32_t flags);
};

using IDataAccessorPtr = std::shared_ptr<IDataAccessor>;

}  // namespace corvel
