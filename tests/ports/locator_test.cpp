// Locators: the serial scan over a folder laid out like /dev, the fake search on virtual time, and
// what a machine without Bluetooth answers.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "corvelport/fakelocator.h"
#include "corvelport/locators.h"
#include "corvelport/netports.h"
#include "pellard/clock.h"
#include "port_test_util.h"

namespace ferrox::test::ports {
namespace {

namespace fs = std::filesystem;
using corvel::IPortAddr;
using corvel::IPortLocator;

// Records the locator's events in order and lets the test wait for the end of a search.
class EventLog final : public corvel::INotice {
 public:
  // The event is recorded before the waiter is woken, so a test that has waited on Ended() finds
  // the closing event already in Events().
  void Signal(unsigned event, std::uint32_t code) override {
    {
      // The inner scope gives the lock back before m_ended is signalled, so a woken test does not
      // run into it in Events().
      std::lock_guard<std::mutex> lock(m_mutex);
      m_events.push_back(event);
    }
    if (event == IPortLocator::EVENT_ENDED) m_ended->Signal(event, code);
  }
  // Returns a copy made under the lock, since a search may still be adding events from another
  // thread.
  std::vector<unsigned> Events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }
  const corvel::INoticeOverlappedPtr& Ended() const { return m_ended; }

 private:
  mutable std::mutex m_mutex;
  std::vector<unsigned> m_events;
  corvel::INoticeOverlappedPtr m_ended = corvel::INoticeOverlapped::CreateInstance();
};

// One log takes both events, which keeps their order relative to each other. Call it before Start,
// or the first events may be signalled with nobody subscribed.
std::shared_ptr<EventLog> Watch(const std::shared_ptr<IPortLocator>& locator) {
  auto log = std::make_shared<EventLog>();
  locator->Subscribe(log, IPortLocator::EVENT_FOUND);
  locator->Subscribe(log, IPortLocator::EVENT_ENDED);
  return log;
}

// Takes the results out of the locator: a second call returns only what was found since the first,
// as the fake search relies on.
std::vector<std::shared_ptr<const IPortAddr>> Drain(const std::shared_ptr<IPortLocator>& locator) {
  std::vector<std::shared_ptr<const IPortAddr>> out;
  std::shared_ptr<const IPortAddr> a;
  while (locator->GetNext(a)) out.push_back(a);
  // GetNext must also empty its argument when it returns false; otherwise the last address would
  // still be in it.
  EXPECT_FALSE(a);
  return out;
}

class TempTree {
 public:
  TempTree() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ferrox-dev-XXXXXX";
    root = ::mkdtemp(pattern);
  }
  ~TempTree() { fs::remove_all(root); }
  // Makes the parent folders first, because ofstream creates just the file. The stream is a
  // temporary and closes at the end of its statement, so the content is written before a locator
  // looks at it.
  void File(const std::string& relative, const std::string& content = {}) {
    fs::create_directories(fs::path(root + "/" + relative).parent_path());
    std::ofstream(root + "/" + relative) << content;
  }
  std::string root;
};

