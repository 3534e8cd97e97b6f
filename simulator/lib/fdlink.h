// A link of the simulated receiver over a descriptor (a pty's master side, a TCP connection): one
// thread per link reads the descriptor into the receiver and writes the link's output queue.
//
// Send never blocks: on a socket with nothing queued the bytes are written at once as far as the
// socket takes them, else they join the output queue, which has a limit. Over the limit the link
// either drops (a TCP client that stopped reading must not hold the others up) or loses the bytes
// (a serial line nobody reads), as the subclass says. A block transfer or the boot stage gets the
// descriptor as a port of the system's own kind (Raw): the queue is written out first, the
// link's thread runs the transfer, and other output is held back until it is over.
//
// Thread safety: as ISimLink; Start and Stop from the owner's thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "corvel/IPort.h"
#include "pellard/event.h"
#include "simulator/lib/link.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

class CSimReceiver;
class CAdoptedFdPort;

class CSimFdLink : public ISimLink {
 public:
  static constexpr std::size_t kDefaultOutputLimit = 1u << 20;

  ~CSimFdLink() override;
  CSimFdLink(const CSimFdLink&) = delete;
  CSimFdLink& operator=(const CSimFdLink&) = delete;

  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override;
  void Drop() override;
  RawAccess Raw() override;

  // The link's thread has ended (the peer went, or the link dropped).
  bool Ended() const { return m_ended; }
  // The link no longer holds its receiver port.
  bool Released() const { return !m_attached; }
  // Output waiting in the queue.
  std::size_t Queued() const;
  // Bytes read off the line and put on it so far, by the link and by a transfer on its line: a
  // test's clock compares them with what the other end wrote and took to tell bytes still inside
  // the pty from a quiet line.
  std::size_t ReadCount() const { return m_readCount; }
  std::size_t WrittenCount() const { return m_writtenCount; }

 protected:
  enum class Overflow { Drop, Lose };
  CSimFdLink(CSimReceiver& receiver, std::wstring port, Overflow overflow,
             std::size_t outputLimit = kDefaultOutputLimit);

  // Attaches to the receiver and starts the thread over fd (owned by the subclass, open until
  // Stop has returned).
  void Start(int fd);
  // Ends the thread and detaches; every subclass destructor calls it first.
  void Stop();

  // On the link's thread after a Drop, before it ends: cut the line.
  virtual void CutLine() = 0;
  // On the link's thread when the descriptor reports a hang-up with nothing to read: true ends
  // the link (the peer is gone), false waits for the line to come back.
  virtual bool EndsOnHangUp() const = 0;
  // Called just before the link gives up its receiver port.
  virtual void OnRelease() {}
  // Called once the thread has ended, on that thread.
  virtual void OnEnded() {}

 private:
  void Run();
  void Wake();
  // Writes as much of the bytes as the descriptor takes now; failed when it refused them for
  // another reason than being full. Under m_mutex.
  std::size_t Put(std::string_view bytes, bool& failed);
  bool WriteSome();
  // Writes the queue out within guardMs; false when it could not (the line failed, the link
  // stops, or it was dropped unless evenIfDropped).
  bool Flush(unsigned guardMs, bool evenIfDropped = false);
  // Ends a transfer's hold on the line; returns what its port read and the transfer did not take.
  std::string EndRaw();
  void Release();

  CSimReceiver& m_receiver;
  const std::wstring m_port;
  const Overflow m_overflow;
  const std::size_t m_limit;
  int m_fd = -1;
  bool m_socket = false;
  CWakeFd m_wake;
  mutable std::mutex m_mutex;  // the queue, the raw port
  std::string m_queue;
  bool m_raw = false;
  bool m_held = false;  // a transfer is about to take the line: output waits in the queue
  std::shared_ptr<CAdoptedFdPort> m_rawPort;
  pellard::CEvent m_rawStop;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_dropped{false};
  std::atomic<bool> m_ended{false};
  std::atomic<bool> m_attached{false};
  std::atomic<std::size_t> m_readCount{0};
  std::atomic<std::size_t> m_writtenCount{0};
  std::thread m_thread;
  // The thread that runs the link, as it says itself: Raw may come before m_thread is assigned.
  std::atomic<std::thread::id> m_runner{};
};

}  // namespace ferrox::sim
