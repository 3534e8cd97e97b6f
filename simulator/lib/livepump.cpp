#include "simulator/lib/livepump.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "pellard/clock.h"
#include "simulator/lib/sky/sky.h"
#include "simulator/lib/streams/stream_messages.h"
#include "simulator/lib/threadname.h"

namespace ferrox::sim {

namespace {

constexpr std::int64_t kLivepumpDayMs = 86'400'000;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The receiver's clock in its date and time parameters, as the receiver prints them: the UTC time
// ("2024-05-17,10:20:31.500") and the real-time clock's, to the second ("2024/05/17 10:20:31").
// A tree without them is left so.
void ShowReceiverTime(CSimReceiver& receiver, std::int64_t utcMs) {
  const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
  std::tm t{};
  if (utcMs < 0 || !::gmtime_r(&seconds, &t)) return;
  // Room for any int the fields could hold: the compiler cannot see that gmtime_r bounds them.
  char utc[80];
  std::snprintf(utc, sizeof utc, "%04d-%02d-%02d,%02d:%02d:%02d.%03d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(utcMs % 1000));
  char rtc[80];
  std::snprintf(rtc, sizeof rtc, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  const auto put = [&](const wchar_t* path, const char* text) {
    if (receiver.GetValue(path)) receiver.SetValue(path, std::wstring(text, text + std::char_traits<char>::length(text)));
  };
  put(L"/par/time/utc", utc);
  put(L"/par/dev/rtc/time", rtc);
}

}  // namespace

CLivePump::CLivePump(CSimReceiver& receiver, Scenario scenario, std::int64_t startUtcMs)
    : m_receiver(receiver), m_scenario(std::move(scenario)), m_startUtcMs(startUtcMs) {
  // "em" knows every message from the start, before the first port's pump is made.
  CEpochPump registrar(m_receiver, L"", static_cast<std::uint64_t>(startUtcMs));
  RegisterStreamMessages(registrar);
}

CLivePump::~CLivePump() {
  Stop();
}

void CLivePump::AddFault(const FaultRule& fault) {
  std::lock_guard<std::mutex> lock(m_stepMutex);
  if (!fault.atSeconds) {
    Apply(fault);
    return;
  }
  const std::int64_t at = m_startUtcMs + static_cast<std::int64_t>(*fault.atSeconds * 1000.0 + 0.5);
  const auto later = std::upper_bound(m_timed.begin(), m_timed.end(), at,
                                      [](std::int64_t t, const Timed& timed) { return t < timed.atMs; });
  m_timed.insert(later, Timed{at, fault});
}

void CLivePump::Apply(const FaultRule& fault) {
  const std::wstring path = fault.path.empty() ? L"/" : fault.path;
  switch (fault.kind) {
    case FaultRule::Kind::Silence:
      m_receiver.AddFault(Fault{Fault::Kind::Silence, path, {}, {}, {}, 0});
      break;
    case FaultRule::Kind::Error:
      m_receiver.AddFault(Fault{Fault::Kind::Error, path, {}, fault.errorText, {}, 0});
      break;
    case FaultRule::Kind::Garbage:
      m_receiver.AddFault(Fault{Fault::Kind::Garbage, path, {}, {}, {}, 0});
      break;
    case FaultRule::Kind::Drop:
      if (fault.path.empty()) {
        m_receiver.DropLinks();
      } else {
        m_receiver.AddFault(Fault{Fault::Kind::Drop, path, {}, {}, {}, 0});
      }
      break;
    case FaultRule::Kind::Delay:
      m_receiver.AddFault(Fault{Fault::Kind::Delay, path, {}, {}, {}, 0, fault.delayMs});
      break;
    case FaultRule::Kind::BadSum:
      m_badSumEvery = fault.every;
      m_frames = 0;
      break;
    case FaultRule::Kind::Dtp:
      m_receiver.Files().ArmFault(fault.dtp);
      break;
  }
}

void CLivePump::Corrupt(std::string& frames) {
  // Frames lie back to back: two id characters, three hexadecimal length digits, the body with
  // its checksum last.
  std::size_t at = 0;
  while (at + 5 <= frames.size()) {
    std::size_t length = 0;
    bool framed = true;
    for (std::size_t i = 2; i < 5; ++i) {
      const int digit = HexDigit(frames[at + i]);
      framed = framed && digit >= 0;
      length = length * 16 + static_cast<std::size_t>(std::max(digit, 0));
    }
    if (!framed || length == 0 || at + 5 + length > frames.size()) {
      ++at;
      continue;
    }
    const std::size_t last = at + 5 + length - 1;
    if (++m_frames % m_badSumEvery == 0) frames[last] = frames[last] == '0' ? '1' : '0';
    at = last + 1;
  }
}

bool CLivePump::PumpAll(std::int64_t receiverUtcMs) {
  bool streaming = false;
  m_linked = m_receiver.LinkPorts();
  for (const std::wstring& name : m_linked) {
    Port& port = m_pumps[name];
    if (!port.pump) {
      const std::uint64_t start = static_cast<std::uint64_t>(m_startUtcMs);
      port.pump = std::make_unique<CEpochPump>(m_receiver, name, start,
                                               static_cast<std::uint32_t>(m_startUtcMs % kLivepumpDayMs));
      if (!m_sky) m_sky = MakeSkyModel(m_scenario, start);
      InstallSky(*port.pump, m_sky);
      port.outputs = L"{}";
    }
    // The list is read every pass but parsed only when it changed.
    std::wstring outputs = m_receiver.GetValue(L"/par/out/" + name).value_or(L"{}");
    streaming = streaming || outputs != L"{}";
    if (outputs != port.outputs) {
      port.pump->Stream().SetOutputs(outputs, static_cast<std::uint64_t>(receiverUtcMs));
      port.outputs = std::move(outputs);
    }
    std::string out;
    port.pump->Stream().Advance(static_cast<std::uint64_t>(receiverUtcMs), out);
    if (out.empty()) continue;
    if (m_badSumEvery) Corrupt(out);
    m_receiver.EmitTo(name, out);
  }
  return streaming;
}

std::optional<std::int64_t> CLivePump::NextDue() const {
  std::optional<std::int64_t> next;
  if (!m_timed.empty()) next = m_timed.front().atMs;
  for (const std::wstring& name : m_linked) {
    const auto port = m_pumps.find(name);
    if (port == m_pumps.end()) continue;
    const auto due = port->second.pump->Stream().NextDueMs();
    if (due && (!next || static_cast<std::int64_t>(*due) < *next)) next = static_cast<std::int64_t>(*due);
  }
  return next;
}

bool CLivePump::Step(std::int64_t receiverUtcMs) {
  std::lock_guard<std::mutex> lock(m_stepMutex);
  while (!m_timed.empty() && m_timed.front().atMs <= receiverUtcMs) {
    const Timed due = m_timed.front();
    m_timed.erase(m_timed.begin());
    // Every epoch before the fault's time leaves first.
    PumpAll(due.atMs - 1);
    Apply(due.fault);
  }
  ShowReceiverTime(m_receiver, receiverUtcMs);
  return PumpAll(receiverUtcMs);
}

std::uint64_t CLivePump::Wakeups() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_wakeups;
}

void CLivePump::Start() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_thread.joinable()) return;
  m_stop = false;
  m_thread = std::thread([this] {
    NameThisThread("sim-pump");
    Run();
  });
}

