#include "tavrin/transfer/bytevectordataaccessor.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "pellard/exception.h"

namespace corvel {
namespace {

constexpr const wchar_t* kBytevectordataaccessorCategory = L"DTP";
constexpr std::uint64_t kMaxPosition = std::numeric_limits<std::uint32_t>::max();

void Grow(std::vector<std::uint8_t>& bytes, std::uint64_t size) {
  if (size > kMaxPosition) THROW_WIN(kBytevectordataaccessorCategory, 87);
  if (size > bytes.size()) bytes.resize(static_cast<std::size_t>(size), 0);
}

}  // namespace

void CByteVectorDataAccessor::Read(void* buffer, unsigned size, unsigned& count) {
  count = 0;
  if (m_position >= m_bytes.size()) return;
  count = static_cast<unsigned>(std::min<std::size_t>(size, m_bytes.size() - m_position));
  if (count) std::memcpy(buffer, m_bytes.data() + m_position, count);
  m_position += count;
}

void CByteVectorDataAccessor::Write(const void* buffer, unsigned size, unsigned& count) {
  count = 0;
  if (size == 0) return;
  const std::uint64_t end = static_cast<std::uint64_t>(m_position) + size;
  Grow(m_bytes, end);
  std::memcpy(m_bytes.data() + m_position, buffer, size);
  m_position = static_cast<std::uint32_t>(end);
  count = size;
}

std::uint64_t CByteVectorDataAccessor::Seek(std::int64_t offset, unsigned origin) {
  std::int64_t base = 0;
  switch (origin) {
    case SEEK_FROM_START:
      break;
    case SEEK_FROM_POSITION:
      base = m_position;
      break;
    case SEEK_FROM_END:
      base = static_cast<std::int64_t>(m_bytes.size());
      break;
    default:
      THROW_WIN(kBytevectordataaccessorCategory, 87);
  }
  if (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) THROW_WIN(kBytevectordataaccessorCategory, 87);
  const std::int64_t target = base + offset;
  if (target < 0) THROW_WIN(kBytevectordataaccessorCategory, 131);
  Grow(m_bytes, static_cast<std::uint64_t>(target));
  m_position = static_cast<std::uint32_t>(target);
  return m_position;
}

void CByteVectorDataAccessor::SetSize(std::uint64_t size) {
  if (size > kMaxPosition) THROW_WIN(kBytevectordataaccessorCategory, 87);
  m_bytes.resize(static_cast<std::size_t>(size), 0);
}

std::shared_ptr<IDataAccessor> IDataAccessor::CreateInstance(std::vector<std::uint8_t>& bytes) {
  return std::make_shared<CByteVectorDataAccessor>(bytes);
}

}  // namespace corvel
