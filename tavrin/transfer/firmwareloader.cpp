#include "tavrin/transfer/firmwareloader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "brackel/brackel.h"
#include "corvel/INotice.h"
#include "pellard/keepawake.h"
#include "pellard/variant.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/portmate/portmate.h"
#include "tavrin/transfer/dtploader.h"
#include "tavrin/transfer/pyreloexception.h"
#include "tavrin/transfer/syncfilerefdataaccessor.h"

namespace corvel {
namespace {

constexpr const wchar_t* kFirmwareloaderCategory = L"FirmwareLoader";
constexpr std::uint8_t kFirmwareloaderAck = 0x06;
constexpr std::uint8_t kFirmwareloaderNak = 0x15;
constexpr std::uint8_t kCapture = 0x55;  // 'U'
constexpr std::uint8_t kDone = 0x1E;
constexpr unsigned kBurst = 16;
constexpr unsigned kPings = 5;
constexpr std::uint32_t kFirmwareloaderTimeout = 1460;
constexpr std::uint32_t kSliceMs = 1000;

// A big-endian 32-bit field; nothing when the data are too short.
std::optional<std::uint32_t> BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  if (bytes.size() < offset + 4) return std::nullopt;
  return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
         (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

std::vector<std::uint8_t> ReadHead(pellard::CFile& file, std::size_t length) {
  std::vector<std::uint8_t> head(length);
  file.Seek(0, pellard::FILE_BEGIN);
  head.resize(file.Read(head.data(), head.size()));
  file.Seek(0, pellard::FILE_BEGIN);
  return head;
}

}  // namespace

// The receiver that a capture by command resets.
struct CFirmwareLoader::CaptureSession {
  std::shared_ptr<IReceiver> receiver;
  std::unique_ptr<CZqvReceiverMate> mate;
};

// Reports the image upload as a share of the image.
class CFirmwareLoader::CDTPLoaderStat final : public CDTPLoader {
 public:
  CDTPLoaderStat(CFirmwareLoader& loader, std::uint64_t size)
      : CDTPLoader(*loader.m_port, loader.m_stopEvent), m_loader(loader), m_size(size) {}

 protected:
  void OnProgress(const FIGURES& figures) override {
    const std::uint64_t percent = m_size ? std::min<std::uint64_t>(100, figures.bytes * 100 / m_size) : 100;
    m_loader.SetProgress(STAGE_IMAGE, static_cast<unsigned>(percent));
  }

