// The XMODEM upload: from the terminal's menu to lrzsz's rx on a pty (an independent receiver),
// and through its launcher against a scripted receiver on a port pair (cancel, refusal, failures).
#include <thread>

#include "corvelport/portpair.h"
#include "corvelui/XModemTransferDlg.h"
#include "support/file_bytes.h"
#include "support/rx_peer.h"
#include "support/temp_dir.h"
#include "terminal_rig.h"

namespace corvelui::testing {
namespace {

using ferrox::test::RxPeer;
using ferrox::test::TempDir;
using PortPair = corvel::test::PortPair;

// A fixed seed makes the bytes the same on each call, so a test can rebuild the expected content
// from the size alone. The unsigned multiplication wraps at 32 bits, and the top byte of each
// state becomes the next character.
std::string XmodemDialogPayload(std::size_t n) {
  std::string s(n, '\0');
  std::uint32_t x = 77;
  for (auto& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  return s;
}

// XMODEM carries no file length, so the receiver keeps the 0x1A filler of the last block. 1000
// bytes leave 104 over and gain 24, giving 1024. The outer modulo keeps 0 or 128 bytes from
// gaining a whole extra block.
std::string Padded(std::string s) {
  s.append((128 - s.size() % 128) % 128, '\x1A');
  return s;
}

// Uploads a file of `size` bytes from the terminal's menu to rx.
void UploadThroughTheTerminal(qwl::testing::WindowTestEnv& env, std::size_t size) {
  {
    TempDir dir;
    const std::string payload = XmodemDialogPayload(size);
    ASSERT_TRUE(ferrox::test::WriteWhole(dir / "upload.bin", payload));
    RxPeer rx(dir.path(), "got.bin", false);
    auto port = OpenSerial(rx.SlavePath());
    // The path is queued before the dialog runs, because the menu command asks for the file while
    // the script is already playing.
    env.files().answers = {dir.wide("upload.bin")};
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CTerminalDlg")
        .Command(ID_TERMINAL_XMODEM)
        .Do([&](qwl::Window& w) {
          EXPECT_EQ(rx.Wait(), 0) << "rx took the whole transfer";
          // The condition is never true, so this pumps for its full time. A stray answer byte gets
          // the chance to reach the view before the view is checked for being empty.
          Pump(w, [] { return false; }, 50);
          EXPECT_EQ(ViewText(w), L"") << "none of rx's answers";
          rx.WriteToSystem("after\n");
          EXPECT_TRUE(Pump(w, [&] { return ViewText(w) == L"after\r\n"; })) << "receiving again";
        })
        .End(qwl::IDCANCEL);
    // The user starts the receiver once the upload waits for it.
    script.OnDialog("CXMODEMFileTransferDlg")
        .Do([&](qwl::Window&) {
          rx.Start();
          EXPECT_TRUE(rx.Started());
        })
        .EndsByItself();
    // Blocks until the script closes the terminal. The steps above only queue what happens inside
    // this call, and the checks below see the finished run.
    run_TerminalDlg(nullptr, port, 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(env.boxes().Boxes().empty()) << "no failure shown";
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary content.
    EXPECT_TRUE(ferrox::test::ReadWhole(dir / "got.bin") == Padded(payload)) << "the payload, padded to a block";
    port->Close();
  }
}

TEST_F(TerminalTest, XModemFromTheMenuReachesRxAndTheViewTakesNoneOfItsAnswers) {
  if (!RxPeer::Available()) GTEST_SKIP() << "rx (lrzsz) is not installed";
  // The megabyte goes to rx in the sender's own test; here the window tests' time guard bounds
  // the run, and a receiver that times out now and then on a loaded machine must fit in it.
  UploadThroughTheTerminal(env, 32 * 1024);  // the megabyte goes to rx in the sender's own test
}

TEST_F(TerminalTest, AnEmptyFileIsAnEotAlone) {
  if (!RxPeer::Available()) GTEST_SKIP() << "rx (lrzsz) is not installed";
  UploadThroughTheTerminal(env, 0);
}

// Plays the receiver by hand: the launcher gets the system end of the pair, and the test writes
// the receiver's bytes at the peer end, before the launcher is called.
class XModemDialogTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    pair.SystemPort()->Open();
    pair.PeerPort()->Open();
  }
  void Answer(std::string_view bytes) {
    // Write may take only part of the bytes, so the rest is offered again until all are accepted.
    std::size_t done = 0;
    while (done < bytes.size()) done += pair.PeerPort()->Write(bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
  }
  // Returns all that was recorded on the uploader's side so far. Reading does not consume it, so a
  // test that reuses the pair clears the recording first.
  std::string Sent() {
    const auto b = pair.Sent(PortPair::A);
    return std::string(b.begin(), b.end());
  }
  PortPair pair;
  TempDir dir;
};

TEST_F(XModemDialogTest, CancelConfirmedSendsOneEotAndEndsWithTwo) {
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "f.bin", XmodemDialogPayload(1000)));
  // A single NAK starts the checksum transfer. No ACK follows, so the sender stays on its first
  // frame while the script cancels.
  Answer("\x15");
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CXMODEMFileTransferDlg")
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(w.GetWindowText(), L"File Uploading");
        EXPECT_EQ(w.GetDlgItem(IDC_XMODEM_NAME)->GetWindowText(), dir.wide("f.bin"));
        EXPECT_EQ(w.GetDlgItem(IDC_XMODEM_SIZE)->GetWindowText(), L"1000");
        // The first frame is out and its answer awaited.
        EXPECT_TRUE(qwl::testing::RunUntil([&] { return Sent().size() >= 132; }));
      })
      .Command(qwl::IDCANCEL)
      .Command(qwl::IDCANCEL)
      .EndsByItself();
  // The boxes are answered in this order: No to the first cancel keeps the upload going, Yes to
  // the second ends it.
  script.OnMessageBox(qwl::IDNO, L"cancel the file uploading");
  script.OnMessageBox(qwl::IDYES, L"cancel the file uploading");
  EXPECT_EQ(run_XMODEMFileTransferDlg(nullptr, pair.SystemPort(), dir.wide("f.bin")), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  // A frame is 3 header bytes, 128 data bytes and 1 checksum, 132 in all, and the EOT makes 133.
  // The exact comparison below also catches a second frame or a second EOT.
  EXPECT_TRUE(qwl::testing::RunUntil([&] { return Sent().size() >= 133; }));
  const std::string sent = Sent();
  ASSERT_EQ(sent.size(), 133u) << "one frame, then one EOT";
  EXPECT_EQ(sent.back(), '\x04');
}

