#include "tavrin/transfer/syncfilerefdataaccessor.h"

#include "pellard/exception.h"

namespace corvel {
namespace {

constexpr std::uint32_t kIoFailed = 997;

}  // namespace

void CSyncFileRefDataAccessor::Read(void* buffer, unsigned size, unsigned& count) {
  count = 0;
  try {
    count = static_cast<unsigned>(m_file.Read(buffer, size));
  } catch (const pellard::CStdException& e) {
    throw pellard::CWinException(PELLARD_HERE, L"DTP", kIoFailed, e.GetMessage());
  }
}

void CSyncFileRefDataAccessor::Write(const void* buffer, unsigned size, unsigned& count) {
  count = 0;
  try {
    m_file.Write(buffer, size);
  } catch (const pellard::CStdException& e) {
    throw pellard::CWinException(PELLARD_HERE, L"DTP", kIoFailed, e.GetMessage());
  }
  count = size;
}

std::shared_ptr<IDataAccessor> IDataAccessor::CreateInstance(pellard::CFile& file) {
  return std::make_shared<CSyncFileRefDataAccessor>(file);
}

}  // namespace corvel
