// Notices and the notifier: message packing, waitable records, delivery order, exceptions and
// re-entrant subscribers.
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "corvel/INotice.h"
#include "pellard/event.h"
#include "pellard/lock.h"
#include "pellard/message.h"
#include "port_test_util.h"
#include "rcvlib/notifier/notifier.h"

namespace ferrox::test::ports {
namespace {

using corvel::CNotifier;
using corvel::INotice;
using corvel::INoticeMsg;
using corvel::INoticeOverlapped;

// The defaulted comparison covers all four members, so comparing two lists of posts checks window,
// message and both parameters.
struct Post {
  pellard::HWND window;
  pellard::UINT message;
  pellard::WPARAM wParam;
  pellard::LPARAM lParam;
  bool operator==(const Post&) const = default;
};

// A message sink that records what reaches live windows and drops posts to others.
class RecordingSink {
 public:
  // The lambda holds a pointer to this object, so a RecordingSink must stay where it was built
  // while it is installed.
  RecordingSink() {
    pellard::SetMessageSink([this](pellard::HWND w, pellard::UINT m, pellard::WPARAM wp, pellard::LPARAM lp) {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The answer false reaches the caller of PostMessage, which is how a test sees that the
      // window is gone.
      if (!m_live.count(w)) return false;
      m_posts.push_back({w, m, wp, lp});
      return true;
    });
  }
  // Takes the lambda out before the members it uses are destroyed.
  ~RecordingSink() { pellard::SetMessageSink(nullptr); }
  void AddWindow(pellard::HWND w) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.insert(w);
  }
  std::vector<Post> Posts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_posts;
  }

 private:
  mutable std::mutex m_mutex;
  std::set<pellard::HWND> m_live;
  std::vector<Post> m_posts;
};

// The handle is just a number in disguise: the sink compares it and never follows it.
pellard::HWND Window(std::uintptr_t id) {
  return reinterpret_cast<pellard::HWND>(id);
}

TEST(NoticeMsg, PostsEventInTheLowWordAndCodeInTheHighWordOncePerSignal) {
  RecordingSink sink;
  sink.AddWindow(Window(0x10));
  auto notice = INoticeMsg::CreateInstance(Window(0x10), pellard::WM_APP + 2, 0x1234);
  CNotifier source;
  // Event 9 is subscribed first on purpose; the posts must follow the order of the Notify calls,
  // not that of the subscriptions.
  ASSERT_TRUE(source.Subscribe(notice, 9));
  ASSERT_TRUE(source.Subscribe(notice, 1));

  source.Notify(1);
  source.Notify(9, 77);
  source.Notify(1);

  // The notice's own 0x1234 goes to the high word and the event to the low one: 0x1234 shifted by
  // 16 bits, plus 1, is 0x12340001. The code given to Notify travels in lParam, 77 for event 9 and
  // 0 where none was given.
  const std::vector<Post> expected = {{Window(0x10), pellard::WM_APP + 2, 0x12340001, 0},
                                      {Window(0x10), pellard::WM_APP + 2, 0x12340009, 77},
                                      {Window(0x10), pellard::WM_APP + 2, 0x12340001, 0}};
  EXPECT_EQ(sink.Posts(), expected);
  EXPECT_EQ(INoticeMsg::PackWParam(1, 0), 1u) << "event 1 with code 0 is wParam 1";
}

TEST(NoticeMsg, APostToAWindowThatIsGoneIsDropped) {
  RecordingSink sink;
  sink.AddWindow(Window(0x20));
  auto dead = INoticeMsg::CreateInstance(Window(0x99), pellard::WM_APP + 2, 0);
  auto live = INoticeMsg::CreateInstance(Window(0x20), pellard::WM_APP + 3, 0);
  CNotifier source;
  source.Subscribe(dead, 5);
  source.Subscribe(live, 5);
  // Both notices count although a single post arrives, because Notify counts notices that did not
  // throw.
  EXPECT_EQ(source.Notify(5), 2u) << "a dropped post is no failure of the notice";
  ASSERT_EQ(sink.Posts().size(), 1u);
  EXPECT_EQ(sink.Posts()[0].window, Window(0x20));
  // Asked directly, PostMessage does report the loss; the notice keeps that answer to itself.
  EXPECT_FALSE(pellard::PostMessage(Window(0x99), pellard::WM_APP, 0, 0));
}

