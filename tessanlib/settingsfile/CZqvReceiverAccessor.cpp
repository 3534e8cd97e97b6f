/*
 * Sends each command on a fresh mate and sorts the outcome into a reply, a refusal or silence.
 * Silence leads Execute to ask Answers, and a failed check sets m_unanswered, which blocks further
 * commands until ResetCache.
 */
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
  m_lastUnanswered = false;
  // The mate sends before it waits, so a cancelled run would still reach the receiver.
  if ((IsCancelled() && !m_finishing) || m_unanswered) return false;
  try {
    corvel::CZqvReceiverMate mate(m_receiver, m_finishing ? &m_ownEvent : m_cancel, kMateFlags, kTimeoutFactor);
    reply = mate.Execute(pellard::ustring::fromUtf8(command), corvel::ISession::CACHE_NEVER, 0,
                         corvel::ISession::FLAG_CHECKSUM)
                .toUtf8();
    return true;
  } catch (const pellard::CCommException& e) {
    // A refusal returns false like silence does, but with the receiver's text in reply and both
    // silence flags left false.
    reply = e.GetReply().toUtf8();
  } catch (const pellard::CStdException&) {
    // A cancel is no silence of the receiver.
    m_lastUnanswered = m_finishing || !IsCancelled();
    // The check goes out only after real silence. If it is answered, m_lastUnanswered stays true
    // for this command while m_unanswered stays false, so the next command is still sent.
    m_unanswered = m_lastUnanswered && !Answers();
  }
  return false;
}

bool CZqvReceiverAccessor::Answers() {
  if (!m_receiver->IsOpen()) return false;
  try {
    corvel::CZqvReceiverMate mate(m_receiver, m_finishing ? &m_ownEvent : m_cancel, kMateFlags, kCheckTimeoutFactor);
    mate.Execute(pellard::ustring::fromUtf8(kCheck), corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
    return true;
  } catch (const pellard::CCommException&) {
    return true;  // a refusal is an answer
  } catch (const pellard::CStdException&) {
    // A check cut short by a stop proves nothing about the receiver, so it must not block later
    // commands. While finishing, a stop is no excuse and the silence counts.
    return !m_finishing && IsCancelled();
  }
}

void CZqvReceiverAccessor::ResetCache() {
  // Only the silence is forgotten: a stop event that is still set keeps Execute refusing unless a
  // restore is finishing.
  m_unanswered = false;
  m_lastUnanswered = false;
  ReceiverAccessor::ResetCache();
}