void CLivePump::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void CLivePump::Wake() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_woken = true;
  }
  m_wake.notify_all();
}

void CLivePump::Run() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  const double rate = m_scenario.rate > 0 ? m_scenario.rate : 1.0;
  // Receiver time from real time and back; a deadline rounds up, so that the wake finds it due.
  const auto receiverNow = [&] {
    const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    return m_startUtcMs + static_cast<std::int64_t>(elapsedMs * rate);
  };
  const auto realAt = [&](std::int64_t receiverMs) {
    const double ms = static_cast<double>(receiverMs - m_startUtcMs) / rate;
    return started + std::chrono::microseconds(static_cast<std::int64_t>(std::ceil(ms * 1000.0)) + 1);
  };
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_stop) {
    ++m_wakeups;
    lock.unlock();
    const std::int64_t now = receiverNow();
    Step(now);
    Clock::time_point wakeAt = Clock::now() + std::chrono::milliseconds(kIdleMs);
    {
      std::lock_guard<std::mutex> step(m_stepMutex);
      if (const auto due = NextDue()) wakeAt = std::min(wakeAt, realAt(std::max(*due, now)));
    }
    lock.lock();
    m_wake.wait_until(lock, wakeAt, [this] { return m_stop || m_woken; });
    m_woken = false;
  }
}

}  // namespace ferrox::sim
