// CFirmwareLoader: loads receiver firmware over a bare port.
//
// The load captures the receiver's boot stage (a reset by receiver command, or serial line
// pulses), reads the hardware id and loader-version flag the boot stage answers with, checks that
// the loader program and the image fit them, uploads the loader program in paced 128-byte chunks
// followed by its check word, and then the image by block transfer. Every wait for the device is
// bounded; Stop ends pauses and waits with 1223.
//
// Thread safety: as CFirmwareLoaderBase; the port must not be used by anyone else during a load.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvel/IPort.h"
#include "pellard/file.h"
#include "pellard/stopwatch.h"
#include "pellard/ustring.h"
#include "rcvlib/loader/firmwareloaderbase.h"

namespace corvel {

class CFirmwareLoader final : public CFirmwareLoaderBase {
 public:
  static constexpr std::uint32_t kCaptureLimitMs = 250000;
  static constexpr std::uint32_t kCaptureActionPeriodMs = 30000;
  static constexpr std::uint32_t kDeviceAnswerMs = 10000;
  static constexpr unsigned kChunk = 128;
  static constexpr std::uint32_t kImageTimeLimitMs = 20000;
  static constexpr unsigned kImageBlock = 512;

  CFirmwareLoader(std::shared_ptr<IPort> port, bool keepInternalReceiver, std::uint32_t maxBaudRate,
                  ECaptureMethod method, pellard::ustring loaderPath, pellard::ustring imagePath);
  ~CFirmwareLoader() override;

  // The check word the device verifies: word = b XOR (word >> 25) XOR (word << 7) over every
  // byte, from 0.
  static std::uint32_t CheckWord(std::uint32_t word, const std::uint8_t* data, std::size_t length);

 private:
  struct Identity {
    int hardwareId = -1;
    int loaderVersion = -1;
  };
  class CDTPLoaderStat;
  struct CaptureSession;

  void Run() override;
  Identity Capture();
  // The capture limit passed: 1460. Also reports the share of the limit used.
  void CheckLimit(const pellard::CStopWatch& watch);
  void PingReceiver(CaptureSession& session, const pellard::CStopWatch& watch);
  void CaptureAction(CaptureSession& session, const pellard::CStopWatch& watch);
  void LinePulses();
  void UploadLoader(const std::vector<std::uint8_t>& loader);
  void UploadImage(pellard::CFile& image, std::uint64_t size, bool finishByte);

  // Writes every byte, then waits until the device has sent something or the port has sent the
  // bytes; 1460 after waitMs.
  void WriteAndWait(const void* data, unsigned length, std::uint32_t waitMs);
  // One byte within waitMs; false on time-out.
  bool ReadByte(std::uint8_t& byte, std::uint32_t waitMs);

  const std::shared_ptr<IPort> m_port;
  const bool m_keepInternalReceiver;
  const std::uint32_t m_maxBaudRate;
  std::uint32_t m_pacingRate = 9600;
  const ECaptureMethod m_captureMethod;
  const pellard::ustring m_loaderPath;
  const pellard::ustring m_imagePath;
};

}  // namespace corvel
