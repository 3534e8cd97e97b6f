// CByteVectorDataAccessor: a data accessor over a caller's byte vector, with a 32-bit position.
// Writing or seeking past the end grows the vector with zero bytes; a position that would not fit
// in 32 bits raises pellard::CWinException 87, a negative one 131.
//
// Thread safety: as IDataAccessor; the vector must not be used elsewhere while a transfer runs.
#pragma once

#include "tavrin/transfer/IDataAccessor.h"

namespace corvel {

class CByteVectorDataAccessor : public IDataAccessor {
 public:
  explicit CByteVectorDataAccessor(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
  CByteVectorDataAccessor(const CByteVectorDataAccessor&) = delete;
  CByteVectorDataAccessor& operator=(const CByteVectorDataAccessor&) = delete;

  void Read(void* buffer, unsigned size, unsigned& count) override;
  void Write(const void* buffer, unsigned size, unsigned& count) override;
  std::uint64_t GetPosition() override { return m_position; }
  std::uint64_t Seek(std::int64_t offset, unsigned origin) override;
  std::uint64_t GetSize() override { return m_bytes.size(); }
  void SetSize(std::uint64_t size) override;

 private:
  std::vector<std::uint8_t>& m_bytes;
  std::uint32_t m_position = 0;
};

}  // namespace corvel
