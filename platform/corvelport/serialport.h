// The serial driver: a tty (serial port, USB serial adapter, pseudo-terminal) over termios.
//
// Thread safety: as IPort.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "corvelport/fdport.h"
#include "corvelport/serialconfig.h"

namespace corvel::detail {

class CSerialPort final : public CFdPort {
 public:
  explicit CSerialPort(std::shared_ptr<const IPortAddr> address);
  ~CSerialPort() override;

  std::shared_ptr<IPropertySet> GetSettings() const override;
  void SetSettings(const std::shared_ptr<IPropertySet>& settings) override;
  std::shared_ptr<IPropertySet> GetLineStatus() const override;
  void CallFunction(std::shared_ptr<IPropertySet>& result, const wchar_t* name,
                    const std::shared_ptr<IPropertySet>& arguments) override;

 protected:
  std::unique_ptr<Channel> Connect(AbortToken& token) override;
  void DriverPurge(std::uint32_t flags) override;
  // tcdrain on a thread of its own, so that the wait stays bounded however long the device holds
  // its output (flow control): that thread ends when the device has sent it or hangs up.
  bool DrainDevice(std::uint64_t deadlineMs) override;
  // A tty that reads end-of-file was hung up (unplugged).
  std::uint32_t EndOfStreamCode() const override { return 1167; }
  // A raw tty also reads 0 bytes when what poll saw was flushed before the read (a purge from
  // another thread): that is no end of the line unless the line says it hung up.
  ssize_t ReadSome(int fd, void* buffer, std::size_t n) override;
  int TickPeriodMs() const override;
  void Tick(int fd) override;
  // Leaves exclusive mode, so that the next Open (or another program) can open the device again
  // while some other descriptor of it stays open.
  void BeforeClose(int fd) override;

 private:
  std::string DevicePath() const;

  mutable std::mutex m_configMutex;
  SerialConfig m_config;
  bool m_hasModemLines = false;
  bool m_pty = false;
  int m_lastLines = -1;
};

// The text of an access refusal: which group owns the device and whether the user is in it.
pellard::ustring AccessHint(const std::string& path);

}  // namespace corvel::detail
