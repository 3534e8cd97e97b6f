#include "rcvlib/mate/mate.h"

namespace corvel {

namespace {
// The ping before a maintenance command only resynchronises the line.
constexpr std::uint32_t kResyncPingMs = 1000;
}  // namespace

bool CZqvReceiverMate::SendMaintenance(std::wstring_view command, bool ping) {
  if (ping) Ping(kResyncPingMs, true, 1);
  try {
    // Never sent twice: a receiver that resets or powers off may not answer the first one.
    Execute(command, ISession::CACHE_NEVER, 0, ISession::FLAG_NO_RESEND);
    return true;
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() == 1460) return false;
    throw;
  }
}

bool CZqvReceiverMate::ResetReceiver() {
  GetTerminalPort();
  return SendMaintenance(L"set,reset,yes", false);
}

void CZqvReceiverMate::ResetRtk() {
  Execute(L"set,pos/pd/reset,on", ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::ResetHeading() {
  Execute(L"set,pos/hd/reset,on", ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

}  // namespace corvel
