#include "simulator/lib/ntrip/casterlistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "simulator/lib/tcplisten.h"

namespace ferrox::sim {

CCasterListener::CCasterListener(std::uint16_t port, Serve serve) : m_port(port), m_serve(std::move(serve)) {
  std::uint16_t bound = 0;
  m_listen = ListenTcp(in_addr{htonl(INADDR_LOOPBACK)}, port, bound);
  if (m_listen < 0) throw std::runtime_error("the caster cannot listen on port " + std::to_string(port));
  m_accept = std::thread([this] { Accept(); });
}

CCasterListener::~CCasterListener() {
  m_stop = true;
  m_wake.Signal();
  m_accept.join();
  ::close(m_listen);
  // Taken out first: a connection that ends meanwhile takes the lock to say so.
  std::list<std::unique_ptr<RUNNING>> running;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    running.swap(m_running);
  }
  for (const auto& r : running) End(*r);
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

void CCasterListener::Accept() {
  while (!m_stop) {
    const int events = m_wake.Wait(m_listen, POLLIN);
    if (events < 0) return;
    if (!(events & POLLIN)) continue;
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_running.begin(); it != m_running.end();) {
      if ((*it)->ended) {
        End(**it);
        it = m_running.erase(it);
      } else {
        ++it;
      }
    }
    auto running = std::make_unique<RUNNING>();
    running->connection.fd = fd;
    RUNNING* r = running.get();
    m_running.push_back(std::move(running));
    r->thread = std::thread([this, r] {
      m_serve(r->connection);
      // The client sees the end at once; the descriptor goes when the connection is cleared.
      ::shutdown(r->connection.fd, SHUT_RDWR);
      std::lock_guard<std::mutex> ended(m_mutex);
      r->ended = true;
    });
  }
}

}  // namespace ferrox::sim
