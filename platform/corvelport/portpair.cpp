#include "corvelport/portpair.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

#include "corvelport/portcore.h"
#include "corvelport/serialconfig.h"
#include "internal/escape.h"
#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace corvel::test {

namespace {
std::atomic<unsigned> g_pairCount{0};

// A byte that crossed a wire whose ends disagree on rate or format.
std::uint8_t Garble(std::uint8_t b) {
  return static_cast<std::uint8_t>(~b);
}
}  // namespace

class CMemoryPort;

struct PortPair::Wire {
  struct Side {
    std::weak_ptr<CMemoryPort> port;
    bool open = false;
    detail::SerialConfig config;
    bool rts = true;
    bool dtr = true;
    bool ring = false;
    bool carrier = false;
    unsigned writeLimit = 0;
    unsigned chunkLimit = 0;
    std::uint32_t failOpen = 0;
    bool blockOpen = false;
    unsigned blocked = 0;
    std::unique_ptr<pellard::CEvent> release = std::make_unique<pellard::CEvent>(nullptr, true, true);
    std::uint32_t failFunctions = 0;
    std::vector<std::uint32_t> calls;
    std::vector<std::uint8_t> sent;
    // Pacing of what this side sends: each accepted write with the time it was made, and when
    // the line is free for the next character (microseconds of the clock). A character starts
    // when the line is free, but not before it was written.
    struct Segment {
      std::size_t bytes;
      double writtenUs;
    };
    std::deque<Segment> segments;
    double lineFreeUs = 0;
    // Counts the times the transmit queue was emptied, so that a delivery that raced with a purge
    // does not consume the segments of later writes.
    std::uint64_t txEpoch = 0;
  };

  // How many characters of side s have crossed the line by nowUs (at most limit), and when the
  // next one will have.
  struct Due {
    std::size_t count = 0;
    double nextUs = 0;  // 0: nothing more is waiting
  };
  static Due DueCharacters(const Side& s, double nowUs, double byteUs, std::size_t limit) {
    Due due;
    double t = s.lineFreeUs;
    for (const Side::Segment& seg : s.segments) {
      const double start = std::max(t, seg.writtenUs);
      const double fit = std::floor((nowUs - start) / byteUs + 1e-9);
      const std::size_t k = std::min(seg.bytes, fit > 0 ? static_cast<std::size_t>(fit) : std::size_t{0});
      const std::size_t take = std::min(k, limit - due.count);
      due.count += take;
      t = start + static_cast<double>(take) * byteUs;
      if (take < seg.bytes) {
        due.nextUs = t + byteUs;
        break;
      }
    }
    return due;
  }
  // Removes n delivered characters from the front of the segments and moves the line time on.
  static void Consume(Side& s, std::size_t n, double byteUs) {
    while (n > 0 && !s.segments.empty()) {
      Side::Segment& seg = s.segments.front();
      const double start = std::max(s.lineFreeUs, seg.writtenUs);
      const std::size_t k = std::min(n, seg.bytes);
      s.lineFreeUs = start + static_cast<double>(k) * byteUs;
      seg.bytes -= k;
      n -= k;
      if (seg.bytes == 0) s.segments.pop_front();
    }
  }

  explicit Wire(Options o) : options(o), clock(pellard::GetClock()) {}

  // What an end sees on its input lines: CTS, DSR, RING, RLSD (under mutex).
  struct Lines {
    bool cts, dsr, ring, rlsd;
    bool operator==(const Lines&) const = default;
  };
  Lines InputLines(int end) const {
    const Side& other = sides[1 - end];
    return Lines{other.open && other.rts, other.open && other.dtr, sides[end].ring, sides[end].carrier};
  }

  // Runs change under the mutex and raises event 8 at every open end whose input lines changed;
  // with defer the events wait for FlushLineEvents (Attach and Detach run under a port lock).
  template <class F>
  void ChangeLines(F&& change, bool defer = false);
  void FlushLineEvents();