 private:
  CFirmwareLoader& m_loader;
  const std::uint64_t m_size;
};

CFirmwareLoader::CFirmwareLoader(std::shared_ptr<IPort> port, bool keepInternalReceiver,
                                 std::uint32_t maxBaudRate, ECaptureMethod method,
                                 pellard::ustring loaderPath, pellard::ustring imagePath)
    : CFirmwareLoaderBase(pellard::THREAD_PRIORITY_HIGHEST),
      m_port(std::move(port)),
      m_keepInternalReceiver(keepInternalReceiver),
      m_maxBaudRate(maxBaudRate),
      m_captureMethod(method),
      m_loaderPath(std::move(loaderPath)),
      m_imagePath(std::move(imagePath)) {}

CFirmwareLoader::~CFirmwareLoader() {
  try {
    Stop();
  } catch (const pellard::CStdException&) {
  }
}

std::shared_ptr<IFirmwareLoader> IFirmwareLoader::CreateInstance(
    const std::shared_ptr<IPort>& port, bool keepInternalReceiver, unsigned long maxBaudRate,
    ECaptureMethod method, const wchar_t* loaderPath, const wchar_t* imagePath) {
  if (!port) THROW_WIN(kFirmwareloaderCategory, 87);
  return pellard::ShareStoppable<IFirmwareLoader, CFirmwareLoaderBase>(
      std::make_shared<CFirmwareLoader>(port, keepInternalReceiver, static_cast<std::uint32_t>(maxBaudRate), method,
                                        loaderPath ? loaderPath : L"", imagePath ? imagePath : L""),
      &CFirmwareLoaderBase::Stop);
}

std::uint32_t CFirmwareLoader::CheckWord(std::uint32_t word, const std::uint8_t* data, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) word = data[i] ^ (word >> 25) ^ (word << 7);
  return word;
}

void CFirmwareLoader::WriteAndWait(const void* data, unsigned length, std::uint32_t waitMs) {
  // Waiting for the device's answer or for the port to have sent the bytes; bytes that are already
  // waiting end it at once.
  auto arrived = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  auto sent = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  auto failed = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_port->Subscribe(arrived, IPort::EVENT_DATA);
  m_port->Subscribe(sent, IPort::EVENT_OUTPUT);
  m_port->Subscribe(failed, IPort::EVENT_FAILED);
  struct Drop {
    IPort& port;
    std::array<std::shared_ptr<INoticeOverlapped>, 3> notices;
    ~Drop() {
      for (auto& n : notices) {
        try {
          port.Unsubscribe(n, 0);
        } catch (const std::exception&) {
        }
      }
    }
  } drop{*m_port, {arrived, sent, failed}};

  const pellard::CStopWatch watch;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  unsigned done = 0;
  for (;;) {
    if (done < length) done += m_port->Write(bytes + done, length - done);
    if (done >= length && m_port->Read(nullptr, 0) != 0) return;
    const std::int64_t elapsed = watch.GetElapsedMs();
    if (elapsed >= static_cast<std::int64_t>(waitMs)) THROW_WIN(kFirmwareloaderCategory, kFirmwareloaderTimeout);
    const std::uint32_t r = pellard::WaitAny({&m_stopEvent, arrived.get(), sent.get(), failed.get()},
                                             static_cast<std::uint32_t>(waitMs - elapsed));
    if (r == pellard::WAIT_OBJECT_0) THROW_WIN(kFirmwareloaderCategory, 1223);
    if (r == pellard::WAIT_TIMEOUT) THROW_WIN(kFirmwareloaderCategory, kFirmwareloaderTimeout);
    if (r == pellard::WAIT_FAILED) {
      throw pellard::CWinException(PELLARD_HERE, kFirmwareloaderCategory, pellard::GetLastError(),
                                   L"WaitForMultipleObjects");
    }
    if (r == pellard::WAIT_OBJECT_0 + 3) {
      m_port->Read(nullptr, 0);  // the port's own error, when it has one
      THROW_WIN(kFirmwareloaderCategory, kFirmwareloaderTimeout);
    }
    if (done >= length) return;
  }
}

bool CFirmwareLoader::ReadByte(std::uint8_t& byte, std::uint32_t waitMs) {
  CPortMate mate(m_port.get(), &m_stopEvent);
  char c = 0;
  if (!mate.Read(&c, 1, waitMs, CPortMate::FLAG_TIMEOUT_AS_FALSE)) return false;
  byte = static_cast<std::uint8_t>(c);
  return true;
}

void CFirmwareLoader::CheckLimit(const pellard::CStopWatch& watch) {
  const std::int64_t elapsed = std::max<std::int64_t>(0, watch.GetElapsedMs());
  SetProgress(STAGE_CAPTURE,
              static_cast<unsigned>(std::min<std::int64_t>(100, elapsed * 100 / kCaptureLimitMs)));
  if (elapsed >= static_cast<std::int64_t>(kCaptureLimitMs)) THROW_WIN(kFirmwareloaderCategory, kFirmwareloaderTimeout);
}

void CFirmwareLoader::PingReceiver(CaptureSession& session, const pellard::CStopWatch& watch) {
  if (session.receiver->IsSuspended()) session.receiver->Resume();
  for (unsigned i = 0; i < kPings; ++i) {
    if (session.mate->Ping(0, true, 1)) return;
    ThrowIfStopped();
    CheckLimit(watch);
  }
}

void CFirmwareLoader::CaptureAction(CaptureSession& session, const pellard::CStopWatch& watch) {
  if (m_captureMethod == CAPTURE_BY_COMMAND) {
    PingReceiver(session, watch);
    session.mate->ResetReceiver();  // the receiver restarts into its boot stage; a time-out is no error
    session.receiver->Suspend();
    return;
  }
  LinePulses();
}

void CFirmwareLoader::LinePulses() {
  if (!m_keepInternalReceiver && brackel::CUniversalLumo::IsLumo()) {
    try {
      const auto address = m_port->GetAddress();
      const pellard::ustring device = address ? address->GetName(IPortAddr::NAME_DEVICE) : pellard::ustring();
      if (brackel::CUniversalLumo::IsInternalReceiverPort(device.c_str())) {
        brackel::CUniversalLumo lumo;
        lumo.Ref().Receiver_Restart();
      }
    } catch (const pellard::CStdException&) {
      // The line pulses below may still reach the receiver.
    }
  }
  const auto address = m_port->GetAddress();
  if (!address || address->GetType() != IPortAddr::Serial) return;
  auto escape = [this](std::uint32_t code) {
    try {
      std::shared_ptr<IPropertySet> arguments;
      m_port->CallFunction(arguments, L"EscapeCommFunction", nullptr);
      if (!arguments || arguments->GetCount() == 0) return;
      arguments->SetValue(0, pellard::Variant(code));
      std::shared_ptr<IPropertySet> result;
      m_port->CallFunction(result, L"EscapeCommFunction", arguments);
    } catch (const pellard::CStdException&) {
      // A port without the line the pulse needs still gets the rest of the sequence.
    }
  };
  escape(pellard::CLRRTS);
  escape(pellard::CLRDTR);
  escape(pellard::SETDTR);
  const std::uint8_t zero = 0;
  WriteAndWait(&zero, 1, kDeviceAnswerMs);
  escape(pellard::CLRDTR);
  escape(pellard::CLRRTS);
  escape(pellard::CLRDTR);
  escape(pellard::CLRRTS);
}

CFirmwareLoader::Identity CFirmwareLoader::Capture() {
  const pellard::CStopWatch watch;
  CheckLimit(watch);
  CaptureSession session;
  if (m_captureMethod == CAPTURE_BY_COMMAND) {
    session.receiver = IReceiver::CreateInstance(m_port);
    session.receiver->Open(nullptr, IReceiver::INIT_PARAMETERS{});
    session.mate = std::make_unique<CZqvReceiverMate>(session.receiver, m_stopEvent, 0, 5);
    PingReceiver(session, watch);
    session.mate->QuietPort(zqv::CUR_TERM);
    session.receiver->Suspend();
  } else {
    m_port->Purge(pellard::PURGE_TXCLEAR | pellard::PURGE_RXCLEAR);
  }

  Identity identity;
  try {
    // Bursts of 'U' until the boot stage answers NAK, with the capture action every 30 s.
    pellard::CStopWatch sinceCheck;
    pellard::CStopWatch sinceAction(pellard::CStopWatch::ZERO);
    bool first = true;
    const std::vector<std::uint8_t> burst(kBurst, kCapture);
    for (;;) {
      if (sinceCheck.GetElapsedMs() >= kSliceMs) {
        CheckLimit(watch);
        sinceCheck.Reset();
      }
      if (first || sinceAction.GetElapsedMs() >= kCaptureActionPeriodMs) {
        first = false;
        sinceAction.Reset();
        try {
          CaptureAction(session, watch);
        } catch (const pellard::CWinException& e) {
          if (e.GetErrorCode() != kFirmwareloaderTimeout) throw;
        }
      }
      if (m_port->Read(nullptr, 0) != 0) {
        std::uint8_t b = 0;
        if (ReadByte(b, 1) && b == kFirmwareloaderNak) break;
      } else if (pellard::Sleep(1, &m_stopEvent)) {
        THROW_WIN(kFirmwareloaderCategory, 1223);
      }
      WriteAndWait(burst.data(), kBurst, kDeviceAnswerMs);
    }

    m_port->Purge(pellard::PURGE_TXABORT | pellard::PURGE_RXABORT | pellard::PURGE_TXCLEAR |
                  pellard::PURGE_RXCLEAR);

    // Final handshake: ACK until the device sends its hardware id and loader-version flag.
    WriteAndWait(&kFirmwareloaderAck, 1, kDeviceAnswerMs);
    int* next = &identity.hardwareId;
    for (;;) {
      std::uint8_t b = 0;
      bool got = false;
      const pellard::CStopWatch wait;
      while (!got && wait.GetElapsedMs() < static_cast<std::int64_t>(kDeviceAnswerMs)) {
        CheckLimit(watch);
        const std::int64_t left = static_cast<std::int64_t>(kDeviceAnswerMs) - wait.GetElapsedMs();
        got = ReadByte(b, static_cast<std::uint32_t>(std::clamp<std::int64_t>(left, 0, kSliceMs)));
      }
      if (!got) break;
      if (b == kFirmwareloaderNak || (b == kCapture && m_captureMethod == CAPTURE_BY_LINES_ECHO)) {
        WriteAndWait(&kFirmwareloaderAck, 1, kDeviceAnswerMs);
        continue;
      }
      *next = b;
      if (next == &identity.loaderVersion) break;
      next = &identity.loaderVersion;
    }
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() == kFirmwareloaderTimeout) THROW_PYRELO(CPyreloException::CAPTURE_FAILED);
    throw;
  }
  SetProgress(STAGE_CAPTURE, 100);
  return identity;
}