// Seven names go in and four addresses come out: tty0 and null are no serial devices here, and
// ttyS1 is dropped for its type.
TEST(SerialLocator, ListsEachDeviceOnceWithItsStableLinkAndSkipsEmptyUartSlots) {
  TempTree tree;
  for (const char* name : {"ttyUSB0", "ttyACM1", "ttyS0", "ttyS1", "tty0", "rfcomm0", "null"})
    tree.File(std::string("dev/") + name);
  fs::create_directories(tree.root + "/dev/serial/by-id");
  // The target is relative to the link's own folder: from dev/serial/by-id, two steps up lead to
  // dev/ttyUSB0. The locator has to resolve it that way to see that link and device are one.
  fs::create_symlink("../../ttyUSB0", tree.root + "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
  // The type file tells the two ttyS ports apart: 4 keeps ttyS0, 0 leaves ttyS1 out. ttyACM1 and
  // rfcomm0 have no such file and are listed all the same.
  tree.File("sys/ttyS0/type", "4\n");
  tree.File("sys/ttyS1/type", "0\n");

  // All three folders lie in the temporary tree, so the devices of the machine running the test do
  // not show up in the result.
  auto locator = corvel::detail::MakeSerialLocator(
      {tree.root + "/dev", tree.root + "/dev/serial/by-id", tree.root + "/sys"});
  EXPECT_EQ(locator->GetType(), IPortAddr::Serial);
  EXPECT_TRUE(locator->IsAvailable());
  auto log = Watch(locator);
  locator->Start(-1, IPortLocator::START_FIRST_SEARCH);
  ASSERT_TRUE(Await(log->Ended()));
  EXPECT_FALSE(locator->IsRunning());

  // The comparison below includes the order: the device with a link comes first, then the others
  // by name. The friendly name is the link's file name and stays empty without a link.
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& a : Drain(locator)) {
    EXPECT_EQ(a->GetType(), IPortAddr::Serial);
    found.emplace_back(a->GetPhysicalName().toUtf8(), a->GetFriendlyName().toUtf8());
  }
  const std::string dev = tree.root + "/dev/";
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                       {dev + "serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0",
                        "usb-FTDI_FT232R_USB_UART_A1-if00-port0"},
                       {dev + "rfcomm0", ""},
                       {dev + "ttyACM1", ""},
                       {dev + "ttyS0", ""}}));
  // One event 1 for each of the four addresses, then a single 8.
  EXPECT_EQ(log->Events(), (std::vector<unsigned>{1, 1, 1, 1, 8}));
}

// The member order matters: the manual clock is in force before the locator is created, and the
// locator is destroyed before the scoped clock.
class FakeSearch : public ::testing::Test {
 protected:
  std::shared_ptr<pellard::ManualClock> clock = std::make_shared<pellard::ManualClock>(1000);
  pellard::ScopedClock scoped{clock};
  std::shared_ptr<corvel::test::FakeLocator> locator =
      corvel::test::FakeLocator::Create(IPortAddr::Bluetooth);
  std::shared_ptr<const IPortAddr> rover =
      corvel::CBluetoothPortAddr::CreateInstance(0x0011223344AAull, 0x1F00, L"Rover", nullptr, -60, 90);
  std::shared_ptr<const IPortAddr> base =
      corvel::CBluetoothPortAddr::CreateInstance(0x0011223344BBull, 0x1F00, L"Base", nullptr, -70, 80);
};

TEST_F(FakeSearch, ResultsComeOnTheClockDuplicatesIncludedAndEndWithEvent8) {
  // Each delay counts from the result before it: rover at 100 ms, base at 150 ms, and rover again
  // at 150 ms.
  locator->SetScript({{rover, 100}, {base, 50}, {rover, 0}});
  auto log = Watch(locator);
  auto firstFound = corvel::INoticeOverlapped::CreateInstance();
  locator->Subscribe(firstFound, IPortLocator::EVENT_FOUND);
  locator->Start(-1, 2);
  EXPECT_TRUE(locator->IsRunning());
  // The search has to be asleep before the clock moves. A pause that began after the Advance would
  // count from the later time and not end.
  ASSERT_TRUE(clock->WaitForSleepers(1));
  EXPECT_TRUE(Drain(locator).empty()) << "nothing before its time";

  clock->Advance(100);
  ASSERT_TRUE(AwaitReal(firstFound));
  auto first = Drain(locator);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->GetFriendlyName(), L"Rover");

  ASSERT_TRUE(clock->WaitForSleepers(1));  // the pause before the next result has begun
  // This one step ends the search: base falls due after 50 ms and the second rover follows with no
  // delay.
  clock->Advance(50);
  ASSERT_TRUE(AwaitReal(log->Ended()));
  const auto rest = Drain(locator);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0]->GetFriendlyName(), L"Base");
  EXPECT_EQ(rest[1]->GetPhysicalName(), rover->GetPhysicalName());
  EXPECT_EQ(log->Events(), (std::vector<unsigned>{1, 1, 1, 8}));
  EXPECT_EQ(locator->GetLastOptions(), 2u);
}

