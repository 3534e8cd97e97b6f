#include "simulator/lib/ntrip/casterlistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "simulator/lib/acceptloop.h"
#include "simulator/lib/tcplisten.h"

namespace ferrox::sim {

CCasterListener::CCasterListener(std::uint16_t port, Serve serve, std::string refusal)
    : m_port(port), m_serve(std::move(serve)), m_refusal(std::move(refusal)), m_clock(pellard::GetClock()) {
  std::uint16_t bound = 0;
  m_listen = ListenTcp(in_addr{htonl(INADDR_LOOPBACK)}, port, bound);
  if (m_listen < 0) throw std::runtime_error("the caster cannot listen on port " + std::to_string(port));
  m_accept = std::thread([this] { Accept(); });
  m_watch = std::thread([this] { Watch(); });
}

CCasterListener::~CCasterListener() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  m_wake.Signal();
  m_accept.join();
  m_watch.join();
  ::close(m_listen);
  // Taken out first: a connection that ends meanwhile takes the lock to say so.
  std::list<std::unique_ptr<RUNNING>> running;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    running.swap(m_running);
  }
  for (const auto& r : running) End(*r);
}

std::size_t CCasterListener::Connections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_running.size();
}

void CCasterListener::End(RUNNING& running) {
  CONNECTION& c = running.connection;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    c.stop = true;
  }
  c.stopped.notify_all();
  c.wake.Signal();
  // A send blocked on a client that stops reading ends too.
  ::shutdown(c.fd, SHUT_RDWR);
  running.thread.join();
  ::close(c.fd);
}

void CCasterListener::Reap() {
  std::list<std::unique_ptr<RUNNING>> ended;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_running.begin(); it != m_running.end();) {
      if ((*it)->ended) {
        ended.push_back(std::move(*it));
        it = m_running.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& r : ended) End(*r);
}

void CCasterListener::Accept() {
  RunAcceptLoop(m_listen, m_wake, m_stop, [this] { Reap(); }, [this](int fd) { Take(fd); });
}

void CCasterListener::Take(int fd) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (m_running.size() >= kMaxConnections) {
    lock.unlock();
    // A clear refusal, never waited for: a client that does not read it loses it.
    [[maybe_unused]] const ssize_t sent = ::send(fd, m_refusal.data(), m_refusal.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::close(fd);
    return;
  }
  try {
    auto running = std::make_unique<RUNNING>();
    running->connection.fd = fd;
    running->connection.deadlineMs = m_clock->DeadlineAfter(kRequestMs);
    RUNNING* r = running.get();
    m_running.push_back(std::move(running));
    // Taken out again when no thread can be made (the descriptor then goes below).
    struct Undo {
      std::list<std::unique_ptr<RUNNING>>& running;
      bool done = false;
      ~Undo() {
        if (!done) running.pop_back();
      }
    } undo{m_running};
    r->thread = std::thread([this, r] {
      m_serve(r->connection);
      // The client sees the end at once; the descriptor goes when the listener clears it.
      ::shutdown(r->connection.fd, SHUT_RDWR);
      {
        std::lock_guard<std::mutex> ended(m_mutex);
        r->ended = true;
      }
      m_wake.Signal();
    });
    undo.done = true;
    m_added = true;
  } catch (const std::exception&) {
    // No descriptor for the connection's wake or no thread left: the client goes, and the
    // listener pauses as when it cannot accept.
    lock.unlock();
    ::close(fd);
    PauseAccepting(m_wake);
    return;
  }
  lock.unlock();
  m_changed.notify_all();
}

void CCasterListener::Watch() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_stop) {
    const std::uint64_t now = m_clock->NowMs();
    std::uint64_t next = pellard::kNeverMs;
    for (const auto& r : m_running) {
      CONNECTION& c = r->connection;
      const std::uint64_t deadline = c.deadlineMs;
      if (r->ended || deadline == pellard::kNeverMs) continue;
      if (deadline > now) {
        next = std::min(next, deadline);
        continue;
      }
      // No request in time: the serve function's wait ends, and it knows why.
      c.deadlineMs = pellard::kNeverMs;
      c.late = true;
      {
        std::lock_guard<std::mutex> stop(c.mutex);
        c.stop = true;
      }
      c.stopped.notify_all();
      c.wake.Signal();
    }
    m_added = false;
    m_clock->WaitUntil(lock, m_changed, next, [this] { return m_stop || m_added; });
  }
}

}  // namespace ferrox::sim