  // Something may move now: the wire thread looks again, or a synchronous pair moves it here.
  void Wake() {
    if (options.synchronous) {
      Pump();
      return;
    }
    WakeThread();
  }
  // As Wake, for callers under a port lock: a synchronous pair moves the bytes at OnOpened.
  void WakeLater() {
    if (!options.synchronous) WakeThread();
  }
  void WakeThread() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      wake = true;
    }
    cv.notify_all();
  }

  bool Pass(std::unique_lock<std::mutex>& lock, std::vector<std::uint8_t>& buffer,
            std::uint64_t& nextDeadline);
  void Run();
  void Pump();

  const Options options;
  const std::shared_ptr<pellard::Clock> clock;
  mutable std::mutex mutex;
  std::condition_variable cv;
  std::condition_variable blockedChanged;
  bool wake = false;
  bool stop = false;
  bool pumping = false;  // a synchronous pair's caller is moving bytes
  std::vector<std::uint8_t> pumpBuffer;  // that caller's, kept so that a write does not allocate
  Side sides[2];
  bool lineEventDue[2] = {false, false};
  std::thread thread;
};

class CMemoryPort final : public detail::CPortCore {
 public:
  CMemoryPort(std::shared_ptr<PortPair::Wire> wire, int end, std::shared_ptr<const IPortAddr> address,
              detail::PortLimits limits)
      : CPortCore(address, address->GetPhysicalName(), limits), m_wire(std::move(wire)), m_end(end) {}
  ~CMemoryPort() override { Close(); }

  unsigned Write(const void* data, unsigned length) override {
    unsigned limit = 0;
    {
      std::lock_guard<std::mutex> lock(m_wire->mutex);
      limit = m_wire->sides[m_end].writeLimit;
    }
    return CPortCore::Write(data, limit && length > limit ? limit : length);
  }

  std::shared_ptr<IPropertySet> GetSettings() const override {
    std::lock_guard<std::mutex> lock(m_wire->mutex);
    return detail::BuildSettings(m_wire->sides[m_end].config);
  }

  void SetSettings(const std::shared_ptr<IPropertySet>& settings) override {
    if (!settings) ThrowError(87, L"no settings");
    detail::SerialConfig base;
    {
      std::lock_guard<std::mutex> lock(m_wire->mutex);
      base = m_wire->sides[m_end].config;
    }
    const detail::SerialConfig next = detail::ApplySettings(base, *settings);
    m_wire->ChangeLines([&] {
      auto& side = m_wire->sides[m_end];
      side.config = next;
      side.rts = next.fRtsControl != pellard::RTS_CONTROL_DISABLE;
      side.dtr = next.fDtrControl != pellard::DTR_CONTROL_DISABLE;
    });
    m_wire->Wake();
  }

  std::shared_ptr<IPropertySet> GetLineStatus() const override {
    if (!IsOpen()) ThrowError(21);
    PortPair::Wire::Lines lines{};
    {
      std::lock_guard<std::mutex> lock(m_wire->mutex);
      lines = m_wire->InputLines(m_end);
    }
    auto set = std::make_shared<CPropertySet>();
    const std::pair<const wchar_t*, bool> values[] = {
        {L"CTS", lines.cts}, {L"DSR", lines.dsr}, {L"RING", lines.ring}, {L"RLSD", lines.rlsd}};
    for (const auto& [name, on] : values) {
      set->Add(std::make_shared<CProperty>(name, CProperty::ACCESS_READ_ONLY, pellard::VT_BOOL, 0, 0,
                                           pellard::Variant(on)));
    }
    return set;
  }

