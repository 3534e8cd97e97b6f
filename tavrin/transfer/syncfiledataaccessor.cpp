#include "tavrin/transfer/syncfiledataaccessor.h"

#include "pellard/exception.h"

namespace corvel {

CSyncFileDataAccessor::CSyncFileDataAccessor(const wchar_t* name, std::uint32_t access, std::uint32_t share,
                                             const void* security, std::uint32_t creation,
                                             std::uint32_t flags)
    : CSyncFileRefDataAccessor(m_ownedFile) {
  if (!name) THROW_WIN(L"DTP", 87);
  m_ownedFile.Open(name, access, share, security, creation, flags);
}

std::shared_ptr<IDataAccessor> IDataAccessor::CreateInstance(const wchar_t* name, std::uint32_t access,
                                                             std::uint32_t share, const void* security,
                                                             std::uint32_t creation, std::uint32_t flags) {
  return std::make_shared<CSyncFileDataAccessor>(name, access, share, security, creation, flags);
}

}  // namespace corvel
