// The exceptions of every subsystem.
//
// CStdException carries where it was raised (source file, line, function), a category (the
// raising component, such as "ZqvReceiver") and a message. Every subclass overrides Clone and
// Throw so that a copy made on a worker thread is rethrown on the client thread with its dynamic
// type intact.
//
// ReportError shows an exception through the installed ErrorReporter (the window layer's message
// box) and returns the button pressed. Code 1223 (cancelled) is not filtered here: call sites skip
// it with IsCancel.
//
// Thread safety: exception objects are immutable after construction; clones may be shared and
// rethrown on any thread. The reporter hook and the last-error value may be used from any thread
// (the last error is per thread).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pellard/ustring.h"

namespace pellard {

class CStdException;
using ExceptionPtr = std::shared_ptr<const CStdException>;

// Thread safety: immutable after construction; share clones freely.
class CStdException : public std::exception {
 public:
  CStdException(const char* file, int line, const char* function, ustring category, ustring message);
  ~CStdException() override = default;

  // The category and the message in UTF-8 ("ZqvReceiver: ...").
  const char* what() const noexcept override { return m_what.c_str(); }
  const ustring& GetMessage() const { return m_message; }
  const ustring& GetCategory() const { return m_category; }
  const char* GetFile() const { return m_file.c_str(); }
  int GetLine() const { return m_line; }
  const char* GetFunction() const { return m_function.c_str(); }
  // The source file's name without folder or extension, as error boxes show it.
  std::string GetSourceName() const;
  // The error code as text ("1460", "0x80004005"); empty for an exception without a code.
  virtual ustring GetCodeText() const { return {}; }

  virtual ExceptionPtr Clone() const { return std::make_shared<CStdException>(*this); }
  [[noreturn]] virtual void Throw() const { throw *this; }

  // Shows the error through the installed reporter and returns the button pressed (IDOK when
  // nothing is installed). source and line name the place that reports it (the form without them
  // uses where the exception was raised). Never throws. A subclass that overrides the virtual form
  // adds `using CStdException::ReportError;` so the other forms stay visible.
  int ReportError(void* owner = nullptr, unsigned style = 0) const noexcept;
  virtual int ReportError(void* owner, unsigned style, std::wstring_view source, int line = 0) const noexcept;

  // An error saved by a worker for the UI thread to report later: empty, or a clone.
  struct CExInfo {
    ExceptionPtr error;
    bool IsEmpty() const { return !error; }
    void Set(const CStdException& e) { error = e.Clone(); }
    void Clear() { error.reset(); }
  };
  // Reports a saved error with no source and line 0; IDOK without showing anything when empty.
  static int ReportError(const CExInfo& info, void* owner, unsigned style) noexcept;

 protected:
  // Subclasses that change the message call this so what() follows.
  void SetMessage(ustring message);

 private:
  std::string m_file;
  int m_line;
  std::string m_function;
  ustring m_category;
  ustring m_message;
  std::string m_what;
};

// A failure with a Windows-style error code; the codes are the program's own (see ErrorText).
// Thread safety: immutable, like every exception here.
class CWinException : public CStdException {
 public:
  CWinException(const char* file, int line, const char* function, ustring category, std::uint32_t code,
                ustring context = {});
  std::uint32_t GetErrorCode() const { return m_code; }
  ustring GetCodeText() const override;
  ExceptionPtr Clone() const override { return std::make_shared<CWinException>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }

 private:
  std::uint32_t m_code;
};

// A device answered a command with an error. The command and the reply are kept raw for callers
// that re-send or inspect them, but what(), GetMessage() and reports show them with secrets masked.
// Thread safety: immutable.
class CCommException : public CStdException {
 public:
  CCommException(const char* file, int line, const char* function, ustring category, ustring command,
                 ustring reply, ustring device = L"Receiver");
  const ustring& GetCommand() const { return m_command; }
  const ustring& GetReply() const { return m_reply; }
  const ustring& GetDevice() const { return m_device; }
  ExceptionPtr Clone() const override { return std::make_shared<CCommException>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }

 private:
  ustring m_command;
  ustring m_reply;
  ustring m_device;
};

// COM-style failure (HRESULT). Thread safety: immutable.
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT HRESULT_FROM_WIN32(std::uint32_t code) {
  return code == 0 ? S_OK : static_cast<HRESULT>(0x80070000u | (code & 0xFFFFu));
}

class ComError : public CStdException {
 public:
  ComError(const char* file, int line, const char* function, HRESULT hr, ustring text = {});
  HRESULT Error() const { return m_hr; }
  ustring GetCodeText() const override;
  ExceptionPtr Clone() const override { return std::make_shared<ComError>(*this); }
  [[noreturn]] void Throw() const override { throw *this; }

 private:
  HRESULT m_hr;
};

// An empty scope object: there is no COM to initialise here.
struct CCOMInitializer {};

// The English text of one of the program's error codes (through the translator).
ustring ErrorText(std::uint32_t code);
// The program's code for an errno value (ENOENT 2, EACCES 5, ENOSPC 112, ETIMEDOUT 1460, ...).
std::uint32_t ErrnoToCode(int err);

// True for a cancel by the user (1223), which error boxes do not show.
bool IsCancel(const std::exception& e);

// The calling thread's last error code (the platform's GetLastError), set by calls that report
// failure by their result, such as a wait that returns WAIT_FAILED.
std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);

// Carries any exception caught on a worker thread: a CStdException is cloned, anything else is
// wrapped as CWinException 1359 so it is never swallowed. Call inside a catch block.
ExceptionPtr CaptureCurrentException(const char* category);

// Where ReportError goes. The default writes to stderr and returns IDOK; the window layer
// installs a message box showing the exception's text with source and line, and returns the
// button pressed. source is empty and line 0 for a saved error. The hook must not throw.
using ErrorReporter =
    std::function<int(const CStdException&, void* owner, unsigned style, std::wstring_view source, int line)>;
void SetErrorReporter(ErrorReporter reporter);

}  // namespace pellard

#define PELLARD_HERE __FILE__, __LINE__, __func__
#define THROW_WIN(category, code) throw ::pellard::CWinException(PELLARD_HERE, category, code)
#define THROW_STD(category, message) throw ::pellard::CStdException(PELLARD_HERE, category, message)
#define THROW_COMM(category, command, reply) \
  throw ::pellard::CCommException(PELLARD_HERE, category, command, reply)
