#include "simulator/lib/boot/bootpeer.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "corvel/INotice.h"
#include "pellard/exception.h"
#include "pellard/stopwatch.h"
#include "pellard/variant.h"
#include "pellard/wait.h"
#include "rcvlib/portmate/portmate.h"

namespace ferrox::sim {
namespace {

constexpr std::uint8_t kBootpeerAck = 0x06;
constexpr std::uint8_t kBootpeerNak = 0x15;
constexpr std::uint8_t kCapture = 0x55;
constexpr std::uint8_t kDone = 0x1E;
constexpr std::size_t kMaxLoader = 1u << 20;

struct BootpeerEnded {
  CBootPeer::Outcome outcome;
};

std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The device's reads and writes, with the stop and port failures turned into outcomes.
class CBootLink {
 public:
  CBootLink(corvel::IPort& port, pellard::CEvent& stop) : m_mate(&port, &stop) {}

  bool Read(std::uint8_t* p, unsigned n, std::uint32_t ms) {
    return Guard([&] {
      return m_mate.Read(reinterpret_cast<char*>(p), n, ms, corvel::CPortMate::FLAG_TIMEOUT_AS_FALSE);
    });
  }
  bool ReadByte(std::uint8_t& b, std::uint32_t ms) { return Read(&b, 1, ms); }
  void Write(const void* p, unsigned n) {
    Guard([&] { return m_mate.Write(static_cast<const char*>(p), n, CBootPeer::kAnswerMs); });
  }
  void WriteByte(std::uint8_t b) { Write(&b, 1); }

 private:
  template <class F>
  bool Guard(F&& f) {
    try {
      return f();
    } catch (const pellard::CStdException&) {
      throw BootpeerEnded{CBootPeer::Outcome::Broken};
    }
  }

  corvel::CPortMate m_mate;
};

// Counts the line changes the device sees; a pulse of the handheld's DTR is at least two.
class CLineCounter final : public corvel::INotice {
 public:
  void Signal(unsigned, std::uint32_t) override {
    ++m_changes;
    m_handle.Set();
  }
  unsigned Changes() const { return m_changes.load(); }
  pellard::WaitHandle& Handle() { return m_handle; }

