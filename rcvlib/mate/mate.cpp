// The mate's command path: construction, Execute and its wait, the raw writes and the ping.
#include "rcvlib/mate/mate.h"

#include <algorithm>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/opening.h"
#include "pellard/timeouts.h"
#include "pellard/uiwaithook.h"
#include "pellard/wait.h"
#include "rcvlib/zqv/text.h"
// The routing settings are a plain record declared with the session interface's dispatcher; a
// mate's own session takes the defaults.
#include "corvel/AIMRouting.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateCategory = L"ZqvReceiverMate";
// How long a pumping wait runs the message loop before it looks at the cancel event again.
constexpr std::uint32_t kPumpSliceMs = pellard::Timeouts::kCancelBoundMs;

pellard::ustring TrimReply(std::wstring_view text) {
  pellard::ustring reply(text);
  reply.trim();
  if (reply.size() >= 2 && reply.front() == L'"' && reply.back() == L'"')
    reply = reply.substr(1, reply.size() - 2);
  return reply;
}

}  // namespace

CZqvReceiverMate::CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver)
    : CZqvReceiverMate(receiver, nullptr, 0, kDefaultFactor) {}

CZqvReceiverMate::CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver, unsigned flags,
                                   unsigned factor)
    : CZqvReceiverMate(receiver, nullptr, flags, factor) {}

CZqvReceiverMate::CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver, pellard::CEvent& cancel,
                                   unsigned flags, unsigned factor)
    : CZqvReceiverMate(receiver, &cancel, flags, factor) {}

CZqvReceiverMate::CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver, pellard::CEvent* cancel,
                                   unsigned flags, unsigned factor)
    : m_flags(flags), m_factor(factor) {
  if (!receiver) throw pellard::CWinException(PELLARD_HERE, kMateCategory, 87, L"no receiver");
  m_receiverRef = receiver;
  m_receiver = receiver.get();
  m_session = receiver->CreateSession(zqv::AIM_RoutingSettings{});
  if (!m_session)
    throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1359, L"the receiver gave no session");
  m_cancel = cancel ? cancel->GetHandle() : m_ownEvent.GetHandle();
  InitPortSpeed();
}

CZqvReceiverMate::CZqvReceiverMate(const std::shared_ptr<ISession>& session, unsigned flags, unsigned factor)
    : m_flags(flags), m_factor(factor) {
  if (!session) throw pellard::CWinException(PELLARD_HERE, kMateCategory, 87, L"no session");
  m_session = session;
  m_receiver = session->GetReceiver();
  m_cancel = m_ownEvent.GetHandle();
  InitPortSpeed();
}

CZqvReceiverMate::~CZqvReceiverMate() = default;

void CZqvReceiverMate::InitPortSpeed() {
  pellard::CLocker lock(this);
  const std::shared_ptr<IPort> port = m_receiver ? m_receiver->GetPort() : nullptr;
  if (!port) throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1359, L"the receiver has no port");
  m_baud = GetPortBaudRate(port);
}

unsigned CZqvReceiverMate::GetPortSpeed() const {
  pellard::CLocker lock(this);
  return m_baud;
}

std::uint32_t CZqvReceiverMate::GetDefaultTimeout() const {
  pellard::CLocker lock(this);
  return pellard::Timeouts::DefaultReply(GetTransferTime(m_baud, 255, 0), m_factor);
}

IReceiver* CZqvReceiverMate::GetReceiver() const {
  pellard::CLocker lock(this);
  return m_receiver;
}

std::shared_ptr<ISession> CZqvReceiverMate::GetSession() const {
  pellard::CLocker lock(this);
  return m_session;
}

std::shared_ptr<INoticeOverlapped> CZqvReceiverMate::CreateNotice() {
  return INoticeOverlapped::CreateInstance();
}