TEST(NoticeOverlapped, RecordsTheCodeAndSetsItsEvent) {
  auto notice = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  EXPECT_EQ(pellard::WaitFor(*notice, 0), pellard::WAIT_TIMEOUT);
  notice->Signal(8, 995);
  const auto record = notice->GetRecord();
  EXPECT_EQ(record.event, 8u);
  EXPECT_EQ(record.code, 995u);
  // The record's handle and the notice stand for the same event. This wait uses up the signal, so
  // the one on the notice below times out.
  EXPECT_EQ(pellard::WaitFor(record.handle, 0), pellard::WAIT_OBJECT_0);
  EXPECT_EQ(pellard::WaitFor(*notice, 0), pellard::WAIT_TIMEOUT) << "auto reset: one wait takes the signal";
}

TEST(NoticeOverlapped, ManualResetAndInitialStateAreHonoured) {
  // With manual reset the signal survives both waits below and goes away only with Reset.
  auto manual = INoticeOverlapped::CreateInstance({.manualReset = true, .initialState = false});
  manual->Signal(1, 0);
  EXPECT_EQ(pellard::WaitFor(*manual, 0), pellard::WAIT_OBJECT_0);
  EXPECT_EQ(pellard::WaitFor(*manual, 0), pellard::WAIT_OBJECT_0);
  manual->Reset();
  EXPECT_EQ(pellard::WaitFor(*manual, 0), pellard::WAIT_TIMEOUT);

  // Set from the start without any Signal, so the first wait succeeds while the code is still 0.
  auto initially = INoticeOverlapped::CreateInstance(nullptr, false, true);
  EXPECT_EQ(pellard::WaitFor(*initially, 0), pellard::WAIT_OBJECT_0);
  EXPECT_EQ(initially->GetCode(), 0u);
}

// A notice that runs a function when signalled.
class CallbackNotice final : public INotice {
 public:
  explicit CallbackNotice(std::function<void(unsigned, std::uint32_t)> f) : m_f(std::move(f)) {}
  // An exception from the function passes through to the notifier, which the tests below use to
  // play a failing notice.
  void Signal(unsigned event, std::uint32_t code) override { m_f(event, code); }

 private:
  std::function<void(unsigned, std::uint32_t)> m_f;
};

