// One connection attempt of a connect dialog, shared by the UI thread, the thread that opens the
// port and, after an abandoned wait, the thread that closes it. The port lives as long as the last
// of them holds the attempt, so no thread ever uses a port another has let go, and an opener that
// ends late writes only into its own attempt, never into the dialog or a newer attempt.
//
// Thread safety: any thread.
#pragma once

#include <pellard/exception.h>

#include <memory>
#include <mutex>

#include "corvel/IPort.h"

class CConnectAttempt {
 public:
  explicit CConnectAttempt(std::shared_ptr<corvel::IPort> port) : m_port(std::move(port)) {}

  const std::shared_ptr<corvel::IPort>& Port() const { return m_port; }

  // The opener's failure; dropped once the attempt was abandoned.
  void StoreError(const pellard::CStdException& error);
  // The stored failure (empty when the open succeeded or none is stored).
  pellard::ExceptionPtr GetError() const;
  // The UI thread stopped waiting: nothing the opener finds later is kept.
  void Abandon();

  // Runs on the opener thread: opens the port and keeps a failure. Argument: a heap-allocated
  // std::shared_ptr<CConnectAttempt>, which the thread takes over. Returns 1.
  static std::uint32_t OpenPortThread(void* attempt);
  // Runs on a thread of its own after an abandoned wait: closes the port (ending the blocked open)
  // and swallows any failure. Returns 0.
  static std::uint32_t ClosePort(const std::shared_ptr<CConnectAttempt>& attempt);

 private:
  const std::shared_ptr<corvel::IPort> m_port;
  mutable std::mutex m_mutex;
  pellard::ExceptionPtr m_error;
  bool m_abandoned = false;
};