pellard::ustring CZqvReceiverMate::Execute(std::wstring_view command, int cacheMode, std::uint32_t timeout,
                                           std::uint32_t flags) {
  ISession::COMMAND record;
  record.text = pellard::ustring(command);
  record.cacheMode = cacheMode;
  record.timeout = timeout;
  record.keepTime = kKeepTimeMs;
  record.flags = flags;
  return ExecuteCommand(record);
}

void CZqvReceiverMate::Execute(pellard::ustring& reply, std::wstring_view command, int cacheMode,
                               std::uint32_t timeout, std::uint32_t flags) {
  reply = Execute(command, cacheMode, timeout, flags);
}

pellard::ustring CZqvReceiverMate::ExecuteCommand(const ISession::COMMAND& command) {
  return TrimReply(ExecuteRaw(command));
}

pellard::ustring CZqvReceiverMate::ExecuteRaw(const ISession::COMMAND& command) {
  const std::shared_ptr<ISession> session = GetSession();
  {
    // A command asked for once the cancel event is set is not sent at all: a stopped worker sends
    // nothing more to the receiver, whatever it does with the errors of its waits.
    pellard::CLocker lock(this);
    if (m_cancel.IsSignalled()) throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1223, command.text);
  }
  // An opening that met a silent receiver sends nothing more: each of its commands ends at once
  // as the first one did, so the receiver costs it one time-out.
  if (pellard::opening::Silent()) throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1460, command.text);
  ISession::COMMAND record;
  record.text = command.text;
  record.cacheMode = command.cacheMode;
  record.timeout = command.timeout == 0 ? GetDefaultTimeout() : command.timeout;
  record.keepTime = command.keepTime;
  record.flags = command.flags;
  const std::shared_ptr<INoticeOverlapped> notice = CreateNotice();
  record.notice = notice;

  const std::uint32_t id = session->SendCommand(record);
  const std::uint32_t result = Wait(*session, *notice, record.timeout);
  if (result == pellard::WAIT_OBJECT_0 + 1) {
    session->CancelAll();
    throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1223, record.text);
  }
  if (result == pellard::WAIT_TIMEOUT) {
    // The UI thread's bound on a command without a time-out (see Wait).
    ISession::REPLY dropped;
    session->GetReply(id, dropped, true);
    pellard::opening::MarkSilent();
    throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1460, record.text);
  }
  if (result != pellard::WAIT_OBJECT_0) {
    ISession::REPLY dropped;
    session->GetReply(id, dropped, true);
    throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1359, record.text);
  }

  ISession::REPLY reply;
  session->GetReply(id, reply, true);
  const std::uint32_t status = notice->GetCode();
  if (status == 0) return reply.text;
  if (status == static_cast<std::uint32_t>(ISession::STATUS_PENDING) || status == 1460) {
    pellard::opening::MarkSilent();
    throw pellard::CWinException(PELLARD_HERE, kMateCategory, 1460, record.text);
  }
  if (status == static_cast<std::uint32_t>(pellard::E_FAIL)) {
    throw pellard::CCommException(PELLARD_HERE, kMateCategory, record.text, reply.text, L"Receiver");
  }
  throw pellard::CWinException(PELLARD_HERE, kMateCategory, status, record.text);
}

