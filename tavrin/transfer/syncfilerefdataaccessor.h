// CSyncFileRefDataAccessor: a data accessor over a caller's pellard::CFile. A failed read or write
// raises pellard::CWinException 997 with the file's own error text as its context.
//
// Thread safety: as IDataAccessor; the file must not be used elsewhere while a transfer runs.
#pragma once

#include "tavrin/transfer/IDataAccessor.h"

namespace corvel {

class CSyncFileRefDataAccessor : public IDataAccessor {
 public:
  explicit CSyncFileRefDataAccessor(pellard::CFile& file) : m_file(file) {}
  CSyncFileRefDataAccessor(const CSyncFileRefDataAccessor&) = delete;
  CSyncFileRefDataAccessor& operator=(const CSyncFileRefDataAccessor&) = delete;

  void Read(void* buffer, unsigned size, unsigned& count) override;
  void Write(const void* buffer, unsigned size, unsigned& count) override;
  std::uint64_t GetPosition() override { return m_file.GetPosition(); }
  std::uint64_t Seek(std::int64_t offset, unsigned origin) override { return m_file.Seek(offset, origin); }
  std::uint64_t GetSize() override { return m_file.GetLength(); }
  void SetSize(std::uint64_t size) override { m_file.SetLength(size); }

 private:
  pellard::CFile& m_file;
};

}  // namespace corvel