TEST_F(XModemDialogTest, ARefusingReceiverIsAFileTransferError) {
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "f.bin", XmodemDialogPayload(10)));
  struct Case {
    const char* name;
    std::string answers;
    std::size_t sent;
  } cases[] = {
      {"C asks for CRC at the start", "C", 0},
      {"another byte at the start", "x", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one port pair, so bytes of an earlier case would otherwise count towards
    // this one.
    pair.ClearRecording();
    Answer(c.answers);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CXMODEMFileTransferDlg").EndsByItself();
    script.OnMessageBox(qwl::IDOK, L"File transfer error.");
    EXPECT_EQ(run_XMODEMFileTransferDlg(nullptr, pair.SystemPort(), dir.wide("f.bin")), 3);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return Sent().size() >= c.sent; }));
    EXPECT_EQ(Sent().size(), c.sent);
  }
}

TEST_F(XModemDialogTest, WhatCannotStartIsReportedBeforeTheDialog) {
  const auto closed = std::make_shared<PortPair>();
  struct Case {
    const char* name;
    std::shared_ptr<corvel::IPort> port;
    pellard::ustring path;
    const wchar_t* text;
  } cases[] = {
      {"a missing file", pair.SystemPort(), dir.wide("missing.bin"), L"missing.bin"},
      {"a folder", pair.SystemPort(), dir.wide(), L"internal error"},
      {"a closed port", closed->SystemPort(), dir.wide("missing.bin"), L"internal error"},
      {"no port", nullptr, dir.wide("missing.bin"), L"internal error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.boxes().Clear();
    // No modal script is set up, since the launcher must fail before it shows the dialog. The two
    // cases with an unusable port also name a missing file, yet expect the internal error, which
    // pins the port check ahead of the file check.
    EXPECT_EQ(run_XMODEMFileTransferDlg(nullptr, c.port, c.path), 3);
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    EXPECT_NE(env.boxes().Boxes()[0].text.find(c.text), std::wstring::npos) << env.boxes().Boxes()[0].text.toUtf8();
  }
  EXPECT_TRUE(Sent().empty());
}

TEST(XModemProgress, ElapsedAndRemainingTimes) {
  EXPECT_EQ(CXMODEMFileTransferDlg::FormatSpan(10000), L"00:00:10");
  // 25 hours are one day and one hour, and the day part appears only when there is one.
  EXPECT_EQ(CXMODEMFileTransferDlg::FormatSpan(25 * 3600 * 1000LL), L"1.01:00:00");
  // Progress counts in thousandths: 10000 ms * (1000 - 250) / 250 = 30000 ms. At progress 0 there
  // is nothing to extrapolate from, and the result is 0.
  EXPECT_EQ(CXMODEMFileTransferDlg::Remaining(10000, 250), 30000) << "a quarter in 10 s leaves 30 s";
  EXPECT_EQ(CXMODEMFileTransferDlg::Remaining(10000, 0), 0);
}

}  // namespace
}  // namespace corvelui::testing