std::uint32_t CZqvReceiverMate::Wait(ISession& session, INoticeOverlapped& notice, std::uint32_t timeout) {
  pellard::WaitHandle cancel;
  bool pump = false;
  {
    pellard::CLocker lock(this);
    cancel = m_cancel;
    pump = (m_flags & FLAG_PUMP) != 0;
  }
  pellard::Waitable* objects[] = {&notice, &cancel};
  pump = pump && pellard::IsUiThread();
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  // The UI thread must not block without bound: there a command without a time-out that does not
  // pump waits at most the UI bound and then ends with the time-out.
  const bool uiBound = timeout == ISession::kForever && !pump && pellard::IsUiThread();
  std::uint64_t check = uiBound                         ? clock->DeadlineAfter(pellard::Timeouts::kUiJoinMs)
                        : timeout == ISession::kForever ? pellard::kNeverMs
                                                        : clock->DeadlineAfter(timeout);
  for (;;) {
    std::uint32_t result = pellard::WAIT_TIMEOUT;
    if (pump) {
      result = pellard::WaitAny(objects, 0);
      if (result == pellard::WAIT_TIMEOUT) {
        const std::uint64_t now = clock->NowMs();
        if (now < check) {
          const std::uint64_t left = std::min<std::uint64_t>(check - now, kPumpSliceMs);
          pellard::MsgSleep(static_cast<std::uint32_t>(left), nullptr);
          continue;
        }
      }
    } else {
      // On the UI thread the windows repaint meanwhile, under the wait cursor.
      result = pellard::UiWaitUntil(objects, check);
    }
    if (result != pellard::WAIT_TIMEOUT || uiBound) return result;
    // The command's time-out passed without its notice: let the session judge it (it completes
    // the command with 1460 unless a reply piece came in the meantime) and wait on. The session
    // counts from when the command went out, a little after this wait began, so it is asked again
    // soon rather than after another whole time-out: a silent receiver costs one time-out.
    session.CheckTimeouts();
    check = clock->DeadlineAfter(std::min<std::uint64_t>(timeout, pellard::Timeouts::kIoPollMs));
  }
}

void CZqvReceiverMate::SendString(const pellard::ustring& text) {
  GetSession()->SendString(text);
}

void CZqvReceiverMate::SendRaw(std::wstring_view text) {
  pellard::ustring line(text);
  line += L"\r\n";
  GetSession()->SendString(line);
  if (IReceiver* receiver = GetReceiver()) receiver->InvalidateCache(L"*/echo");
}

bool CZqvReceiverMate::Ping(std::uint32_t timeout, bool purge, unsigned attempts) {
  for (unsigned i = 0; i < attempts; ++i) {
    try {
      if (purge) {
        if (IReceiver* receiver = GetReceiver()) receiver->Purge(IReceiver::PURGE_INPUT);
      }
      Execute(L"", ISession::CACHE_NEVER, timeout, ISession::FLAG_CHECKSUM);
      return true;
    } catch (const std::exception&) {
      // A failed attempt (time-out, error reply, cancel, a closed receiver): try the next one.
    }
  }
  return false;
}

pellard::ustring CZqvReceiverMate::ReadReply(const mate::PARAM& row, const mate::ParamArg& arg,
                                             pellard::ustring& commandText) {
  if ((row.access & mate::READ) == 0) {
    throw pellard::CWinException(PELLARD_HERE, kMateCategory, 87, L"the parameter cannot be read");
  }
  ISession::COMMAND command;
  command.text = mate::ReadCommand(row, arg);
  command.cacheMode = row.cacheMode;
  command.timeout = row.timeout;
  command.keepTime = kKeepTimeMs;
  command.flags = row.flags;
  commandText = command.text;
  return ExecuteRaw(command);
}

mate::ParamValue CZqvReceiverMate::GetValue(const mate::PARAM& row, const mate::ParamArg& arg) {
  pellard::ustring command;
  const pellard::ustring reply = ReadReply(row, arg, command);
  return mate::DecodeValue(row, reply, command);
}

pellard::ustring CZqvReceiverMate::GetValueText(const mate::PARAM& row, const mate::ParamArg& arg) {
  pellard::ustring command;
  return zqv::UnquoteValue(ReadReply(row, arg, command));
}

void CZqvReceiverMate::SetValue(const mate::PARAM& row, const mate::ParamArg& arg,
                                const mate::ParamValue& value) {
  if ((row.access & mate::WRITE) == 0) {
    throw pellard::CWinException(PELLARD_HERE, kMateCategory, 87, L"the parameter cannot be written");
  }
  Execute(mate::WriteCommand(row, arg, value), row.cacheMode, row.timeout, row.flags);
}

}  // namespace corvel
