#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "brackel/fake.h"
#include "loader_harness.h"
#include "pellard/wait.h"
#include "simulator/lib/boot/bootpeer.h"
#include "tavrin/transfer/firmwareloader.h"
#include "tavrin/transfer/pyreloexception.h"
#include "support/watched_link.h"

namespace ferrox::test {
namespace {

using corvel::CFirmwareLoader;
using corvel::IFirmwareLoader;
using Fault = ferrox::sim::BootConfig::Fault;
using Boot = ferrox::sim::CBootPeer;
using DtpKind = ferrox::sim::DtpFault::Kind;
using PortPair = corvel::test::PortPair;

constexpr std::uint8_t kHardware = 0x2A;

// The boot stage on its own thread.
class BootRun {
 public:
  BootRun(AutoClock& clock, corvel::IPort& port) : m_clock(clock), m_peer(port, m_stop) {}
  ~BootRun() {
    m_stop.Set();
    Join();
  }
  // Returns once the device watches its lines.
  void Start(ferrox::sim::BootConfig config) {
    m_thread = m_clock.Spawn([this, config] { m_result = m_peer.Run(config); });
    if (config.fault != Fault::Unreachable) pellard::WaitFor(m_peer.Listening(), pellard::INFINITE);
  }
  Boot::Result Join() {
    if (m_thread.joinable()) m_clock.Idle([this] { m_thread.join(); });
    return m_result;
  }
  void Stop() { m_stop.Set(); }

 private:
  AutoClock& m_clock;
  pellard::CEvent m_stop;
  Boot m_peer;
  Boot::Result m_result;
  std::thread m_thread;
};

class PortLoaderTest : public ::testing::Test {
 protected:
  AutoClockScope clock;
  WatchedLink link{clock.clock()};
  TempFolder folder;
  BootRun device{clock.clock(), *link.Peer()};

