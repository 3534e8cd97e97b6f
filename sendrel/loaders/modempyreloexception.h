// CModemPyreloException: a modem firmware load that failed in the loading itself, with a numeric
// code whose text comes from this library's string table.
//
//   0 "No error."                      4 "Invalid response from the device."
//   1 "Unknown error."                 5 "Programming error."
//   2 "Unsupported hardware."          6 "Invalid firmware image."
//   3 "No response from the device."   7 "Checksum Error."
//
// Thread safety: immutable, like every exception.
#pragma once

#include <cstdint>

#include "pellard/exception.h"

namespace corvel {

class CModemPyreloException : public pellard::CStdException {
 public:
  enum ECode : std::uint32_t {
    NO_ERROR = 0,
    UNKNOWN = 1,
    UNSUPPORTED_HARDWARE = 2,
    NO_RESPONSE = 3,
    INVALID_RESPONSE = 4,
    PROGRAMMING_ERROR = 5,
    INVALID_IMAGE = 6,
    CHECKSUM_ERROR = 7,
  };

  // file: the loader's source file name ("SatelFirmwareLoader").
  CModemPyreloException(const char* file, int line, const char* function, std::uint32_t code);

  // "%u" of the code.
  pellard::ustring GetCodeText() const override;
  pellard::ExceptionPtr Clone() const override { return std::make_shared<CModemPyreloException>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }
  // "Pyrelo".
  virtual pellard::ustring GetCategoryText() const;
  // The text of the code; empty for a code without one.
  virtual pellard::ustring GetCodeMessage() const;
  using pellard::CStdException::ReportError;
  virtual std::uint32_t GetCode() const { return m_code; }

  static pellard::ustring MessageOf(std::uint32_t code);

 private:
  std::uint32_t m_code;
};

}  // namespace corvel

#define THROW_MODEM_PYRELO(code) throw ::corvel::CModemPyreloException(PELLARD_HERE, code)
