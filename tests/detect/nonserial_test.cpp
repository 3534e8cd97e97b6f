// Detection over a link that is no serial line: the receiver is tested once, with an empty test
// body, and the description carries no port settings. The link is an in-memory pair end that
// presents itself with a network address, so the simulated receiver still answers through bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "corvel/IPortAddr.h"
#include "corvel/IReceiverDetector.h"
#include "detect_rig.h"

namespace ferrox::test {
namespace {

// Everything goes to the wrapped end; only the address is another.
class AddressedPort final : public corvel::IPort {
 public:
  AddressedPort(std::shared_ptr<corvel::IPort> inner, std::shared_ptr<const corvel::IPortAddr> address)
      : m_inner(std::move(inner)), m_address(std::move(address)) {}

  bool Subscribe(const corvel::INoticePtr& notice, unsigned event) override {
    return m_inner->Subscribe(notice, event);
  }
  bool Unsubscribe(const corvel::INoticePtr& notice, unsigned event) override {
    return m_inner->Unsubscribe(notice, event);
  }
  bool IsOpen() const override { return m_inner->IsOpen(); }
  void Close() override { m_inner->Close(); }
  bool SetOption(unsigned option, std::uint32_t value) override { return m_inner->SetOption(option, value); }
  void Purge(std::uint32_t flags) override { m_inner->Purge(flags); }
  unsigned Write(const void* data, unsigned length) override { return m_inner->Write(data, length); }
  unsigned Read(void* buffer, unsigned length) override { return m_inner->Read(buffer, length); }
  bool Drain(std::uint32_t timeoutMs) override { return m_inner->Drain(timeoutMs); }
  void CallFunction(std::shared_ptr<corvel::IPropertySet>& result, const wchar_t* name,
                    const std::shared_ptr<corvel::IPropertySet>& arguments) override {
    m_inner->CallFunction(result, name, arguments);
  }
  std::shared_ptr<const corvel::IPortAddr> GetAddress() const override { return m_address; }
  void Open() override { m_inner->Open(); }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { return m_inner->GetSettings(); }
  void SetSettings(const std::shared_ptr<corvel::IPropertySet>& settings) override {
    m_inner->SetSettings(settings);
  }
  std::shared_ptr<corvel::IPropertySet> GetLineStatus() const override { return m_inner->GetLineStatus(); }

 private:
  const std::shared_ptr<corvel::IPort> m_inner;
  const std::shared_ptr<const corvel::IPortAddr> m_address;
};

bool Empty(const std::shared_ptr<corvel::IPropertySet>& set) {
  return !set || set->GetCount() == 0;
}

struct LinkCase {
  const char* name;
  std::shared_ptr<const corvel::IPortAddr> (*address)();
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

class NonSerialDetection : public ::testing::TestWithParam<LinkCase> {};

TEST_P(NonSerialDetection, OneTestWithAnEmptyBodyAndNoPortSettings) {
  AutoClockScope clock;
  WatchedLink link(clock.clock());
  SimOnPair receiver(L"KX_MAIN");
  // The line runs at the simulated port's frame, so only the address makes the link non-serial.
  link.System()->SetSettings(Settings({{L"BaudRate", pellard::Variant::UInt(115200)}}, link.System()));
  receiver.sim.SetValue(L"/par/dev/ser/a/rate", L"115200");
  receiver.Attach(L"dev/ser/a", link.Peer());
  auto port = std::make_shared<AddressedPort>(link.System(), GetParam().address());
  auto detector = corvel::IReceiverDetector::CreateInstance(port);
  DetectorEvents events;
  events.Watch(detector);
  link.ClearRecording();

  detector->Start(false, false, 0);
  ASSERT_TRUE(events.WaitDone(clock.clock()));
  const auto result = detector->GetResult();
  EXPECT_EQ(Text(result->GetDeviceInfo(), L"Receiver Name"), L"KX_MAIN");
  EXPECT_TRUE(Empty(result->GetPortSettings()));
  EXPECT_EQ(events.Rates().size(), 1u) << "tested once";
  const auto sentBytes = link.pair().Sent(corvel::test::PortPair::A);
  const std::string sent(sentBytes.begin(), sentBytes.end());
  // The test command is the tag alone: nothing between its closing % and the line end.
  const std::size_t tag = sent.find("%TEST");
  ASSERT_NE(tag, std::string::npos) << sent;
  const std::size_t close = sent.find('%', tag + 1);
  ASSERT_NE(close, std::string::npos) << sent;
  EXPECT_EQ(sent.substr(close + 1, 2), "\r\n") << sent;
  clock->Idle([&] { detector.reset(); });
}

INSTANTIATE_TEST_SUITE_P(
    Links, NonSerialDetection,
    ::testing::Values(
        LinkCase{"tcp", [] { return corvel::IPortAddr::CreateInstance_TCP(L"127.0.0.1", L"8002"); }},
        LinkCase{"udp", [] { return corvel::IPortAddr::CreateInstance_UDP(L"127.0.0.1", L"8002"); }}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ferrox::test