  void CallFunction(std::shared_ptr<IPropertySet>& result, const wchar_t* name,
                    const std::shared_ptr<IPropertySet>& arguments) override {
    result.reset();
    if (!name || !*name) {
      result = detail::EscapeFunctionList();
      return;
    }
    if (pellard::ustring(name) != detail::kEscapeFunctionName)
      ThrowError(1, pellard::ustring(L"no function ") + name);
    if (detail::IsTemplateRequest(arguments)) {
      result = detail::EscapeFunctionTemplate();
      return;
    }
    const std::uint32_t code = detail::EscapeFunctionCode(*arguments);
    if (!IsOpen()) ThrowError(21);
    std::uint32_t failure = 0;
    {
      std::lock_guard<std::mutex> lock(m_wire->mutex);
      failure = m_wire->sides[m_end].failFunctions;
    }
    if (failure) ThrowError(failure, detail::kEscapeFunctionName);
    m_wire->ChangeLines([&] {
      auto& side = m_wire->sides[m_end];
      switch (code) {
        case pellard::SETRTS:
          side.rts = true;
          break;
        case pellard::CLRRTS:
          side.rts = false;
          break;
        case pellard::SETDTR:
          side.dtr = true;
          break;
        case pellard::CLRDTR:
          side.dtr = false;
          break;
        default:
          break;  // a break condition has no effect on the wire
      }
      side.calls.push_back(code);
    });
    m_wire->Wake();
    result = std::make_shared<CPropertySet>();
  }

  // For the wire and the script.
  using CPortCore::AppendRx;
  using CPortCore::Fail;
  using CPortCore::Raise;
  using CPortCore::RxFree;
  using CPortCore::TakeTx;
  using CPortCore::TxSize;

 protected:
  std::unique_ptr<detail::Channel> Connect(detail::AbortToken& token) override {
    for (;;) {
      pellard::CEvent* release = nullptr;
      {
        std::lock_guard<std::mutex> lock(m_wire->mutex);
        auto& side = m_wire->sides[m_end];
        if (side.failOpen) ThrowError(side.failOpen, L"open refused by the script");
        if (!side.blockOpen) return std::make_unique<detail::Channel>();
        ++side.blocked;
        release = side.release.get();
      }
      m_wire->blockedChanged.notify_all();
      pellard::WaitAny({&token.Event(), release}, pellard::INFINITE);
      {
        std::lock_guard<std::mutex> lock(m_wire->mutex);
        --m_wire->sides[m_end].blocked;
      }
      m_wire->blockedChanged.notify_all();
      if (token.IsAborted()) ThrowError(995, L"closed while opening");
    }
  }

  void Attach(std::unique_ptr<detail::Channel> channel) override {
    (void)channel;
    m_wire->ChangeLines(
        [&] {
          auto& side = m_wire->sides[m_end];
          side.open = true;
        },
        true);
    m_wire->WakeLater();
  }

  void Detach() override {
    m_wire->ChangeLines([&] { m_wire->sides[m_end].open = false; }, true);
    m_wire->WakeLater();
  }

  void OnOpened() override {
    m_wire->FlushLineEvents();
    if (m_wire->options.synchronous) m_wire->Pump();
  }
  void OnClosed() override {
    m_wire->FlushLineEvents();
    if (m_wire->options.synchronous) m_wire->Pump();
  }

  void Wake() override { m_wire->Wake(); }

  // Under the port's mutex, so the segments always describe the queue: characters go on the line
  // from the time they were written, not from when the wire thread gets to them.
  void TxChanged(std::size_t appended, bool cleared) override {
    std::lock_guard<std::mutex> lock(m_wire->mutex);
    auto& side = m_wire->sides[m_end];
    if (cleared) {
      side.segments.clear();
      ++side.txEpoch;
    }
    if (appended > 0 && m_wire->options.paced) {
      side.segments.push_back({appended, static_cast<double>(m_wire->clock->NowMs()) * 1000.0});
    }
  }

 private:
  std::shared_ptr<PortPair::Wire> m_wire;
  const int m_end;
};

template <class F>
void PortPair::Wire::ChangeLines(F&& change, bool defer) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    Lines before[2];
    for (int e = 0; e < 2; ++e) before[e] = InputLines(e);
    change();
    for (int e = 0; e < 2; ++e) {
      if (!(before[e] == InputLines(e))) lineEventDue[e] = true;
    }
  }
  if (!defer) FlushLineEvents();
}

void PortPair::Wire::FlushLineEvents() {
  std::shared_ptr<CMemoryPort> ports[2];
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (int e = 0; e < 2; ++e) {
      if (lineEventDue[e] && sides[e].open) ports[e] = sides[e].port.lock();
      lineEventDue[e] = false;
    }
  }
  for (auto& p : ports) {
    if (p) p->Raise(IPort::EVENT_LINE_STATUS);
  }
}

