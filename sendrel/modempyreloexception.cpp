#include "sendrel/modempyreloexception.h"

#include <iterator>

#include "sendrel/library.h"

namespace corvel {

namespace {

constexpr unsigned kCategoryId = 101;
// Code -> string id; the checksum text came last.
constexpr unsigned kIds[] = {102, 103, 104, 105, 106, 107, 108, 117};

}  // namespace

pellard::ustring CModemPyreloException::MessageOf(std::uint32_t code) {
  if (code >= std::size(kIds)) return {};
  return pellard::ustring::xload(kSendrelModule, kIds[code]);
}

CModemPyreloException::CModemPyreloException(const char* file, int line, const char* function, std::uint32_t code)
    : pellard::CStdException(file, line, function, pellard::ustring::xload(kSendrelModule, kCategoryId),
                             MessageOf(code)),
      m_code(code) {}

pellard::ustring CModemPyreloException::GetCodeText() const { return pellard::ustring::format(L"%u", m_code); }

}  // namespace corvel