TEST_F(FakeSearch, StopEndsASearchEarlyAndEvent8StillComesLast) {
  locator->SetScript({{rover, 0}, {base, 10000}});
  auto log = Watch(locator);
  locator->Start(-1, 0);
  ASSERT_TRUE(clock->WaitForSleepers(1));
  locator->Stop();
  EXPECT_FALSE(locator->IsRunning());
  // Nothing is awaited here, so Stop itself must have seen the search end and event 8 signalled
  // before it returned.
  EXPECT_EQ(log->Events(), (std::vector<unsigned>{1, 8}));
  EXPECT_EQ(Drain(locator).size(), 1u);

  locator->Stop();  // nothing runs: nothing happens
  EXPECT_EQ(log->Events().size(), 2u);
  locator->SetScript({{base, 10000}});
  locator->Start(-1, 0);
  // The clock stands still, so base is never found. The log grows by an 8 from this restart and
  // another from the Stop below, giving 1, 8, 8, 8.
  locator->Start(-1, 0);  // restarting ends the running search first
  locator->Stop();
  EXPECT_EQ(log->Events(), (std::vector<unsigned>{1, 8, 8, 8}));
  EXPECT_EQ(locator->GetStartCount(), 3u);
}

// Two different answers: an empty pointer where no locator exists, and a real locator that reports
// itself unavailable and ends its search at once with event 8 and no result.
TEST(Locators, TransportsWithoutALocatorAndAMachineWithoutBluetooth) {
  EXPECT_FALSE(IPortLocator::CreateInstance(IPortAddr::TCP));
  EXPECT_FALSE(IPortLocator::CreateInstance(IPortAddr::UDP));
  EXPECT_FALSE(IPortLocator::CreateInstance(IPortAddr::Serial, 2));
  for (unsigned driver : {1u, 3u}) {
    auto ble = IPortLocator::CreateInstance(IPortAddr::BluetoothSmart, driver);
    ASSERT_TRUE(ble);
    EXPECT_FALSE(ble->IsAvailable());
    auto log = Watch(ble);
    ble->Start(-1, 2);
    ASSERT_TRUE(Await(log->Ended()));
    EXPECT_EQ(log->Events(), std::vector<unsigned>{8});
  }
  auto bluetooth = IPortLocator::CreateInstance(IPortAddr::Bluetooth);
  ASSERT_TRUE(bluetooth);
  EXPECT_EQ(bluetooth->GetType(), IPortAddr::Bluetooth);
  // The skip stands this late so that the checks above run on every machine; only the last answer
  // depends on the adapter.
  if (corvel::detail::HasBluetoothAdapter()) GTEST_SKIP() << "this machine has a Bluetooth adapter";
  EXPECT_FALSE(bluetooth->IsAvailable());
}

TEST(Rfcomm, ConnectsOnlyWhereThereIsAnAdapter) {
  if (!corvel::detail::HasBluetoothAdapter()) GTEST_SKIP() << "no Bluetooth adapter";
  // With an adapter: an address no device has is not reached, and the port says so.
  auto port = corvel::IPort::CreateInstance(
      IPortAddr::CreateInstance_BluetoothClassic(L"00:00:00:00:00:01", 0, L"", nullptr, 0, 0));
  // Any code but 0 will do, since 0 is what CodeOf gives when nothing is thrown.
  EXPECT_NE(CodeOf([&] { port->Open(); }), 0u);
  EXPECT_FALSE(port->IsOpen());
}

}  // namespace
}  // namespace ferrox::test::ports