// One look at both directions; true when bytes moved. nextDeadline: when a paced character is due.
bool PortPair::Wire::Pass(std::unique_lock<std::mutex>& lock, std::vector<std::uint8_t>& buffer,
                          std::uint64_t& nextDeadline) {
  bool moved = false;
  nextDeadline = pellard::kNeverMs;
  {
    for (int src = 0; src < 2; ++src) {
      const int dst = 1 - src;
      auto sender = sides[src].port.lock();
      auto receiver = sides[dst].port.lock();
      if (!sender || !sides[src].open) continue;
      const bool receiverOpen = receiver && sides[dst].open;
      lock.unlock();
      const std::size_t available = sender->TxSize();
      const std::size_t room = receiverOpen ? receiver->RxFree() : std::numeric_limits<std::size_t>::max();
      lock.lock();
      Side& s = sides[src];
      if (available == 0) continue;
      // Hardware flow control holds the sender while its CTS is down; a line change wakes us.
      if (s.config.HardwareFlow() && !InputLines(src).cts) continue;
      std::size_t n = available;
      double byteUs = 0;
      n = std::min(n, room);
      if (sides[dst].chunkLimit) n = std::min<std::size_t>(n, sides[dst].chunkLimit);
      if (options.paced) {
        const double nowUs = static_cast<double>(clock->NowMs()) * 1000.0;
        byteUs = s.config.BitsPerChar() * 1e6 / s.config.baudRate;
        const Due due = DueCharacters(s, nowUs, byteUs, n);
        n = due.count;
        if (n == 0 && due.nextUs > 0 && room > 0) {
          nextDeadline =
              std::min(nextDeadline, static_cast<std::uint64_t>(std::ceil(due.nextUs / 1000.0 - 1e-9)));
        }
      }
      if (n == 0) continue;
      const bool garble = !sides[0].config.SameFrame(sides[1].config);
      const std::uint64_t epoch = s.txEpoch;
      lock.unlock();
      buffer.resize(n);
      const std::size_t k = sender->TakeTx(buffer.data(), n, false);
      lock.lock();
      // Recorded before anyone hears of it: a test that saw event 5 or 1 finds the bytes here.
      sides[src].sent.insert(sides[src].sent.end(), buffer.begin(),
                             buffer.begin() + static_cast<std::ptrdiff_t>(k));
      lock.unlock();
      if (garble)
        std::transform(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(k), buffer.begin(),
                       Garble);
      if (k > 0) sender->Raise(IPort::EVENT_OUTPUT);
      if (receiverOpen && k > 0) receiver->AppendRx(buffer.data(), k);
      lock.lock();
      if (options.paced && sides[src].txEpoch == epoch) Consume(sides[src], k, byteUs);
      if (k > 0) moved = true;
    }
  }
  return moved;
}

void PortPair::Wire::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  std::vector<std::uint8_t> buffer;
  while (!stop) {
    wake = false;
    std::uint64_t nextDeadline = pellard::kNeverMs;
    const bool moved = Pass(lock, buffer, nextDeadline);
    if (moved || stop) continue;
    if (wake) continue;
    if (nextDeadline == pellard::kNeverMs) {
      cv.wait(lock, [&] { return stop || wake; });
    } else {
      clock->WaitUntil(lock, cv, nextDeadline, [&] { return stop || wake; });
    }
  }
}

void PortPair::Wire::Pump() {
  std::unique_lock<std::mutex> lock(mutex);
  wake = true;
  // A caller that finds the bytes moving leaves its own to that caller's next pass: two movers
  // could otherwise hand one sender's chunks over out of order. An event handler that writes
  // comes back here on the mover's own thread and returns the same way.
  if (pumping) return;
  pumping = true;
  std::uint64_t nextDeadline = pellard::kNeverMs;
  while (wake) {
    wake = false;
    if (Pass(lock, pumpBuffer, nextDeadline)) wake = true;
  }
  pumping = false;
}

PortPair::PortPair() : PortPair(Options{}) {}

