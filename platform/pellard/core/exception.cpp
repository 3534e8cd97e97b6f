#include "pellard/exception.h"

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "pellard/opening.h"
#include "pellard/redact.h"
#include "pellard/translator.h"
#include "pellard/wait.h"

namespace pellard {

namespace {

constexpr int IDOK = 1;

std::mutex g_reporterMutex;
std::shared_ptr<const ErrorReporter>& Reporter() {
  static auto* r = new std::shared_ptr<const ErrorReporter>;
  return *r;
}

thread_local std::uint32_t t_lastError = 0;

// The program's English texts of its error codes; the codes the platform reports are said in the
// platform's words (below).
struct CodeText {
  std::uint32_t code;
  const wchar_t* text;
};
constexpr CodeText kCodeTexts[] = {
    {0, L"The operation completed successfully."},
    {1, L"Incorrect function."},
    {13, L"The data is invalid."},
    {20, L"The device does not answer or cannot be reached."},
    {21, L"The port is not open."},
    {23, L"Data error (the receiver aborted the transfer)."},
    {49, L"The port has no address."},
    {50, L"No Bluetooth LE module port."},
    {55, L"The module does not answer."},
    {57, L"The port settings have no baud rate."},
    {87, L"The parameter is incorrect."},
    {131, L"An attempt was made to move the file pointer before the beginning of the file."},
    {240, L"The session was cancelled."},
    {995, L"The I/O operation has been aborted."},
    {997, L"Overlapped I/O operation is in progress."},
    {1167, L"The device is not connected."},
    {1223, L"The operation was cancelled by the user."},
    {1226, L"The receiver connection was closed."},
    {1359, L"An internal error occurred."},
    {1401, L"Invalid menu handle."},
    {1460, L"This operation returned because the timeout period expired."},
    {1630, L"Data of this type is not supported."},
};

// errno values, the program's codes for them and the platform's own wording (the C library's, in
// English whatever the locale, so a box reads the same on every machine); anything else is an
// internal error. A code that comes from the platform is said in the platform's words (its first
// row here); a null text keeps the program's own: a cancel is the user's, not a failure, and the
// program's own time-outs and lost devices share their codes.
struct ErrnoCode {
  int err;
  std::uint32_t code;
  const wchar_t* text;
};
constexpr ErrnoCode kErrnoCodes[] = {
    {0, 0, nullptr},
    {ENOENT, 2, L"No such file or directory."},
    {ENOTDIR, 3, L"Not a directory."},
    {EMFILE, 4, L"Too many open files."},
    {ENFILE, 4, nullptr},
    {EACCES, 5, L"Permission denied."},
    {EPERM, 5, nullptr},
    {EISDIR, 5, nullptr},
    {EBADF, 6, L"Bad file descriptor."},
    {ENOMEM, 8, L"Cannot allocate memory."},
    {EXDEV, 17, L"Invalid cross-device link."},
    {EROFS, 19, L"Read-only file system."},
    {EEXIST, 80, L"File exists."},
    {EINVAL, 87, nullptr},
    {ENOSPC, 112, L"No space left on device."},
    {EDQUOT, 112, nullptr},
    {ENOTEMPTY, 145, L"Directory not empty."},
    {EBUSY, 170, L"Device or resource busy."},
    {ENAMETOOLONG, 206, L"File name too long."},
    {EPIPE, 232, L"Broken pipe."},
    {EIO, 1167, nullptr},
    {ENXIO, 1167, nullptr},
    {ENODEV, 1167, nullptr},
    {ECANCELED, 1223, nullptr},
    {ECONNREFUSED, 1225, L"Connection refused."},
    {ENETUNREACH, 1231, L"Network is unreachable."},
    {EHOSTUNREACH, 1232, L"No route to host."},
    {EHOSTDOWN, 1232, nullptr},
    {ECONNABORTED, 1236, L"Software caused connection abort."},
    {ETIMEDOUT, 1460, nullptr},
    {EADDRINUSE, 10048, L"Address already in use."},
    {EADDRNOTAVAIL, 10049, L"Cannot assign requested address."},
    {ECONNRESET, 10054, L"Connection reset by peer."},
};

}  // namespace

// --- CStdException --------------------------------------------------------------------------

CStdException::CStdException(const char* file, int line, const char* function, ustring category,
                             ustring message)
    : m_file(file ? file : ""),
      m_line(line),
      m_function(function ? function : ""),
      m_category(std::move(category)) {
  SetMessage(std::move(message));
}

void CStdException::SetMessage(ustring message) {
  m_message = std::move(message);
  m_what = m_category.empty() ? m_message.toUtf8() : m_category.toUtf8() + ": " + m_message.toUtf8();
}

std::string CStdException::GetSourceName() const {
  std::string s = m_file;
  const auto slash = s.find_last_of("/\\");
  if (slash != std::string::npos) s.erase(0, slash + 1);
  const auto dot = s.rfind('.');
  if (dot != std::string::npos && dot > 0) s.erase(dot);
  return s;
}

int CStdException::ReportError(void* owner, unsigned style) const noexcept {
  try {
    return ReportError(owner, style, ustring::fromUtf8(GetSourceName()), m_line);
  } catch (...) {
    return IDOK;
  }
}

int CStdException::ReportError(void* owner, unsigned style, std::wstring_view source,
                               int line) const noexcept {
  try {
    // An opening that met a silent receiver says so once, whatever failed after; the boxes are
    // the UI thread's.
    if (IsUiThread()) {
      if (!opening::TakeReport()) return IDOK;
      if (opening::Silent()) {
        if (const opening::SilentReport silent = opening::GetSilentReport()) return silent(owner);
      }
    }
    std::shared_ptr<const ErrorReporter> r;
    {
      std::lock_guard<std::mutex> lock(g_reporterMutex);
      r = Reporter();
    }
    if (r) return (*r)(*this, owner, style, source, line);
    const std::string text = ustring::format(L"%s (%ls, line %d)\n", what(), source, line).toUtf8();
    std::fputs(text.c_str(), stderr);
  } catch (...) {
  }
  return IDOK;
}

int CStdException::ReportError(const CExInfo& info, void* owner, unsigned style) noexcept {
  if (info.IsEmpty()) return IDOK;
  return info.error->ReportError(owner, style, std::wstring_view(), 0);
}

void SetErrorReporter(ErrorReporter reporter) {
  auto p = reporter ? std::make_shared<const ErrorReporter>(std::move(reporter)) : nullptr;
  std::lock_guard<std::mutex> lock(g_reporterMutex);
  Reporter() = std::move(p);
}

// --- kinds ----------------------------------------------------------------------------------

CWinException::CWinException(const char* file, int line, const char* function, ustring category,
                             std::uint32_t code, ustring context)
    : CStdException(file, line, function, std::move(category),
                    context.empty() ? ErrorText(code) : context + L": " + ErrorText(code)),
      m_code(code) {}

ustring CWinException::GetCodeText() const {
  return ustring::format(L"%u", m_code);
}

CCommException::CCommException(const char* file, int line, const char* function, ustring category,
                               ustring command, ustring reply, ustring device)
    : CStdException(file, line, function, std::move(category), {}),
      m_command(std::move(command)),
      m_reply(std::move(reply)),
      m_device(std::move(device)) {
  const ustring device_word = CTranslatorInstance::Ref().Xlate(m_device);
  SetMessage(ustring::format(CTranslatorInstance::Ref().Xlate(L"%ls error.\nCommand: %ls\nReply: %ls"),
                             device_word, RedactSecrets(m_command), RedactSecrets(m_reply)));
}

ComError::ComError(const char* file, int line, const char* function, HRESULT hr, ustring text)
    : CStdException(file, line, function, L"COM",
                    text.empty() ? ustring::format(L"HRESULT 0x%08X", static_cast<unsigned>(hr))
                                 : ustring::format(L"%ls (HRESULT 0x%08X)", text, static_cast<unsigned>(hr))),
      m_hr(hr) {}

ustring ComError::GetCodeText() const {
  return ustring::format(L"0x%08X", static_cast<unsigned>(m_hr));
}

// --- codes ----------------------------------------------------------------------------------

ustring ErrorText(std::uint32_t code) {
  for (const ErrnoCode& row : kErrnoCodes)
    if (row.code == code && row.text) return CTranslatorInstance::Ref().Xlate(row.text);
  for (const CodeText& row : kCodeTexts)
    if (row.code == code) return CTranslatorInstance::Ref().Xlate(row.text);
  return ustring::format(CTranslatorInstance::Ref().Xlate(L"Error %u."), code);
}

std::uint32_t ErrnoToCode(int err) {
  for (const ErrnoCode& row : kErrnoCodes)
    if (row.err == err) return row.code;
  return 1359;
}

bool IsCancel(const std::exception& e) {
  auto* w = dynamic_cast<const CWinException*>(&e);
  return w && w->GetErrorCode() == 1223;
}

std::uint32_t GetLastError() {
  return t_lastError;
}

void SetLastError(std::uint32_t code) {
  t_lastError = code;
}

ExceptionPtr CaptureCurrentException(const char* category) {
  const ustring cat = ustring::fromUtf8(category ? category : "");
  try {
    throw;
  } catch (const CStdException& e) {
    return e.Clone();
  } catch (const std::exception& e) {
    return std::make_shared<CWinException>(PELLARD_HERE, cat, 1359, ustring::fromUtf8(e.what()));
  } catch (...) {
    return std::make_shared<CWinException>(PELLARD_HERE, cat, 1359);
  }
}

}  // namespace pellard
