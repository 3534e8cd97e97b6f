#include "tessanlib/ports/driver/DriverIncompleteException.h"

#include "tessanlib/ports/driver/TPLStrings.h"

namespace tessanlib {

CDriverIncompleteException::CDriverIncompleteException(const char* file, int line, const char* function,
                                                       const pellard::ustring& slotPath,
                                                       const pellard::CStdException& cause)
    : pellard::CStdException(file, line, function, cause.GetCategory(),
                             pellard::ustring::format(TplString(IDS_DRIVER_INCOMPLETE), slotPath) + L"\n\n" +
                                 cause.GetMessage()),
      m_cause(cause.Clone()) {}

std::uint32_t CDriverIncompleteException::GetCauseCode() const {
  const auto* win = dynamic_cast<const pellard::CWinException*>(m_cause.get());
  return win ? win->GetErrorCode() : 0;
}

}  // namespace tessanlib
