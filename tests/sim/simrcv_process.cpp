/*
 * Runs the simulator programs as child processes and talks to them as a peer would. SimProcess
 * reads the opening lines itself to learn the pty and the TCP port, then hands the same pipe to a
 * thread that gathers the later output for WaitForOutput and Output under one mutex. RunSimToEnd
 * serves programs that end on their own and keeps their error text and exit code. WynClient works
 * on a port instead of a pipe, cutting the bytes it reads into frames and picking out the reply to
 * a tagged command.
 */
#include "simrcv_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "corvel/IPortAddr.h"
#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "pellard/wait.h"

extern char** environ;

namespace ferrox::test {

namespace {

constexpr int kStartGuardMs = 20000;
// A program that has not ended this long after SIGTERM hangs: it is killed and the stop fails.
constexpr int kStopGuardMs = 60000;

// Starts the program with its stdout and stderr on pipes. The caller owns the two read ends and
// has to wait for the returned pid.
pid_t Spawn(const char* program, const std::vector<std::string>& args, int& out, int& err) {
  int outPipe[2];
  int errPipe[2];
  // With O_CLOEXEC no other child inherits these ends; a stray copy of a write end would keep the
  // reader from seeing the end of the output. The copies made as 1 and 2 stay open in the child.
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of "all", which must not change until the spawn is done.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  if (rc != 0) throw std::runtime_error(std::string("cannot start ") + program);
  out = outPipe[0];
  err = errPipe[0];
  return pid;
}

// One line from the descriptor; false at its end or after the guard.
bool ReadLine(int fd, std::string& line, int guardMs) {
  line.clear();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the deadline check above ends the
    // loop.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    // Reading byte by byte takes nothing past the line's end, so the rest stays in the pipe for
    // the next reader.
    if (::read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
    line += c;
  }
}

std::string ReadAll(int fd) {
  std::string all;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
  return all;
}

}  // namespace

SimProcess::SimProcess(const std::vector<std::string>& args, const char* program) {
  int err = -1;
  m_pid = Spawn(program, args, m_out, err);
  ::close(err);
  std::string line;
  // "simulated receiver on pty P ...", "simulated modem MODEL on tcp A:N": the first of each kind.
  const auto after = [](const std::string& text, const std::string& mark) {
    const std::size_t at = text.rfind("simulated ", 0) == 0 ? text.find(mark) : std::string::npos;
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + mark.size();
    // The word after the mark, up to the next space. With no space left the count is huge and
    // substr stops at the end of the text.
    return text.substr(from, text.find(' ', from) - from);
  };
  while (ReadLine(m_out, line, kStartGuardMs)) {
    // Either line closes the opening block and is itself not kept.
    if (line.rfind("try:", 0) == 0 || line.rfind("(Ctrl+C ends)", 0) == 0) break;
    m_first.push_back(line);
    // A modem on a receiver port has no address of its own; its line is kept but not searched.
    if (line.find(" on receiver port ") != std::string::npos) continue;
    const std::string pty = after(line, " on pty ");
    const std::string tcp = after(line, " on tcp ");
    if (!pty.empty() && m_ptyPath.empty()) {
      m_ptyPath = pty;
    } else if (!tcp.empty() && m_tcpPort == 0) {
      m_tcpPort = static_cast<std::uint16_t>(std::stoi(tcp.substr(tcp.rfind(':') + 1)));
    }
  }
  // Reading on until the program ends also keeps the pipe from filling up, which would block the
  // program in a write. Lines already in m_first do not appear in m_output.
  m_drain = std::thread([this, fd = m_out] {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
      std::lock_guard<std::mutex> lock(m_outputMutex);
      m_output.append(buffer, static_cast<std::size_t>(n));
      m_printed.notify_all();
    }
  });
}

SimProcess::~SimProcess() {
  Stop();
}

// Gives the raw wait status, not the exit code, or -1 after a kill. A second call finds nothing
// left to do and returns the same status.
int SimProcess::Stop() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopGuardMs);
    // A result of 0 means the child is still running.
    while (::waitpid(m_pid, &m_status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_status = -1;
        break;
      }
      ::poll(nullptr, 0, 10);
    }
    m_pid = -1;
  }
  // The thread ends when the pipe does, after the child is gone, so the join comes after the wait
  // and the descriptor is closed only once nobody reads it.
  if (m_drain.joinable()) m_drain.join();
  if (m_out >= 0) ::close(m_out);
  m_out = -1;
  return m_status;
}

