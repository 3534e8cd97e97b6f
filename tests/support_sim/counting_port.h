// CountingPort: a port wrapper that counts the bytes written and taken at the system's end of a
// link to a simulated modem, so a test's clock can tell when nothing is on the wire (what the
// modem read equals what was written, what it wrote has all arrived).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "corvel/IPort.h"
#include "pellard/winconst.h"

namespace ferrox::test {

// The system's end of a link to a simulated modem, counting the bytes it wrote and took (a purge takes
// the waiting bytes too), so the driver knows when nothing is on the wire.
class CountingPort final : public corvel::IPort {
 public:
  explicit CountingPort(std::shared_ptr<corvel::IPort> port) : m_port(std::move(port)) {}
  bool Subscribe(const corvel::INoticePtr& n, unsigned e) override { return m_port->Subscribe(n, e); }
  bool Unsubscribe(const corvel::INoticePtr& n, unsigned e) override { return m_port->Unsubscribe(n, e); }
  bool IsOpen() const override { return m_port->IsOpen(); }
  void Close() override { m_port->Close(); }
  bool SetOption(unsigned o, std::uint32_t v) override { return m_port->SetOption(o, v); }
  void Purge(std::uint32_t flags) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (flags & pellard::PURGE_RXCLEAR) m_taken += m_port->Read(nullptr, 0);
    m_port->Purge(flags);
  }
  unsigned Write(const void* d, unsigned n) override {
    const unsigned k = m_port->Write(d, n);
    m_written += k;
    return k;
  }
  bool Drain(std::uint32_t timeoutMs) override { return m_port->Drain(timeoutMs); }
  unsigned Read(void* b, unsigned n) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    const unsigned k = m_port->Read(b, n);
    if (b) m_taken += k;
    return k;
  }
  void CallFunction(std::shared_ptr<corvel::IPropertySet>& r, const wchar_t* name,
                    const std::shared_ptr<corvel::IPropertySet>& a) override {
    m_port->CallFunction(r, name, a);
  }
  std::shared_ptr<const corvel::IPortAddr> GetAddress() const override { return m_port->GetAddress(); }
  void Open() override { m_port->Open(); }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { return m_port->GetSettings(); }
  void SetSettings(const std::shared_ptr<corvel::IPropertySet>& s) override { m_port->SetSettings(s); }
  std::shared_ptr<corvel::IPropertySet> GetLineStatus() const override { return m_port->GetLineStatus(); }

  std::size_t Written() const { return m_written; }
  std::size_t Unread() const { return m_port->Read(nullptr, 0); }
  // Taken or waiting: everything that arrived.
  std::size_t Arrived() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_taken + m_port->Read(nullptr, 0);
  }

 private:
  std::shared_ptr<corvel::IPort> m_port;
  mutable std::mutex m_mutex;
  std::atomic<std::size_t> m_written{0};
  std::size_t m_taken = 0;
};

}  // namespace ferrox::test
