#include "pellard/exception.h"

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "pellard/redact.h"

namespace pellard {

namespace {
std::mutex g_reporterMutex;
ErrorReporter& Reporter() {
  static ErrorReporter r;
  return r;
}
}  // namespace

CStdException::CStdException(const char* file, int line, const char* function, ustring category, ustring message)
    : m_file(file ? file : ""), m_line(line), m_function(function ? function : ""),
      m_category(std::move(category)) {
  SetMessage(std::move(message));
}

void CStdException::SetMessage(ustring message) {
  m_message = std::move(message);
  m_what = m_category.empty() ? m_message.toUtf8() : m_category.toUtf8() + ": " + m_message.toUtf8();
}

std::string CStdException::GetSourceName() const {
  std::string s = m_file;
  auto slash = s.find_last_of("/\\");
  if (slash != std::string::npos) s.erase(0, slash + 1);
  auto dot = s.rfind('.');
  if (dot != std::string::npos && dot > 0) s.erase(dot);
  return s;
}

int CStdException::ReportError(void* owner, unsigned style) const noexcept {
  constexpr int IDOK = 1;
  try {
    ErrorReporter r;
    {
      std::lock_guard<std::mutex> lock(g_reporterMutex);
      r = Reporter();
    }
    if (r) return r(*this, owner, style);
    std::fprintf(stderr, "%s (%s, line %d)\n", what(), GetSourceName().c_str(), m_line);
  } catch (...) {
  }
  return IDOK;
}

void SetErrorReporter(ErrorReporter reporter) {
  std::lock_guard<std::mutex> lock(g_reporterMutex);
  Reporter() = std::move(reporter);
}

CWinException::CWinException(const char* file, int line, const char* function, ustring category,
                             std::uint32_t code, ustring context)
    : CStdException(file, line, function, std::move(category),
                    context.empty() ? ErrorText(code) : context + L": " + ErrorText(code)),
      m_code(code) {}

CCommException::CCommException(const char* file, int line, const char* function, ustring category,
                               ustring command, ustring reply, ustring device)
    : CStdException(file, line, function, std::move(category), {}), m_command(std::move(command)),
      m_reply(std::move(reply)), m_device(std::move(device)) {
  SetMessage(ustring::format(L"%ls error.\nCommand: %ls\nReply: %ls", m_device, RedactSecrets(m_command),
                             m_reply));
}

ComError::ComError(const char* file, int line, const char* function, HRESULT hr, ustring text)
    : CStdException(file, line, function, L"COM",
                    text.empty() ? ustring::format(L"HRESULT 0x%08X", static_cast<unsigned>(hr))
                                 : ustring::format(L"%ls (HRESULT 0x%08X)", text, static_cast<unsigned>(hr))),
      m_hr(hr) {}

ustring ErrorText(std::uint32_t code) {
  switch (code) {
    case 0: return L"The operation completed successfully.";
    case 1: return L"Incorrect function.";
    case 2: return L"The system cannot find the file specified.";
    case 3: return L"The system cannot find the path specified.";
    case 5: return L"Access is denied.";
    case 13: return L"The data is invalid.";
    case 20: return L"The port object could not be created.";
    case 21: return L"The port is not open.";
    case 23: return L"Data error (the receiver aborted the transfer).";
    case 49: return L"The port has no address.";
    case 50: return L"No Bluetooth LE module port.";
    case 55: return L"The module does not answer.";
    case 57: return L"The port settings have no baud rate.";
    case 87: return L"The parameter is incorrect.";
    case 112: return L"There is not enough space on the disk.";
    case 131: return L"An attempt was made to move the file pointer before the beginning of the file.";
    case 170: return L"The requested resource is in use.";
    case 232: return L"The pipe is being closed.";
    case 240: return L"The session was cancelled.";
    case 995: return L"The I/O operation has been aborted.";
    case 997: return L"Overlapped I/O operation is in progress.";
    case 1167: return L"The device is not connected.";
    case 1223: return L"The operation was cancelled by the user.";
    case 1225: return L"The remote computer refused the network connection.";
    case 1226: return L"The receiver connection was closed.";
    case 1359: return L"An internal error occurred.";
    case 1401: return L"Invalid menu handle.";
    case 1460: return L"This operation returned because the timeout period expired.";
    case 1630: return L"Data of this type is not supported.";
    case 10054: return L"An existing connection was forcibly closed by the remote host.";
    default: return ustring::format(L"Error %u.", code);
  }
}

std::uint32_t ErrnoToCode(int err) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case EINVAL: return 87;
    case ENOSPC:
    case EDQUOT: return 112;
    case EBUSY: return 170;
    case EPIPE: return 232;
    case EIO:
    case ENXIO:
    case ENODEV: return 1167;
    case ECANCELED: return 1223;
    case ECONNREFUSED: return 1225;
    case ETIMEDOUT: return 1460;
    case ECONNRESET: return 10054;
    case EEXIST: return 80;
    case EMFILE:
    case ENFILE: return 4;
    default: return 1359;
  }
}

bool IsCancel(const std::exception& e) {
  auto* w = dynamic_cast<const CWinException*>(&e);
  return w && w->GetErrorCode() == 1223;
}

ExceptionPtr CaptureCurrentException(const char* category) {
  try {
    throw;
  } catch (const CStdException& e) {
    return e.Clone();
  } catch (const std::exception& e) {
    return std::make_shared<CWinException>(PELLARD_HERE, ustring::fromUtf8(category), 1359,
                                           ustring::fromUtf8(e.what()));
  } catch (...) {
    return std::make_shared<CWinException>(PELLARD_HERE, ustring::fromUtf8(category), 1359);
  }
}

}  // namespace pellard
