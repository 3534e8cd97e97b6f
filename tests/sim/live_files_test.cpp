// Files of the simulated receiver program through the SDK over its pty: the file copier moves a
// megabyte up and back byte for byte by block transfer, and GetFileInfo sees the file with its
// size and a write time of its own.
#include <gtest/gtest.h>

#include "corvel/INotice.h"
#include "pellard/systime.h"
#include "pellard/wait.h"
#include "sdk_client.h"
#include "simrcv_process.h"
#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/IFileCopier.h"

namespace {

using corvel::IFileCopier;

constexpr std::uint32_t kGuardMs = 120000;

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t x = 12345;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(x >> 16);
  }
  return bytes;
}

// Runs one copy to its end; false when it failed or the guard ended the wait.
bool Copy(IFileCopier& copier, std::vector<std::uint8_t>& local, const wchar_t* path, unsigned direction) {
  auto ended = corvel::INoticeOverlapped::CreateInstance(corvel::INoticeOverlapped::Options{true, false});
  copier.Subscribe(ended, IFileCopier::EVENT_THREAD_ENDED);
  copier.Start(corvel::IDataAccessor::CreateInstance(local), path, 10, 32768, direction, IFileCopier::MODE_OVERWRITE);
  const bool done = pellard::WaitAny({ended.get()}, kGuardMs) == pellard::WAIT_OBJECT_0;
  copier.Unsubscribe(ended, 0);
  if (!done) return false;
  try {
    copier.RethrowError();
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return false;
  }
  return true;
}

TEST(SimLiveFiles, AMegabyteUpAndBackOverThePtyByteForByte) {
  ferrox::test::SimProcess sim({"--quiet", "--no-tcp"});
  ferrox::test::SdkClient sdk(sim.PtyPath());
  std::vector<std::uint8_t> data = Pattern(1u << 20);
  auto copier = IFileCopier::CreateInstance(sdk.receiver);
  ASSERT_TRUE(Copy(*copier, data, L"/log/big.bin", IFileCopier::TO_RECEIVER));

  pellard::SYSTEMTIME time{};
  EXPECT_EQ(sdk.mate->GetFileInfo(L"big.bin", time, false), 1 << 20);
  EXPECT_GE(time.wYear, 2024) << "the file has the time it was written";
  EXPECT_EQ(sdk.mate->GetFileInfo(L"/log/nothing.bin", time, true), -1);

  std::vector<std::uint8_t> back;
  ASSERT_TRUE(Copy(*copier, back, L"/log/big.bin", IFileCopier::FROM_RECEIVER));
  EXPECT_TRUE(back == data);
}

}  // namespace