 private:
  std::atomic<unsigned> m_changes{0};
  pellard::WaitHandle m_handle = pellard::WaitHandle::Create(false, false);
};

}  // namespace

std::uint32_t LoaderCheckWord(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t word = 0;
  for (std::uint8_t b : bytes) word = b ^ (word >> 25) ^ (word << 7);
  return word;
}

CBootPeer::CBootPeer(corvel::IPort& port, pellard::CEvent& stop) : m_port(port), m_stop(stop) {}

void CBootPeer::Reset() {
  m_reset.Set();
}

bool CBootPeer::WaitForReset() {
  // The firmware runs: what arrives is dropped; a pulse on the DSR line restarts it.
  auto lines = std::make_shared<CLineCounter>();
  auto data = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_port.Subscribe(lines, corvel::IPort::EVENT_LINE_STATUS);
  m_port.Subscribe(data, corvel::IPort::EVENT_DATA);
  m_listening.Set();
  bool reset = false;
  std::vector<std::uint8_t> drop(256);
  for (;;) {
    try {
      while (m_port.Read(drop.data(), static_cast<unsigned>(drop.size())) != 0) {
      }
    } catch (const pellard::CStdException&) {
    }
    if (lines->Changes() >= 2) {
      reset = true;
      break;
    }
    const std::uint32_t r =
        pellard::WaitAny({&m_stop, &m_reset, &lines->Handle(), data.get()}, pellard::INFINITE);
    if (r == pellard::WAIT_OBJECT_0 + 1) {
      m_reset.Reset();
      reset = true;
      break;
    }
    if (r != pellard::WAIT_OBJECT_0 + 2 && r != pellard::WAIT_OBJECT_0 + 3) break;
  }
  m_listening.Reset();
  m_port.Unsubscribe(lines, 0);
  m_port.Unsubscribe(data, 0);
  return reset;
}

void CBootPeer::HoldLine() {
  std::shared_ptr<corvel::IPropertySet> arguments;
  std::shared_ptr<corvel::IPropertySet> done;
  try {
    m_port.CallFunction(arguments, L"EscapeCommFunction", nullptr);
    if (arguments && arguments->GetCount() > 0) {
      arguments->SetValue(0, pellard::Variant(std::uint32_t{4}));  // clear RTS
      m_port.CallFunction(done, L"EscapeCommFunction", arguments);
    }
    corvel::CPortMate mate(&m_port, &m_stop);
    char b = 0;
    while (mate.Read(&b, 1, kAnswerMs * 10, corvel::CPortMate::FLAG_TIMEOUT_AS_FALSE)) {
    }
  } catch (const pellard::CStdException&) {
  }
}

CBootPeer::Result CBootPeer::Run(const BootConfig& config) {
  using Fault = BootConfig::Fault;
  Result result;
  CBootLink link(m_port, m_stop);
  try {
    if (config.fault == Fault::Unreachable) {
      HoldLine();
      return result;
    }
    for (;;) {
      if (!WaitForReset()) return result;
      if (config.fault == Fault::NoCapture) continue;
      // The capture window: a 'U' is answered with NAK.
      const pellard::CStopWatch window;
      bool captured = false;
      std::uint8_t b = 0;
      while (!captured) {
        const std::int64_t left = static_cast<std::int64_t>(config.captureWindowMs) - window.GetElapsedMs();
        if (left <= 0 || !link.ReadByte(b, static_cast<std::uint32_t>(left))) break;
        captured = b == kCapture;
      }
      if (captured) break;
    }
    link.WriteByte(kBootpeerNak);

    // Handshake: ACK, then the identity.
    bool echoed = !config.echo;
    for (;;) {
      std::uint8_t b = 0;
      if (!link.ReadByte(b, kAnswerMs)) throw BootpeerEnded{Outcome::Broken};
      if (b != kBootpeerAck) continue;
      if (!echoed) {
        link.WriteByte(kCapture);
        echoed = true;
        continue;
      }
      break;
    }
    if (config.fault == Fault::NoIdentity) throw BootpeerEnded{Outcome::Broken};
    const std::uint8_t identity[2] = {config.hardwareId, config.loaderVersion};
    link.Write(identity, sizeof identity);

    // The verdict; stray ACKs and 'U's of the handshake are skipped.
    for (;;) {
      std::uint8_t b = 0;
      if (!link.ReadByte(b, kAnswerMs)) throw BootpeerEnded{Outcome::Broken};
      if (b == 1) break;
      if (b == 0) throw BootpeerEnded{Outcome::Refused};
    }

    if (config.fault == Fault::HoldsLine) {
      HoldLine();
      throw BootpeerEnded{Outcome::Broken};
    }

    // The loader program, its length from its own header, then the check word.
    std::vector<std::uint8_t> loader(8);
    if (!link.Read(loader.data(), 8, kAnswerMs)) throw BootpeerEnded{Outcome::Broken};
    const std::uint32_t length = BigEndian(&loader[4]);
    if (length < 20 || length > kMaxLoader) throw BootpeerEnded{Outcome::Broken};
    loader.resize(length);
    if (!link.Read(loader.data() + 8, length - 8, kAnswerMs)) throw BootpeerEnded{Outcome::Broken};
    std::uint8_t check[4];
    if (!link.Read(check, 4, kAnswerMs)) throw BootpeerEnded{Outcome::Broken};
    result.loader = loader;
    const bool good = BigEndian(check) == LoaderCheckWord(loader);
    switch (config.fault) {
      case Fault::ChecksumRefused:
        link.WriteByte(kBootpeerNak);
        throw BootpeerEnded{Outcome::LoaderBad};
      case Fault::StrangeAnswer:
        link.WriteByte(0x00);
        throw BootpeerEnded{Outcome::Broken};
      case Fault::SilentAfterLoader:
        throw BootpeerEnded{Outcome::Broken};
      default:
        break;
    }
    link.WriteByte(good ? kDone : kBootpeerNak);
    if (!good) throw BootpeerEnded{Outcome::LoaderBad};

    // The image, when one follows.
    CDtpPeer dtp(m_port, m_stop);
    result.imageTransfer = dtp.Receive(
        [&](std::span<const std::uint8_t> bytes) {
          result.image.insert(result.image.end(), bytes.begin(), bytes.end());
          return true;
        },
        kImageBlock, kImageLimitMs, config.imageFault);
    if (result.imageTransfer.outcome != CDtpPeer::Outcome::Done) {
      result.outcome =
          result.imageTransfer.blocks == 0 && result.imageTransfer.outcome == CDtpPeer::Outcome::TimedOut
              ? Outcome::LoaderOnly
              : Outcome::Broken;
      return result;
    }
    if (config.fault == Fault::SilentAfterImage) throw BootpeerEnded{Outcome::Broken};
    link.WriteByte(kDone);
    if (BigEndian(&loader[8]) != 0) link.WriteByte(kDone);
    result.outcome = Outcome::Loaded;
  } catch (const BootpeerEnded& e) {
    result.outcome = e.outcome;
  }
  return result;
}

}  // namespace ferrox::sim
