// The simulated receiver program (ferrox-simrcv), or the simulated modem program
// (ferrox-simmodem), started as a separate process with the given arguments: its first lines give
// the pty path and the TCP port; it is ended with SIGTERM when the object goes. Everything it prints after that is drained so that it never blocks on its output.
//
// A client over the system's own ports (the pty path as a serial port, the TCP port) reads the
// WYN frames it sends with the SDK's frame detector, every wait under a real-time guard.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "tavrin/wyn/dispatcher.h"

namespace ferrox::test {

class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& args = {}, const char* program = FERROX_SIMRCV);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  const std::string& PtyPath() const { return m_ptyPath; }
  std::uint16_t TcpPort() const { return m_tcpPort; }
  // The lines printed before the prompt line, and the exit status once ended (Stop: SIGTERM; a
  // program still running after a generous guard is killed, and the status is -1).
  const std::vector<std::string>& FirstLines() const { return m_first; }
  pid_t Pid() const { return m_pid; }
  int Stop();
  // Waits (under a guard) until the program has printed the text after its first lines.
  bool WaitForOutput(const std::string& text);
  // Everything printed after the first lines so far.
  std::string Output();

 private:
  pid_t m_pid = -1;
  int m_out = -1;
  std::string m_ptyPath;
  std::uint16_t m_tcpPort = 0;
  std::vector<std::string> m_first;
  std::thread m_drain;
  std::mutex m_outputMutex;
  std::condition_variable m_printed;
  std::string m_output;
  int m_status = -1;
};

// Runs the program with the arguments to its end (bad options end it at once); its exit code and
// what it wrote to its error output.
struct SimExit {
  int code = -1;
  std::string errors;
};
SimExit RunSimToEnd(const std::vector<std::string>& args, const char* program = FERROX_SIMRCV);

struct WynFrame {
  std::uint16_t id = 0;
  std::vector<std::uint8_t> payload;
  std::string Id() const { return {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)}; }
  // The receiver time of day (ms) a frame that starts with it carries (the epoch markers); ~0 when
  // the frame is too short.
  std::uint32_t TimeOfDay() const {
    return payload.size() < 4 ? ~0u
                              : static_cast<std::uint32_t>(payload[0] | (payload[1] << 8) | (payload[2] << 16) |
                                                           (payload[3] << 24));
  }
};

// A raw client of the simulated receiver: writes command lines and cuts the frames that arrive.
class WynClient {
 public:
  static constexpr unsigned kGuardMs = 20000;

  explicit WynClient(std::shared_ptr<corvel::IPort> port);
  ~WynClient();
  static std::unique_ptr<WynClient> Tcp(std::uint16_t port);
  static std::unique_ptr<WynClient> Serial(const std::string& path);

  void Write(const std::string& bytes);
  // The next frame; false when none arrives within the guard or the link fails.
  bool Next(WynFrame& frame);
  // Frames up to and including the reply (RE or ER) with the tag; false on guard or failure.
  bool Reply(const std::string& tag, WynFrame& reply);
  bool Failed() const;

 private:
  std::shared_ptr<corvel::IPort> m_port;
  corvel::INoticeOverlappedPtr m_data;
  corvel::INoticeOverlappedPtr m_failed;
  corvel::CZQVMessageDispatcher m_frames;
};

}  // namespace ferrox::test
