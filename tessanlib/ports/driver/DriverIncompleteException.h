// A driver installation that failed or was cancelled after the slot's old driver was removed:
// the slot now holds only part of the new driver. The message says so and names the slot; the
// error that stopped the installation stays reachable (its code, a cancel's 1223).
//
// Thread safety: immutable after construction, like every exception of the system.
#pragma once

#include <pellard/exception.h>

#include <cstdint>

namespace tessanlib {

class CDriverIncompleteException : public pellard::CStdException {
 public:
  CDriverIncompleteException(const char* file, int line, const char* function, const pellard::ustring& slotPath,
                             const pellard::CStdException& cause);

  const pellard::CStdException& GetCause() const { return *m_cause; }
  // The cause's code when it is a pellard::CWinException (1223 for a cancel), else 0.
  std::uint32_t GetCauseCode() const;
  pellard::ustring GetCodeText() const override { return m_cause->GetCodeText(); }
  pellard::ExceptionPtr Clone() const override { return std::make_shared<CDriverIncompleteException>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }

 private:
  pellard::ExceptionPtr m_cause;
};

}  // namespace tessanlib
