#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"

#include "corvel/ISession.h"
#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/mate/mate.h"

CZqvReceiverAccessor::CZqvReceiverAccessor(std::shared_ptr<corvel::IReceiver> receiver)
    : m_receiver(std::move(receiver)), m_cancel(&m_ownEvent) {}

CZqvReceiverAccessor::CZqvReceiverAccessor(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent& cancel)
    : m_receiver(std::move(receiver)), m_cancel(&cancel) {}

CZqvReceiverAccessor::CZqvReceiverAccessor(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent& cancel,
                                           pellard::CEvent& between)
    : m_receiver(std::move(receiver)), m_cancel(&cancel), m_between(&between) {}

bool CZqvReceiverAccessor::Execute(const std::string& command, std::string& reply) {
  reply.clear();
  // The mate sends before it waits, so a cancelled run would still reach the receiver.
  if ((IsCancelled() && !m_finishing) || m_unanswered) return false;
  try {
    corvel::CZqvReceiverMate mate(m_receiver, m_finishing ? &m_ownEvent : m_cancel, kMateFlags, kTimeoutFactor);
    reply = mate.Execute(pellard::ustring::fromUtf8(command), corvel::ISession::CACHE_NEVER, 0,
                         corvel::ISession::FLAG_CHECKSUM)
                .toUtf8();
    return true;
  } catch (const pellard::CCommException& e) {
    reply = e.GetReply().toUtf8();
  } catch (const pellard::CStdException&) {
    // A cancel is no silence of the receiver.
    m_unanswered = m_finishing || !IsCancelled();
  }
  return false;
}

void CZqvReceiverAccessor::ResetCache() {
  m_unanswered = false;
  ReceiverAccessor::ResetCache();
}
