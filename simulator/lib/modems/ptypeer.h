// CSimPtyPeer: a simulated device at the master end of a pseudo-terminal whose slave the program
// under test opens as a serial port, or at the far end of a port (the peer end of an in-memory
// serial pair, as behind a simulated receiver's serial port). It hands every byte it receives, in order, to the device's
// protocol on a thread of its own, wakes the protocol at the moments it asks for, and knows the
// speed the host set on the line (a device that only listens at one rate can tell). With a rate
// of its own (SetRate) it does not understand input that comes at another host speed and its
// output reaches the host garbled; on a port the port's rate changes instead. Its faults
// (ISimWire::SetFaults) apply to what it sends; the command an answer answers is what came since
// the device last sent.
//
// The counts of bytes read and written let a test's clock tell when nothing is on its way; the
// log keeps every byte received.
//
// A derived device calls Begin at the end of its constructor and End first in its destructor, so
// that its thread never sees a half-built or half-destroyed object.
//
// Thread safety: every public member may be called from any thread; the protocol members run on
// the peer's thread with the peer's lock held.
#pragma once

#include <termios.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/event.h"
#include "simulator/lib/modems/simwire.h"

namespace corvel {
class CPty;
}

namespace ferrox::sim {

class CWakeFd;

// The usual line rates and the terminal speeds that stand for them.
struct LineSpeed {
  speed_t speed;
  unsigned rate;
};
std::span<const LineSpeed> LineSpeeds();
// The speed the host set on the pty's line, as the master sees it; 0 when it is none of the usual rates.
unsigned HostRateOf(const corvel::CPty& pty);
// Reads the master until stop is set (wake ends a wait at once), handing each read's bytes to got.
void ReadMasterUntil(const corvel::CPty& pty, CWakeFd& wake, const pellard::CEvent& stop,
                     const std::function<void(const char*, std::size_t)>& got);

class CSimPtyPeer : public CSimWireCommon {
 public:
  // On a new pseudo-terminal; errorAnswer: what an error fault without a text sends (empty:
  // "ERROR" and a line end).
  explicit CSimPtyPeer(std::string errorAnswer = {});
  // On the port, which must be open.
  explicit CSimPtyPeer(std::shared_ptr<corvel::IPort> port, std::string errorAnswer = {});
  ~CSimPtyPeer() override;
  CSimPtyPeer(const CSimPtyPeer&) = delete;
  CSimPtyPeer& operator=(const CSimPtyPeer&) = delete;

  std::string SlavePath() const override;
  unsigned HostRate() const override;
  std::size_t ReadCount() const override { return m_read; }
  std::size_t WrittenCount() const override { return m_written; }
  std::string Received() const override;
  // The slave side goes away as if the device were unplugged: the host's port fails (a pty only).
  void Hangup();

 protected:
  void Begin();
  void End();

  // The bytes that came since the last call, on the peer thread.
  virtual void OnBytes(std::string_view bytes) = 0;
  // The next moment the device acts on its own (pellard::kNeverMs: none), and that action.
  virtual std::uint64_t NextDeadline() const;
  virtual void OnDeadline(std::uint64_t nowMs);
  // A reboot fault: the device starts again (what it had half received is already gone).
  virtual void OnRestart();
  // What the second device behind this one sent (SetSecond in the constructor, HandOff for the
  // bytes it is to get); by default it goes on to the host as it came.
  virtual void OnSecondBytes(std::string_view bytes);
  // The device's deadline changed from outside the peer's thread: it looks again.
  void Wake() override;

  // Writes to the host; with a piece size, in pieces gapMs apart on the clock, so that the host
  // reads them separately.
  void Send(std::string_view bytes, std::size_t piece = 0, std::uint32_t gapMs = 0);
  // As Send, without the faults (what the device passes on rather than answers).
  void Pass(std::string_view bytes, std::size_t piece = 0, std::uint32_t gapMs = 0);

  mutable std::mutex m_mutex;

 private:
  void Run();
  void ReadPty();
  // A port: what waits on it.
  std::string TakePort();

  std::shared_ptr<corvel::IPort> m_port;
  std::shared_ptr<corvel::INoticeOverlapped> m_portData;
  std::unique_ptr<corvel::CPty> m_pty;
  std::unique_ptr<CWakeFd> m_wake;
  pellard::CEvent m_data;
  pellard::CEvent m_stop{nullptr, true, false};
  std::string m_inbox;  // read by the reader thread, not yet handled
  std::string m_log;
  std::atomic<std::size_t> m_read{0};
  std::atomic<std::size_t> m_written{0};
  std::thread m_reader;
  std::thread m_thread;
};

}  // namespace ferrox::sim
