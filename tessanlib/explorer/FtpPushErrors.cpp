#include "tessanlib/explorer/FtpPushErrors.h"

#include <cwctype>
#include <limits>

#include "pellard/translator.h"

namespace tessanlib::explorer {

namespace {

struct FtpPushErrorsErrorRow {
  std::int32_t code;
  const wchar_t* text;
};

// The receiver's own texts: shown as they stand, not translated.
constexpr FtpPushErrorsErrorRow kFtpPushErrorsErrors[] = {
    {0, L"No error"},
    {1, L"Could not connect to remote host"},
    {2, L"Could not connect to remote host - timed out"},
    {3, L"Transfer failed"},
    {4, L"Transfer failed - timed out"},
    {5, L"Directory change failed"},
    {6, L"Directory change failed - timed out"},
    {7, L"Malformed URL"},
    {8, L"Usage error"},
    {9, L"Error in login configuration file"},
    {10, L"Library initialization failed"},
    {11, L"Session initialization failed"},
    {-2, L"Server does not exist/Path failed"},
    {-3, L"User name/Password failed"},
    {-4, L"Login failed"},
    {-5, L"Out of free space"},
    {-6, L"Cannot write a file"},
    {-7, L"Unable to allocate memory for internal buffers"},
    {-10, L"Error opening a file"},
    {-11, L"Error reading a file"},
};

}  // namespace

pellard::ustring FtpPushErrorText(std::int32_t code) {
  for (const FtpPushErrorsErrorRow& row : kFtpPushErrorsErrors) {
    if (row.code == code) return row.text;
  }
  std::wstring format = L"Unknown Error 0x%X(%d)";
  pellard::CTranslatorInstance::Ref().XlateEx(format);
  return pellard::ustring::format(format, static_cast<std::uint32_t>(code), code);
}

std::int32_t ParseFtpPushError(std::wstring_view reply) {
  std::size_t i = 0;
  while (i < reply.size() && std::iswspace(reply[i])) ++i;
  bool negative = false;
  if (i < reply.size() && (reply[i] == L'-' || reply[i] == L'+')) negative = reply[i++] == L'-';
  if (i >= reply.size() || reply[i] < L'0' || reply[i] > L'9') return 0;
  std::int64_t value = 0;
  for (; i < reply.size() && reply[i] >= L'0' && reply[i] <= L'9'; ++i) {
    value = value * 10 + (reply[i] - L'0');
    // A code beyond 32 bits is no code the receiver gives.
    if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace tessanlib::explorer