// Searches all output gathered since the opening lines, so text that was printed before the call
// is found at once.
bool SimProcess::WaitForOutput(const std::string& text) {
  std::unique_lock<std::mutex> lock(m_outputMutex);
  return m_printed.wait_for(lock, std::chrono::milliseconds(kStartGuardMs),
                            [&] { return m_output.find(text) != std::string::npos; });
}

std::string SimProcess::Output() {
  std::lock_guard<std::mutex> lock(m_outputMutex);
  return m_output;
}

SimExit RunSimToEnd(const std::vector<std::string>& args, const char* program) {
  int out = -1;
  int err = -1;
  const pid_t pid = Spawn(program, args, out, err);
  SimExit result;
  result.errors = ReadAll(err);
  ReadAll(out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out);
  ::close(err);
  // A program ended by a signal has no exit code and is reported as -1.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

WynClient::WynClient(std::shared_ptr<corvel::IPort> port)
    : m_port(std::move(port)),
      m_data(corvel::INoticeOverlapped::CreateInstance()),
      m_failed(corvel::INoticeOverlapped::CreateInstance(corvel::INoticeOverlapped::Options{true, false})),
      // A frame still arriving waits for its rest (a ttl of 0 would give it up at once).
      m_frames(0, 10u * kGuardMs) {
  m_port->Subscribe(m_data, corvel::IPort::EVENT_DATA);
  m_port->Subscribe(m_failed, corvel::IPort::EVENT_FAILED);
  // A port that is already open is used as it is, but the destructor closes it all the same.
  if (!m_port->IsOpen()) m_port->Open();
}

WynClient::~WynClient() {
  m_port->Unsubscribe(m_data, 0);
  m_port->Unsubscribe(m_failed, 0);
  m_port->Close();
}

std::unique_ptr<WynClient> WynClient::Tcp(std::uint16_t port) {
  return std::make_unique<WynClient>(
      corvel::IPort::CreateInstance(corvel::IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(port))));
}

std::unique_ptr<WynClient> WynClient::Serial(const std::string& path) {
  return std::make_unique<WynClient>(
      corvel::IPort::CreateInstance(corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(path))));
}

void WynClient::Write(const std::string& bytes) {
  std::string_view rest = bytes;
  // The port may take only part of the bytes, so the remainder is offered again.
  while (!rest.empty()) {
    const unsigned taken = m_port->Write(rest.data(), static_cast<unsigned>(rest.size()));
    rest.remove_prefix(taken);
  }
}

bool WynClient::Failed() const {
  // A wait of 0 ms only looks at the notice.
  return pellard::WaitAny({m_failed.get()}, 0) == pellard::WAIT_OBJECT_0;
}

bool WynClient::Next(WynFrame& frame) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  for (;;) {
    // One read can bring several frames, so those already fed are handed out before the port is
    // asked again.
    if (m_frames.ExtractMessage(frame.id, frame.payload)) return true;
    try {
      // A read without a buffer tells how many bytes are waiting.
      const unsigned waiting = m_port->Read(nullptr, 0);
      if (waiting > 0) {
        std::vector<std::uint8_t> bytes(waiting);
        bytes.resize(m_port->Read(bytes.data(), waiting));
        m_frames.Feed(bytes, false);
        continue;
      }
    } catch (const pellard::CStdException&) {
      return false;  // the link failed and everything that came before it is read
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Waiting at most 100 ms at a time means the port is looked at again even without a notice.
    pellard::WaitAny({m_data.get(), m_failed.get()}, static_cast<std::uint32_t>(std::min<long long>(left.count(), 100)));
  }
}

bool WynClient::Reply(const std::string& tag, WynFrame& reply) {
  // The closing percent sign matters: tag "1" gives "%1%", which does not match a reply that
  // starts with "%12%".
  const std::string prefix = "%" + tag + "%";
  // Frames of other kinds or tags are dropped on the way, and the guard time starts anew for each
  // frame.
  while (Next(reply)) {
    const std::string id = reply.Id();
    if ((id == "RE" || id == "ER") &&
        std::string(reply.payload.begin(), reply.payload.end()).rfind(prefix, 0) == 0)
      return true;
  }
  return false;
}

}  // namespace ferrox::test