  std::shared_ptr<IFirmwareLoader> Loader(
      const std::vector<std::uint8_t>& loader, const std::optional<std::vector<std::uint8_t>>& image,
      IFirmwareLoader::ECaptureMethod method = IFirmwareLoader::CAPTURE_BY_LINES, unsigned long maxBaud = 0) {
    const std::wstring loaderPath = folder.Write("loader.ldr", loader);
    const std::wstring imagePath = image ? folder.Write("image.ldp", *image) : std::wstring();
    return IFirmwareLoader::CreateInstance(link.System(), false, maxBaud, method, loaderPath.c_str(),
                                           imagePath.c_str());
  }
};

std::uint32_t BigEndianWordAfter(const std::vector<std::uint8_t>& sent, const std::vector<std::uint8_t>& part,
                                 std::size_t& at) {
  auto it = std::search(sent.begin(), sent.end(), part.begin(), part.end());
  at = static_cast<std::size_t>(it - sent.begin());
  if (it == sent.end() || sent.end() - (it + static_cast<std::ptrdiff_t>(part.size())) < 4) return 0;
  auto w = it + static_cast<std::ptrdiff_t>(part.size());
  return (std::uint32_t{w[0]} << 24) | (std::uint32_t{w[1]} << 16) | (std::uint32_t{w[2]} << 8) | w[3];
}

TEST_F(PortLoaderTest, CapturesAndLoadsLoaderThenImage) {
  const auto loaderBytes = LoaderFile(kHardware, 280);
  const auto imageBytes = ImageFile(kHardware, 5000);
  auto loader = Loader(loaderBytes, imageBytes);
  auto log = std::make_shared<ProgressLog>(*loader, clock.clock());
  loader->Subscribe(log, IFirmwareLoader::EVENT_PROGRESS);
  device.Start({});
  link.ClearRecording();

  EXPECT_EQ(RunLoader(*loader, clock.clock()), 0u);
  const Boot::Result result = device.Join();
  EXPECT_EQ(result.outcome, Boot::Outcome::Loaded);
  EXPECT_EQ(result.loader, loaderBytes);
  EXPECT_EQ(result.image, imageBytes);
  EXPECT_EQ(log->Stages(), (std::vector<unsigned>{1, 2, 3, 8}));
  EXPECT_TRUE(log->Monotone());
  unsigned percent = 0;
  EXPECT_EQ(loader->GetProgress(percent), 8u);
  EXPECT_EQ(percent, 100u);

  // The verdict 1, the loader and its big-endian check word, as one run on the wire.
  const std::vector<std::uint8_t> sent = link.pair().Sent(PortPair::A);
  std::size_t at = 0;
  EXPECT_EQ(BigEndianWordAfter(sent, loaderBytes, at), ferrox::sim::LoaderCheckWord(loaderBytes));
  ASSERT_GT(at, 0u);
  EXPECT_EQ(sent[at - 1], 1u);
}

// The loader goes in chunks of 128, 128 and 44 bytes, each after one and a half times its line
// time at the pacing rate (the port's 9600 baud unless the limit is lower).
TEST_F(PortLoaderTest, PacesTheLoaderChunks) {
  struct Case {
    unsigned long maxBaud;
    std::uint64_t stageMs;
  };
  for (const Case c : {Case{0, 200 + 200 + 69}, Case{4800, 400 + 400 + 138}, Case{19200, 200 + 200 + 69}}) {
    SCOPED_TRACE(c.maxBaud);
    WatchedLink own(clock.clock());
    BootRun boot(clock.clock(), *own.Peer());
    const std::wstring path = folder.Write("paced.ldr", LoaderFile(kHardware, 280));
    auto loader = IFirmwareLoader::CreateInstance(own.System(), false, c.maxBaud,
                                                  IFirmwareLoader::CAPTURE_BY_LINES, path.c_str(), L"");
    auto log = std::make_shared<ProgressLog>(*loader, clock.clock());
    loader->Subscribe(log, IFirmwareLoader::EVENT_PROGRESS);
    boot.Start({});
    EXPECT_EQ(RunLoader(*loader, clock.clock()), 0u);
    std::optional<std::uint64_t> start, end;
    for (const auto& e : log->Entries()) {
      if (e.stage == 2 && e.percent == 0) start = e.at;
      if (e.stage == 2 && e.percent == 100 && !end) end = e.at;
    }
    ASSERT_TRUE(start && end);
    EXPECT_EQ(*end - *start, c.stageMs);
  }
}

TEST_F(PortLoaderTest, WithoutImageStopsAfterTheLoader) {
  auto loader = Loader(LoaderFile(kHardware, 100), std::nullopt);
  auto log = std::make_shared<ProgressLog>(*loader, clock.clock());
  loader->Subscribe(log, IFirmwareLoader::EVENT_PROGRESS);
  device.Start({});
  EXPECT_EQ(RunLoader(*loader, clock.clock()), 0u);
  EXPECT_EQ(log->Stages(), (std::vector<unsigned>{1, 2, 8}));
  EXPECT_EQ(device.Join().outcome, Boot::Outcome::LoaderOnly);
}

struct LoadCase {
  const char* name;
  std::uint32_t loaderHardware = kHardware;
  std::uint8_t imageHardware = kHardware;
  bool allOnesHeader = false;
  ferrox::sim::BootConfig device;
  IFirmwareLoader::ECaptureMethod method = IFirmwareLoader::CAPTURE_BY_LINES;
  std::uint32_t code = 0;
  std::optional<Boot::Outcome> device_end;  // how the device saw it, where that tells something
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

ferrox::sim::BootConfig Device(Fault fault = Fault::None) {
  ferrox::sim::BootConfig c;
  c.fault = fault;
  return c;
}

LoadCase Case(const char* name, std::uint32_t code, ferrox::sim::BootConfig device = Device()) {
  LoadCase c;
  c.name = name;
  c.code = code;
  c.device = device;
  return c;
}

std::vector<LoadCase> LoadCases() {
  std::vector<LoadCase> cases;
  auto add = [&](LoadCase c) { cases.push_back(c); };
  LoadCase c = Case("LoaderForOtherHardware", 2);
  c.loaderHardware = kHardware + 1;
  c.device_end = Boot::Outcome::Refused;
  add(c);
  add(Case("DeviceGivesNoIdentity", 2, Device(Fault::NoIdentity)));
  ferrox::sim::BootConfig old = Device();
  old.loaderVersion = 1;
  c = Case("DeviceNeedsNewerLoader", 4, old);
  c.device_end = Boot::Outcome::Refused;
  add(c);
  c = Case("ImageForOtherHardware", 3);
  c.imageHardware = kHardware + 1;
  c.device_end = Boot::Outcome::Refused;
  add(c);
  c = Case("ImageForOtherHardwareBehindAllOnes", 3);
  c.imageHardware = kHardware + 1;
  c.allOnesHeader = true;
  c.device_end = Boot::Outcome::Refused;
  add(c);
  c = Case("ImageBehindAllOnesFits", 0);
  c.allOnesHeader = true;
  add(c);
  c = Case("ChecksumRefused", 5, Device(Fault::ChecksumRefused));
  c.device_end = Boot::Outcome::LoaderBad;
  add(c);
  add(Case("StrangeAnswerToTheChecksum", 1, Device(Fault::StrangeAnswer)));
  add(Case("SilentAfterLoader", 7, Device(Fault::SilentAfterLoader)));
  add(Case("SilentAfterImage", 7, Device(Fault::SilentAfterImage)));
  ferrox::sim::BootConfig silentImage = Device();
  silentImage.imageFault = {DtpKind::Silence, 1, 1};
  add(Case("ImageTransferTimesOut", 7, silentImage));
  ferrox::sim::BootConfig abortImage = Device();
  abortImage.imageFault = {DtpKind::Abort, 1, 1};
  add(Case("ImageTransferAborted", 1, abortImage));
  ferrox::sim::BootConfig badCrc = Device();
  badCrc.imageFault = {DtpKind::BadCrc, 2, 3};
  add(Case("ImageBlocksRepeated", 0, badCrc));
  add(Case("DeviceHoldsTheLine", 7, Device(Fault::HoldsLine)));
  // Nothing the handheld sends gets out: the 'U' bursts get no reaction.
  add(Case("DeviceUnreachable", 6, Device(Fault::Unreachable)));
  ferrox::sim::BootConfig echo = Device();
  echo.echo = true;
  c = Case("EchoingDeviceWithEchoCapture", 0, echo);
  c.method = IFirmwareLoader::CAPTURE_BY_LINES_ECHO;
  add(c);
  add(Case("EchoingDeviceWithPlainCapture", 2, echo));
  return cases;
}

class PortLoaderCodeTest : public PortLoaderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PortLoaderCodeTest, GivesTheResultCode) {
  const LoadCase& c = GetParam();
  if (c.device.fault == Fault::HoldsLine || c.device.fault == Fault::Unreachable) {
    // The handheld's port sends only while its CTS is up.
    auto settings = link.System()->GetSettings();
    settings->SetValueById(L"fOutxCtsFlow", pellard::Variant(true));
    link.System()->SetSettings(settings);
  }
  const auto loaderBytes = LoaderFile(c.loaderHardware, 300);
  const auto imageBytes = ImageFile(c.imageHardware, 3000, c.allOnesHeader);
  auto loader = Loader(loaderBytes, imageBytes, c.method);
  device.Start(c.device);
  bool pyrelo = false;
  EXPECT_EQ(RunLoader(*loader, clock.clock(), &pyrelo), c.code);
  EXPECT_EQ(pyrelo, c.code != 0);
  // The device ends on its own, within its own time limits.
  const Boot::Result result = device.Join();
  if (c.device_end) {
    EXPECT_EQ(result.outcome, *c.device_end);
  }
  if (c.code == 0) {
    EXPECT_EQ(result.outcome, Boot::Outcome::Loaded);
    EXPECT_EQ(result.image, imageBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, PortLoaderCodeTest, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortLoaderTest, CodesHaveTheirTexts) {
  EXPECT_EQ(corvel::CPyreloException(PELLARD_HERE, 5).GetMessage(),
            L"The Loader file checksum is incorrect.");
  EXPECT_EQ(corvel::CPyreloException(PELLARD_HERE, 6).GetMessage(), L"Unable to capture the device.");
  EXPECT_EQ(corvel::CPyreloException(PELLARD_HERE, 7).GetMessage(), L"No response from the device.");
  EXPECT_EQ(corvel::CPyreloException(PELLARD_HERE, 6).GetCodeText(), L"6");
  EXPECT_EQ(corvel::CPyreloException(PELLARD_HERE, 6).GetCategoryText(), L"Pyrelo");
  EXPECT_TRUE(corvel::CPyreloException(PELLARD_HERE, 8).GetMessage().empty());
}

TEST_F(PortLoaderTest, StopEndsTheLoadWithCancel) {
  auto loader = Loader(LoaderFile(kHardware, 2000), ImageFile(kHardware, 1000));
  struct StopInLoader final : corvel::INotice {
    IFirmwareLoader* loader = nullptr;
    pellard::CEvent reached;
    void Signal(unsigned, std::uint32_t) override {
      unsigned percent = 0;
      if (loader->GetProgress(percent) == IFirmwareLoader::STAGE_LOADER && percent > 0) reached.Set();
    }
  };
  auto watch = std::make_shared<StopInLoader>();
  watch->loader = loader.get();
  loader->Subscribe(watch, IFirmwareLoader::EVENT_PROGRESS);
  auto failed = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  loader->Subscribe(failed, IFirmwareLoader::EVENT_FAILED);
  device.Start({});
  loader->Start();
  pellard::WaitFor(watch->reached, pellard::INFINITE);
  clock->Idle([&] { loader->Stop(); });
  EXPECT_TRUE(failed->GetHandle().IsSignalled());
  try {
    loader->RethrowError();
    ADD_FAILURE() << "no error stored";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1223u);
  }
  EXPECT_FALSE(loader->IsRunning());
}

// On a handheld whose internal receiver sits on the port, the capture restarts that receiver
// unless it is to be kept.
TEST_F(PortLoaderTest, RestartsTheHandheldsInternalReceiverUnlessKept) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    brackel::test::ScopedFakeHandheld handheld(brackel::EModel::Lumo);
    WatchedLink own(clock.clock());
    handheld->SetInternalPorts(own.System()->GetAddress()->GetName(corvel::IPortAddr::NAME_DEVICE), L"");
    BootRun boot(clock.clock(), *own.Peer());
    const std::wstring path = folder.Write("internal.ldr", LoaderFile(kHardware, 100));
    auto loader = IFirmwareLoader::CreateInstance(own.System(), keep, 0, IFirmwareLoader::CAPTURE_BY_LINES,
                                                  path.c_str(), L"");
    boot.Start({});
    EXPECT_EQ(RunLoader(*loader, clock.clock()), 0u);
    const auto calls = handheld->Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Receiver_Restart"), keep ? 0 : 1);
  }
}

TEST(FirmwareLoaderFactory, RefusesMissingPortOrReceiver) {
  EXPECT_THROW(IFirmwareLoader::CreateInstance(std::shared_ptr<corvel::IPort>(), false, 0,
                                               IFirmwareLoader::CAPTURE_BY_LINES, L"a", L"b"),
               pellard::CWinException);
  EXPECT_THROW(IFirmwareLoader::CreateInstance(std::shared_ptr<corvel::IReceiver>(), L"a", 10, 512, false),
               pellard::CWinException);
}

TEST(FirmwareLoaderCheckWord, FoldsEveryByte) {
  const std::uint8_t bytes[] = {0x01, 0x80, 0xFF};
  std::uint32_t w = 0;
  for (std::uint8_t b : bytes) w = b ^ (w >> 25) ^ (w << 7);
  EXPECT_EQ(CFirmwareLoader::CheckWord(0, bytes, 3), w);
  EXPECT_EQ(w, ((0x01u << 14) ^ (0x80u << 7) ^ 0xFFu));
}

}  // namespace
}  // namespace ferrox::test
