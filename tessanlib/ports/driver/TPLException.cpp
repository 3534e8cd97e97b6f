#include "tessanlib/ports/driver/TPLException.h"

#include "tessanlib/ports/driver/TPLStrings.h"

namespace tessanlib {

namespace {

pellard::ustring CodeMessage(std::uint32_t code, const pellard::ustring& detail) {
  pellard::ustring text;
  switch (code) {
    case CTPLException::Ok:
      text = TplString(IDS_TPL_OK);
      break;
    case CTPLException::InvalidFile:
      text = TplString(IDS_TPL_INVALID_FILE);
      break;
    case CTPLException::UnsupportedVersion:
      text = TplString(IDS_TPL_UNSUPPORTED_VERSION);
      break;
    default:
      break;
  }
  if (!detail.empty()) {
    if (!text.empty()) {
      text += L' ';
    }
    text += detail;
  }
  return text;
}

}  // namespace

CTPLException::CTPLException(const char* file, int line, const char* function, std::uint32_t code,
                             pellard::ustring detail)
    : CStdException(file, line, function, TplString(IDS_TPL_CATEGORY), CodeMessage(code, detail)),
      m_code(code),
      m_detail(std::move(detail)) {}

pellard::ustring CTPLException::GetCodeText() const {
  return pellard::ustring::format(L"%u", m_code);
}

bool CTPLException::GetErrorMessage(pellard::ustring& text) const {
  text.clear();
  if (m_code > UnsupportedVersion) {
    return false;
  }
  text = CodeMessage(m_code, {});
  return true;
}

}  // namespace tessanlib
