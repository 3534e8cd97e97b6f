// CTPLException — a driver template file that cannot be used.
//
// Code 1 (InvalidFile) covers every fault of the file's content: a wrong root, a bad number, an
// unknown block type, a block with more branches than its 4-bit count holds. The optional detail
// names the element at fault so the user can mend the file; it never holds a variable's value.
//
// Thread safety: immutable after construction, like every exception of the system.
#pragma once

#include <pellard/exception.h>

#include <cstdint>

namespace tessanlib {

class CTPLException : public pellard::CStdException {
 public:
  enum ECode : std::uint32_t { Ok = 0, InvalidFile = 1, UnsupportedVersion = 2 };

  CTPLException(const char* file, int line, const char* function, std::uint32_t code,
                pellard::ustring detail = {});

  std::uint32_t GetCode() const { return m_code; }
  const pellard::ustring& GetDetail() const { return m_detail; }
  pellard::ustring GetCodeText() const override;
  pellard::ExceptionPtr Clone() const override { return std::make_shared<CTPLException>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }

  // The translated text of the code, empty and false for a code without one.
  bool GetErrorMessage(pellard::ustring& text) const;

 private:
  std::uint32_t m_code;
  pellard::ustring m_detail;
};

}  // namespace tessanlib

#define THROW_TPL(code, detail) throw ::tessanlib::CTPLException(PELLARD_HERE, code, detail)