void CFirmwareLoader::UploadLoader(const std::vector<std::uint8_t>& loader) {
  SetProgress(STAGE_LOADER, 0);
  std::uint32_t word = 0;
  try {
    for (std::size_t offset = 0; offset < loader.size(); offset += kChunk) {
      pellard::KeepAwake();
      const unsigned n = static_cast<unsigned>(std::min<std::size_t>(kChunk, loader.size() - offset));
      word = CheckWord(word, loader.data() + offset, n);
      // One and a half times the chunk's line time, at 10 bits a byte.
      const auto pause = static_cast<std::uint32_t>(std::lround(n * 10.0 * 1500.0 / m_pacingRate));
      if (pellard::Sleep(pause, &m_stopEvent)) THROW_WIN(kFirmwareloaderCategory, 1223);
      WriteAndWait(loader.data() + offset, n, kDeviceAnswerMs);
      SetProgress(STAGE_LOADER, static_cast<unsigned>((offset + n) * 100 / loader.size()));
    }
    const std::uint8_t check[4] = {static_cast<std::uint8_t>(word >> 24),
                                   static_cast<std::uint8_t>(word >> 16),
                                   static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
    WriteAndWait(check, sizeof check, kDeviceAnswerMs);
  } catch (const pellard::CWinException& e) {
    // The device took no chunk within the wait.
    if (e.GetErrorCode() == kFirmwareloaderTimeout) THROW_PYRELO(CPyreloException::NO_RESPONSE);
    throw;
  }
  std::uint8_t answer = 0;
  if (!ReadByte(answer, kDeviceAnswerMs)) THROW_PYRELO(CPyreloException::NO_RESPONSE);
  if (answer == kFirmwareloaderNak) THROW_PYRELO(CPyreloException::LOADER_CHECKSUM);
  if (answer != kDone) THROW_PYRELO(CPyreloException::UNKNOWN);
  SetProgress(STAGE_LOADER, 100);
}

void CFirmwareLoader::UploadImage(pellard::CFile& image, std::uint64_t size, bool finishByte) {
  SetProgress(STAGE_IMAGE, 0);
  try {
    image.Seek(0, pellard::FILE_BEGIN);
    CSyncFileRefDataAccessor source(image);
    CDTPLoaderStat engine(*this, size);
    engine.Send(source, kImageTimeLimitMs, kImageBlock);
    std::uint8_t answer = 0;
    if (!ReadByte(answer, kDeviceAnswerMs)) THROW_PYRELO(CPyreloException::NO_RESPONSE);
    if (answer != kDone) THROW_PYRELO(CPyreloException::UNKNOWN);
  } catch (const CPyreloException&) {
    throw;
  } catch (const pellard::CWinException& e) {
    // A Stop stays a Stop; every other failure of the image upload is the device's.
    if (e.GetErrorCode() == 1223) throw;
    THROW_PYRELO(e.GetErrorCode() == kFirmwareloaderTimeout ? CPyreloException::NO_RESPONSE : CPyreloException::UNKNOWN);
  }
  if (finishByte) {
    std::uint8_t answer = 0;
    if (!ReadByte(answer, kDeviceAnswerMs) || answer != kDone) THROW_PYRELO(CPyreloException::UNKNOWN);
  }
}

void CFirmwareLoader::Run() {
  m_pacingRate = 9600;
  if (const auto settings = m_port->GetSettings()) {
    pellard::Variant rate;
    if (settings->GetValueById(L"BaudRate", &rate) &&
        pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, rate, 0) &&
        rate.vt() == pellard::VT_UI4 && rate.ulVal() != 0) {
      m_pacingRate = rate.ulVal();
    }
  }
  if (m_maxBaudRate != 0 && m_maxBaudRate < m_pacingRate) m_pacingRate = m_maxBaudRate;

  pellard::CFile loaderFile(m_loaderPath, pellard::GENERIC_READ, pellard::FILE_SHARE_READ, nullptr,
                            pellard::OPEN_EXISTING);
  const std::uint64_t loaderSize = loaderFile.GetLength();
  if (loaderSize > 16u << 20) THROW_WIN(kFirmwareloaderCategory, 87);
  std::vector<std::uint8_t> loader(static_cast<std::size_t>(loaderSize));
  loader.resize(loaderFile.Read(loader.data(), loader.size()));
  std::optional<pellard::CFile> image;
  std::vector<std::uint8_t> imageHead;
  if (!m_imagePath.empty()) {
    image.emplace(m_imagePath, pellard::GENERIC_READ, pellard::FILE_SHARE_READ, nullptr,
                  pellard::OPEN_EXISTING);
    imageHead = ReadHead(*image, 20);
  }

  const Identity identity = Capture();

  std::uint32_t code = CPyreloException::NO_ERROR;
  const std::optional<std::uint32_t> loaderHardware = BigEndian32(loader, 16);
  if (!loaderHardware || static_cast<std::int64_t>(*loaderHardware) != identity.hardwareId) {
    code = CPyreloException::LOADER_NOT_COMPATIBLE;
  } else if (identity.loaderVersion != 0) {
    code = CPyreloException::LOADER_TOO_OLD;
  } else if (image) {
    const std::optional<std::uint32_t> first = BigEndian32(imageHead, 0);
    const std::size_t at = first && *first == 0xFFFFFFFFu ? 4 : 19;
    if (imageHead.size() <= at || imageHead[at] != identity.hardwareId)
      code = CPyreloException::IMAGE_NOT_COMPATIBLE;
  }
  const std::uint8_t verdict = code == CPyreloException::NO_ERROR ? 1 : 0;
  WriteAndWait(&verdict, 1, kDeviceAnswerMs);
  if (code != CPyreloException::NO_ERROR) THROW_PYRELO(code);

  UploadLoader(loader);
  if (image) {
    const std::optional<std::uint32_t> finish = BigEndian32(loader, 8);
    UploadImage(*image, image->GetLength(), finish && *finish != 0);
  }
  SetProgress(STAGE_DONE, 100);
}

}  // namespace corvel
