// CPyreloException: a firmware load that failed in the loading itself, with a numeric code whose
// text comes from this library's string table.
//
//   0 "No error."                                   4 "The specified device requires a newer version of the
//   loader." 1 "Unknown error."                              5 "The Loader file checksum is incorrect." 2
//   "The Loader file is not compatible with the hardware."   6 "Unable to capture the device." 3 "The Image
//   file is not compatible with the hardware."    7 "No response from the device."
//
// Thread safety: immutable, like every exception.
#pragma once

#include <cstdint>

#include "pellard/exception.h"

namespace corvel {

class CPyreloException : public pellard::CStdException {
 public:
  enum ECode : std::uint32_t {
    NO_ERROR = 0,
    UNKNOWN = 1,
    LOADER_NOT_COMPATIBLE = 2,
    IMAGE_NOT_COMPATIBLE = 3,
    LOADER_TOO_OLD = 4,
    LOADER_CHECKSUM = 5,
    CAPTURE_FAILED = 6,
    NO_RESPONSE = 7,
  };

  CPyreloException(const char* file, int line, const char* function, std::uint32_t code);

  // "%u" of the code.
  pellard::ustring GetCodeText() const override;
  pellard::ExceptionPtr Clone() const override { return std::make_shared<CPyreloException>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }
  // The category shown in error boxes ("Pyrelo").
  virtual pellard::ustring GetCategoryText() const;
  // The text of the code; empty for a code without one.
  virtual pellard::ustring GetCodeMessage() const;
  using pellard::CStdException::ReportError;
  virtual std::uint32_t GetCode() const { return m_code; }

  // The text of a code (translated), empty when it has none.
  static pellard::ustring MessageOf(std::uint32_t code);

 private:
  std::uint32_t m_code;
};

}  // namespace corvel

#define THROW_PYRELO(code) throw ::corvel::CPyreloException(PELLARD_HERE, code)