TEST(Notifier, SignalsInSubscriptionOrderAndSwallowsANoticesException) {
  CNotifier source;
  std::vector<int> order;
  auto first = std::make_shared<CallbackNotice>([&](unsigned, std::uint32_t) { order.push_back(1); });
  auto throwing = std::make_shared<CallbackNotice>([&](unsigned, std::uint32_t) {
    // One exception is of the library's own type and the next is a plain standard one; the
    // notifier has to catch both, or the last notice would not be reached.
    order.push_back(2);
    throw pellard::CWinException(PELLARD_HERE, L"Test", 1359);
  });
  auto alsoThrowing = std::make_shared<CallbackNotice>([&](unsigned, std::uint32_t) {
    order.push_back(3);
    throw std::runtime_error("not a CStdException");
  });
  auto last = std::make_shared<CallbackNotice>([&](unsigned, std::uint32_t) { order.push_back(4); });
  for (const auto& n : {first, throwing, alsoThrowing, last}) ASSERT_TRUE(source.Subscribe(n, 3));

  // Four notices are called and two of them throw, so 4 - 2 = 2 are counted.
  EXPECT_EQ(source.Notify(3), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Notifier, SubscribeAndUnsubscribeRules) {
  CNotifier source;
  auto a = INoticeOverlapped::CreateInstance();
  auto b = INoticeOverlapped::CreateInstance();
  EXPECT_FALSE(source.Subscribe(nullptr, 1));
  // Event 0 cannot be subscribed, as Unsubscribe takes 0 to mean all events.
  EXPECT_FALSE(source.Subscribe(a, 0));
  EXPECT_TRUE(source.Subscribe(a, 1));
  EXPECT_FALSE(source.Subscribe(a, 1)) << "once per event";
  EXPECT_TRUE(source.Subscribe(a, 9));
  EXPECT_TRUE(source.Subscribe(b, 9));

  EXPECT_TRUE(source.Unsubscribe(a, 0)) << "0: every event of the notice";
  EXPECT_FALSE(source.HasSubscribers(1));
  // The call above took a off both 1 and 9, so b alone is left to be counted here.
  EXPECT_EQ(source.Notify(9), 1u);
  EXPECT_EQ(pellard::WaitFor(*b, 0), pellard::WAIT_OBJECT_0);
  // False tells that there was nothing to remove.
  EXPECT_FALSE(source.Unsubscribe(a, 9));
  EXPECT_TRUE(source.Unsubscribe(nullptr, 0)) << "an empty notice with 0: everything";
  EXPECT_FALSE(source.HasSubscribers(9));
  EXPECT_FALSE(source.Unsubscribe(nullptr, 9));
}

TEST(Notifier, ASubscriberMayChangeTheSubscriptionsAndNotifyAgainFromItsSignal) {
  CNotifier source;
  auto later = INoticeOverlapped::CreateInstance();
  // Declared before it is assigned so that the lambda can name it. The lambda captures it by
  // reference; a copy would make the notice own itself and never be freed.
  std::shared_ptr<CallbackNotice> self;
  int calls = 0;
  self = std::make_shared<CallbackNotice>([&](unsigned event, std::uint32_t) {
    ++calls;
    // Event 2 would come back here if the removal below did not work. It would then raise the
    // count to 2 and stop, without a further nested Notify.
    if (event != 1) return;
    source.Unsubscribe(self, 0);
    source.Subscribe(later, 2);
    source.Notify(2);  // nested delivery on the same thread: the notifier holds no lock here
  });
  source.Subscribe(self, 1);
  source.Subscribe(self, 2);
  source.Notify(1);
  EXPECT_EQ(calls, 1) << "removed before the nested event 2";
  // A notice subscribed during a delivery is reached by the nested Notify that follows it.
  EXPECT_EQ(pellard::WaitFor(*later, 0), pellard::WAIT_OBJECT_0);
  source.Notify(1);
  EXPECT_EQ(calls, 1);
}

TEST(Notifier, NeitherSubscribingNorNotifyingWaitsForTheObjectLock) {
  CNotifier source;
  pellard::CEvent locked;
  pellard::CEvent release;
  std::thread holder([&] {
    // Another thread holds the lock, since a thread that already owns a lock may be able to enter
    // it again and would prove nothing.
    pellard::CLocker lock(&source);
    locked.Set();
    pellard::WaitFor(release, kGuardMs);
  });
  // Without this wait the calls below could run before the lock is taken, and the test would pass
  // for no reason.
  ASSERT_EQ(pellard::WaitFor(locked, kGuardMs), pellard::WAIT_OBJECT_0);
  auto notice = INoticeOverlapped::CreateInstance();
  EXPECT_TRUE(source.Subscribe(notice, 4));
  EXPECT_EQ(source.Notify(4), 1u);
  EXPECT_EQ(pellard::WaitFor(*notice, 0), pellard::WAIT_OBJECT_0);
  // Must come before the join, or the holder would sit out its whole guard time.
  release.Set();
  holder.join();
}

}  // namespace
}  // namespace ferrox::test::ports
