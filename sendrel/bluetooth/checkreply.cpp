/*
 * Sorts one reply line into done, data or error, and either returns the error or throws it with
 * the command and the module's reason.
 */
#include "sendrel/bluetooth/checkreply.h"

#include "pellard/exception.h"

namespace corvel::CC2541 {

int CheckReply(std::wstring_view line, std::wstring_view command, bool throwOnError) {
  if (line == L"OK") return REPLY_DONE;
  constexpr std::wstring_view error = L"ERROR=";
  // A line shorter than the prefix compares unequal and counts as data.
  if (line.substr(0, error.size()) != error) return REPLY_DATA;
  if (!throwOnError) return REPLY_ERROR;
  throw pellard::CCommException(PELLARD_HERE, L"CC2541", pellard::ustring(command),
                                pellard::ustring(line.substr(error.size())), L"Modem");
}

}  // namespace corvel::CC2541
