// Posting window messages through the installed sink.
#include <gtest/gtest.h>

#include <vector>

#include "pellard/message.h"

namespace {

using namespace pellard;

// Checks that PostMessage passes its arguments to the installed sink and returns the sink's
// answer, or false when none is installed, and that PostMessageOnce prefers a sink of its own. The
// sinks are shared state and capture locals of the tests by reference, so each test ends by
// setting nullptr.
TEST(PostMessage, GoesToTheSinkAndAPostToADeadWindowIsDropped) {
  HWND live = reinterpret_cast<HWND>(std::uintptr_t{0x10});
  HWND dead = reinterpret_cast<HWND>(std::uintptr_t{0x20});
  EXPECT_FALSE(PostMessage(live, WM_APP + 4, 0, 0)) << "no window layer installed";
  struct Posted {
    HWND w;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  std::vector<Posted> posted;
  SetMessageSink([&](HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (w != live) return false;
    posted.push_back({w, msg, wp, lp});
    return true;
  });
  EXPECT_TRUE(PostMessage(live, WM_APP + 2, WPARAM{7} << 16, -1));
  EXPECT_FALSE(PostMessage(dead, WM_APP + 2, 0, 0));
  EXPECT_FALSE(PostMessage(nullptr, WM_APP + 2, 0, 0));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].msg, 0x8002u);
  EXPECT_EQ(posted[0].wp >> 16, 7u);
  EXPECT_EQ(posted[0].lp, -1);
  SetMessageSink(nullptr);
  EXPECT_FALSE(PostMessage(live, WM_APP, 0, 0));
}

// A sink for posts of one kind only takes the posts made that way; without one, PostMessageOnce
// goes to the plain sink.
TEST(PostMessage, OncePostsGoToTheirOwnSinkWhenThereIsOne) {
  HWND live = reinterpret_cast<HWND>(std::uintptr_t{0x10});
  int plain = 0, once = 0;
  // The returned lambda refers to the caller's counter, not to a copy, so plain and once can be
  // read directly.
  const auto count = [](int& n) {
    return [&n](HWND, UINT, WPARAM, LPARAM) {
      ++n;
      return true;
    };
  };
  SetMessageSink(count(plain));
  EXPECT_TRUE(PostMessageOnce(live, WM_APP, 0, 0));
  EXPECT_EQ(plain, 1);
  SetMessageSink(count(plain), count(once));
  EXPECT_TRUE(PostMessageOnce(live, WM_APP, 0, 0));
  EXPECT_TRUE(PostMessage(live, WM_APP, 0, 0));
  // One comes from the once post made while there was only the plain sink, the other from the
  // plain post just above.
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(once, 1);
  SetMessageSink(nullptr);
  EXPECT_FALSE(PostMessageOnce(live, WM_APP, 0, 0));
}

}  // namespace
