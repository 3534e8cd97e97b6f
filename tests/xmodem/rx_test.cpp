// The XMODEM sender against lrzsz's rx, an independent receiver, over a serial port on a pty.
// Real time runs here (rx is another process); every wait has a guard and the verdict comes from
// the file rx wrote and its exit status. rx answers the first EOT only after its own time-out
// (with a NAK, asking for the EOT again), so each transfer ends some seconds after its last block.
#include <gtest/gtest.h>

#include <string>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "rcvlib/xmodem/xmodem.h"
#include "support/file_bytes.h"
#include "support/rx_peer.h"
#include "support/temp_dir.h"

namespace ferrox::test {
namespace {

using corvel::CXMODEM;

std::string Payload(std::size_t n) {
  std::string s(n, '\0');
  std::uint32_t x = 12345;
  for (auto& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  return s;
}

TEST(XModemRx, RxReceivesTheWholePayloadPaddedToBlocks) {
  if (!RxPeer::Available()) GTEST_SKIP() << "rx (lrzsz) is not installed";
  // rx answers each 128-byte block only after a pause of its own (about 10 ms on a pty), so the
  // large case stays at 512 blocks: the block number wraps twice, and a run takes seconds, not a
  // minute and more that outlasts the guard on a loaded machine.
  for (const std::size_t size : {std::size_t{300}, std::size_t{64 * 1024 + 5}}) {
    SCOPED_TRACE(size);
    TempDir dir;
    RxPeer rx(dir.path(), "got.bin");
    ASSERT_TRUE(rx.Started());
    const auto port = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(rx.SlavePath()), L"pty"));
    ASSERT_NE(port, nullptr);
    port->Open();
    pellard::CEvent cancel;
    CXMODEM x(port, &cancel, CXMODEM::START_ON_REQUEST);
    x.Reset();
    const std::string payload = Payload(size);
    for (std::size_t at = 0; at < payload.size();) {
      const unsigned n = x.SendBlock(payload.data() + at, static_cast<unsigned>(payload.size() - at));
      ASSERT_GT(n, 0u) << "refused at " << at;
      at += n;
    }
    EXPECT_TRUE(x.SendEndOfTransmission(false)) << "rx acknowledges the end";
    EXPECT_EQ(rx.Wait(), 0);
    std::string expected = payload;
    expected.append((128 - payload.size() % 128) % 128, '\x1A');
    EXPECT_EQ(ReadWhole(dir / "got.bin"), expected);
    port->Close();
  }
}

}  // namespace
}  // namespace ferrox::test