PortPair::PortPair(Options options) : m_wire(std::make_shared<Wire>(options)) {
  const unsigned id = ++g_pairCount;
  detail::PortLimits limits;
  limits.rxCapacity = options.rxCapacity;
  limits.txCapacity = options.txCapacity;
  for (int e = 0; e < 2; ++e) {
    auto address =
        IPortAddr::CreateInstance_Serial(pellard::ustring::format(L"pair%u:%c", id, e == 0 ? L'A' : L'B'),
                                         e == 0 ? L"Port pair, system end" : L"Port pair, peer end");
    auto port = std::make_shared<CMemoryPort>(m_wire, e, address, limits);
    m_wire->sides[e].port = port;
    m_ports[e] = port;
  }
  if (options.paced && options.synchronous) {
    throw pellard::CWinException(PELLARD_HERE, L"PortPair", 87, L"a paced pair needs its wire thread");
  }
  if (!options.synchronous) m_wire->thread = std::thread([wire = m_wire.get()] { wire->Run(); });
}

PortPair::~PortPair() {
  for (auto& p : m_ports) p->Close();
  {
    std::lock_guard<std::mutex> lock(m_wire->mutex);
    m_wire->stop = true;
  }
  m_wire->cv.notify_all();
  if (m_wire->thread.joinable()) m_wire->thread.join();
}

std::shared_ptr<IPort> PortPair::Port(End end) const {
  return m_ports[end];
}

void PortPair::SetWriteLimit(End end, unsigned maxBytes) {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  m_wire->sides[end].writeLimit = maxBytes;
}

void PortPair::SetChunkLimit(End receiver, unsigned maxBytes) {
  {
    std::lock_guard<std::mutex> lock(m_wire->mutex);
    m_wire->sides[receiver].chunkLimit = maxBytes;
  }
  m_wire->Wake();
}

void PortPair::FailOpen(End end, std::uint32_t code) {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  m_wire->sides[end].failOpen = code;
}

void PortPair::BlockOpen(End end) {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  m_wire->sides[end].blockOpen = true;
  m_wire->sides[end].release->Reset();
}

void PortPair::ReleaseOpen(End end) {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  m_wire->sides[end].blockOpen = false;
  m_wire->sides[end].release->Set();
}

void PortPair::ClearOpenScript(End end) {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  m_wire->sides[end].failOpen = 0;
  m_wire->sides[end].blockOpen = false;
  m_wire->sides[end].release->Set();
}

unsigned PortPair::BlockedOpens(End end) const {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  return m_wire->sides[end].blocked;
}

bool PortPair::WaitForBlockedOpen(End end, unsigned guardMs) const {
  std::unique_lock<std::mutex> lock(m_wire->mutex);
  return m_wire->blockedChanged.wait_for(lock, std::chrono::milliseconds(guardMs),
                                         [&] { return m_wire->sides[end].blocked > 0; });
}

void PortPair::InjectFailure(End end, std::uint32_t code) {
  static_cast<CMemoryPort&>(*m_ports[end]).Fail(code, L"failure injected by the script");
}

void PortPair::SetRing(End end, bool on) {
  m_wire->ChangeLines([&] { m_wire->sides[end].ring = on; });
}

void PortPair::SetCarrier(End end, bool on) {
  m_wire->ChangeLines([&] { m_wire->sides[end].carrier = on; });
}

bool PortPair::GetRts(End end) const {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  return m_wire->sides[end].rts;
}

bool PortPair::GetDtr(End end) const {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  return m_wire->sides[end].dtr;
}

void PortPair::FailFunctions(End end, std::uint32_t code) {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  m_wire->sides[end].failFunctions = code;
}

std::vector<std::uint32_t> PortPair::FunctionCalls(End end) const {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  return m_wire->sides[end].calls;
}

std::vector<std::uint8_t> PortPair::Sent(End end) const {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  return m_wire->sides[end].sent;
}

void PortPair::ClearRecording() {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  for (auto& s : m_wire->sides) s.sent.clear();
}

bool PortPair::Garbles() const {
  std::lock_guard<std::mutex> lock(m_wire->mutex);
  return !m_wire->sides[0].config.SameFrame(m_wire->sides[1].config);
}

}  // namespace corvel::test
