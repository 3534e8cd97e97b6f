// CSyncFileDataAccessor: a file accessor that opens and owns its file.
//
// Thread safety: as IDataAccessor.
#pragma once

#include "tavrin/transfer/syncfilerefdataaccessor.h"

namespace corvel {

namespace detail {
// Holds the file so that it is built before the accessor base that refers to it.
struct COwnedFile {
  pellard::CFile m_ownedFile;
};
}  // namespace detail

class CSyncFileDataAccessor : private detail::COwnedFile, public CSyncFileRefDataAccessor {
 public:
  // Opens the file with the arguments of the file-open call; raises the file's error.
  CSyncFileDataAccessor(const wchar_t* name, std::uint32_t access, std::uint32_t share, const void* security,
                        std::uint32_t creation, std::uint32_t flags);
};

}  // namespace corvel
