// CModemPyreloException: a modem firmware load that failed in the loading itself, with a code
// whose text comes from this library's string table, under the category "Pyrelo":
//   0 "No error."  1 "Unknown error."  2 "Unsupported hardware."  3 "No response from the device."
//   4 "Invalid response from the device."  5 "Programming error."  6 "Invalid firmware image."
//   7 "Checksum Error."
//
// Thread safety: immutable, like every exception.
#pragma once

#include <cstdint>

#include "pellard/exception.h"

namespace corvel {

class CModemPyreloException : public pellard::CStdException {
 public:
  CModemPyreloException(const char* file, int line, const char* function, std::uint32_t code);

  // "%u" of the code.
  pellard::ustring GetCodeText() const override;
  pellard::ExceptionPtr Clone() const override { return std::make_shared<CModemPyreloException>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }
  virtual std::uint32_t GetCode() const { return m_code; }

  // The text of a code, empty for a code without one.
  static pellard::ustring MessageOf(std::uint32_t code);

 private:
  std::uint32_t m_code;
};

}  // namespace corvel
