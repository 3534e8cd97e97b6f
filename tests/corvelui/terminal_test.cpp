// The terminal on real ports: a pty whose master the test reads and writes, the simulated
// receiver on a pty, and a port pair for modem lines, throttled writes and failures.
#include <qwl/combobox.h>
#include <qwl/menu.h>

#include <pellard/registry.h>

#include <atomic>
#include <optional>

#include "corvelport/portpair.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "qwl/tipdlg.h"
#include "support/file_bytes.h"
#include "support/time_runner.h"
#include "support/temp_dir.h"
#include "terminal_rig.h"

namespace corvelui::testing {
namespace {

using ferrox::test::TempDir;
using PortPair = corvel::test::PortPair;

// The same seed gives the same bytes on each run. The unsigned product wraps at 32 bits by
// definition, and the top byte is taken because the low bits of such a generator repeat after a
// short period. Any byte value can occur, NUL included, so the result must be handled by its
// length.
std::string TerminalPayload(std::size_t n, std::uint32_t seed) {
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  return s;
}

TEST_F(TerminalTest, TheSimulatedReceiversReplyShowsInTheView) {
  // Declared ahead of the link that is built on it, so that it is destroyed after it.
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimPtyLink link(sim);
  auto port = OpenSerial(link.SlavePath());
  qwl::testing::ModalScript script(env.boxes());
  // The steps are only queued here; they run inside run_TerminalDlg, which returns once the script
  // has ended the dialog.
  script.OnDialog("CTerminalDlg")
      .SetText(IDC_TERMINAL_COMMAND, L"print,/par/rcv/model")
      .Click(IDC_TERMINAL_SEND)
      .Do([&](qwl::Window& w) {
        // The reply comes back through the pty at its own pace, so the loop is pumped until it
        // shows. A search is enough, as other text may stand around it.
        EXPECT_TRUE(Pump(w, [&] { return ViewText(w).find(L"RE00A\"ARVEX_Q4\"") != std::wstring::npos; }))
            << ViewText(w).toUtf8();
        EXPECT_EQ(w.GetDlgItem(IDC_TERMINAL_COMMAND)->GetWindowText(), L"") << "the line is emptied once sent";
        auto& combo = dynamic_cast<qwl::ComboBox&>(*w.GetDlgItem(IDC_TERMINAL_COMMAND));
        EXPECT_EQ(combo.GetLBText(0), L"print,/par/rcv/model") << "and kept at the top of the history";
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_TerminalDlg(nullptr, port, 0), qwl::IDCANCEL);
  EXPECT_TRUE(port->IsOpen()) << "the terminal leaves the port open";

  // The next terminal finds the line in its history, once, even when it is sent again.
  qwl::testing::ModalScript again(env.boxes());
  again.OnDialog("CTerminalDlg")
      .SetText(IDC_TERMINAL_COMMAND, L"print,/par/rcv/model")
      .Click(IDC_TERMINAL_SEND)
      .Do([&](qwl::Window& w) {
        auto& combo = dynamic_cast<qwl::ComboBox&>(*w.GetDlgItem(IDC_TERMINAL_COMMAND));
        ASSERT_EQ(combo.GetCount(), 1);
        EXPECT_EQ(combo.GetLBText(0), L"print,/par/rcv/model");
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_TerminalDlg(nullptr, port, 0), qwl::IDCANCEL);
  port->Close();
}

// Two rounds of logging go to one file, the first replacing what was there and the second adding
// to it. The final comparison therefore fails if the old contents survive, the first part is lost
// or a byte is altered.
TEST_F(TerminalTest, TheLogHoldsExactlyTheReceivedBytesReplacedThenAppended) {
  corvel::CPty pty;
  auto port = OpenSerial(pty.SlavePath());
  TempDir dir;
  const auto log = dir / "session.log";
  // The file must exist beforehand, or the first start would not ask its question and the queued
  // answer would be left over.
  ASSERT_TRUE(ferrox::test::WriteWhole(log, "old contents"));
  // Different seeds keep the halves apart, so a part written twice or in the wrong order is
  // noticed.
  const std::string first = TerminalPayload(512 * 1024, 1), second = TerminalPayload(512 * 1024, 2);
  env.files().answers = {dir.wide("session.log"), dir.wide("session.log")};
  qwl::testing::ModalScript script(env.boxes());
  // The message boxes come up while this dialog step is running. They are queued behind it, and
  // the step gets its actions afterwards through the reference. Yes comes first and replaces the
  // file; No comes second and appends.
  auto& step = script.OnDialog("CTerminalDlg");
  script.OnMessageBox(qwl::IDYES, L"already exists");
  script.OnMessageBox(qwl::IDNO, L"already exists");
  step.Do([&](qwl::Window& w) {
        for (const std::string* part : {&first, &second}) {
          Command(w, ID_TERMINAL_START_LOG);
          EXPECT_TRUE(Term(w).IsLogging());
          // Taken after the log has been started, so that a replaced file counts from its new size
          // and an appended one from the end of the first part.
          const auto before = FileSize(log);
          pty.WriteMaster(part->data(), part->size());
          // The bytes have to be in the file before the log is stopped, or the end of the part
          // would be missing from it.
          EXPECT_TRUE(Pump(w, [&] { return FileSize(log) >= before + part->size(); }));
          Command(w, ID_TERMINAL_STOP_LOG);
          EXPECT_FALSE(Term(w).IsLogging());
        }
      })
      .End(qwl::IDCANCEL);
  run_TerminalDlg(nullptr, port, 0);
  EXPECT_EQ(script.Remaining(), 0u);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of 1 MiB each.
  EXPECT_TRUE(ferrox::test::ReadWhole(log) == first + second) << "byte for byte, nothing added";
  port->Close();
}

// /dev/full can be opened, but each write to it fails for lack of space. The log therefore starts
// normally and fails only when the first bytes arrive.
TEST_F(TerminalTest, AFailedLogWriteStopsTheLogAndTheTerminalKeepsReceiving) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  corvel::CPty pty;
  auto port = OpenSerial(pty.SlavePath());
  env.files().answers = {L"/dev/full"};
  qwl::testing::ModalScript script(env.boxes());
  auto& step = script.OnDialog("CTerminalDlg");
  // The device exists as a file, so the start asks the usual question first; No means append.
  script.OnMessageBox(qwl::IDNO, L"already exists");
  script.OnMessageBox(qwl::IDOK, L"Logging has stopped: the log file could not be written.");
  step.Command(ID_TERMINAL_START_LOG)
      .Do([&](qwl::Window& w) {
        EXPECT_TRUE(Term(w).IsLogging());
        pty.WriteMaster("one\n", 4);
        // Both conditions are awaited together, since the bytes that broke the log must still
        // reach the view.
        EXPECT_TRUE(Pump(w, [&] { return !Term(w).IsLogging() && ViewText(w) == L"one\r\n"; }));
        pty.WriteMaster("two", 3);
        EXPECT_TRUE(Pump(w, [&] { return ViewText(w) == L"one\r\ntwo"; })) << "still receiving";
      })
      .End(qwl::IDCANCEL);
  run_TerminalDlg(nullptr, port, 0);
  EXPECT_EQ(script.Remaining(), 0u) << "the failed write was reported once";
  port->Close();
}

// The pty's master end sees exactly what the terminal writes. Each read asks for the precise
// number of bytes expected, so a surplus byte from one send turns up at the front of the next read
// and fails it there.
TEST_F(TerminalTest, LinesGoOutWithTheirEndingFrameOrPattern) {
  corvel::CPty pty;
  auto port = OpenSerial(pty.SlavePath());
  const auto read = [&](std::size_t n) {
    const auto b = pty.ReadMaster(n, 5000);
    return std::string(b.begin(), b.end());
  };
  qwl::testing::ModalScript script(env.boxes());
  auto& step = script.OnDialog("CTerminalDlg");
  script.OnMessageBox(qwl::IDOK, L"too long");
  step.Do([&](qwl::Window& w) {
        const std::pair<qwl::UINT, std::string> suffixes[] = {{ID_TERMINAL_SUFFIX_CRLF, "\r\n"},
                                                              {ID_TERMINAL_SUFFIX_CR, "\r"},
                                                              {ID_TERMINAL_SUFFIX_LF, "\n"},
                                                              {ID_TERMINAL_SUFFIX_NONE, ""}};
        for (const auto& [id, ending] : suffixes) {
          Command(w, id);
          // The text is set anew on each pass because a sent line is taken out of the box.
          w.GetDlgItem(IDC_TERMINAL_COMMAND)->SetWindowText(L"ab");
          Term(w).SendLine();
          EXPECT_EQ(read(2 + ending.size()), "ab" + ending);
        }
        Command(w, ID_TERMINAL_SUFFIX_CRLF);
        // Alt stays down for the next two sends, the one that fits a frame and the one that does
        // not.
        env.keys().Press(qwl::VK_MENU);
        w.GetDlgItem(IDC_TERMINAL_COMMAND)->SetWindowText(L"set,a,b");
        Term(w).SendLine();
        // The 17 bytes are the five characters in front, seven of text, CR LF, two of checksum and
        // the closing CR.
        EXPECT_EQ(read(17), ">>00Bset,a,b\r\nBD\r");
        // Too long for a frame: refused with a message, nothing sent, the text stays.
        w.GetDlgItem(IDC_TERMINAL_COMMAND)->SetWindowText(std::wstring(300, L'x'));
        Term(w).SendLine();
        EXPECT_EQ(w.GetDlgItem(IDC_TERMINAL_COMMAND)->GetWindowText().size(), 300u);
        // Alt is let go before Ctrl goes down, so that the next send sees Ctrl alone.
        env.keys().Release(qwl::VK_MENU);
        env.keys().Press(qwl::VK_CONTROL);
        w.GetDlgItem(IDC_TERMINAL_COMMAND)->SetWindowText(L"ab");
        Term(w).SendLine();
        env.keys().Release(qwl::VK_CONTROL);
        // 48 records of 18 bytes are 864. Bytes from the refused line would stand in front of them
        // and spoil the first record.
        const std::string pattern = read(48 * 18);
        EXPECT_EQ(pattern.substr(0, 18), "%000000|01%\r\n\r\n\r\n\n") << "the frame refused before sent nothing";
        EXPECT_EQ(pattern.substr(47 * 18), "%000002|00%\r\n\r\n\r\n\n");
        // Simple mode: each key at once.
        Command(w, ID_TERMINAL_SIMPLE);
        EXPECT_FALSE(w.GetDlgItem(IDC_TERMINAL_COMMAND)->IsWindowEnabled());
        // In this mode the key message's wParam goes out as one byte, with no line ending.
        qwl::MSG key{w.GetDlgItem(IDC_TERMINAL_VIEW)->m_hWnd, qwl::WM_KEYDOWN, 0x25, 0, 0, {}};
        // A true result means the message is used up and does not go on to the view as ordinary
        // input.
        EXPECT_TRUE(Term(w).PreTranslateMessage(&key));
        EXPECT_EQ(read(1), "\x25");
        // Ctrl+L clears the view in either mode.
        pty.WriteMaster("hello", 5);
        EXPECT_TRUE(Pump(w, [&] { return ViewText(w) == L"hello"; }));
        qwl::MSG clear{w.GetDlgItem(IDC_TERMINAL_VIEW)->m_hWnd, qwl::WM_CHAR, 12, 0, 0, {}};
        EXPECT_TRUE(Term(w).PreTranslateMessage(&clear));
        EXPECT_EQ(ViewText(w), L"");
        // The history must go as well; otherwise the next redraw would bring the cleared text
        // back.
        EXPECT_TRUE(Term(w).GetView().History().empty());
      })
      .End(qwl::IDCANCEL);
  run_TerminalDlg(nullptr, port, 0);
  EXPECT_EQ(script.Remaining(), 0u);
  port->Close();
}

TEST_F(TerminalTest, SendFileGoesOutWholeThroughAPortThatTakesLittleAtATime) {
  PortPair pair;
  pair.SystemPort()->Open();
  pair.PeerPort()->Open();
  // With 100 bytes accepted at a time, the file of 204807 bytes needs at least 2049 writes, the
  // last one for a remainder of 7. The sender has to go on from where each short write ended.
  pair.SetWriteLimit(PortPair::A, 100);
  TempDir dir;
  const std::string content = TerminalPayload(200 * 1024 + 7, 3);
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "script.zqk", content));
  env.files().answers = {dir.wide("script.zqk")};
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CTerminalDlg")
      .Command(ID_TERMINAL_SUFFIX_LF)
      .Command(ID_TERMINAL_SEND_FILE)
      .End(qwl::IDCANCEL);
  run_TerminalDlg(nullptr, pair.SystemPort(), 0);
  ASSERT_EQ(env.files().requests.size(), 1u);
  EXPECT_TRUE(env.files().requests[0].open);
  // A short write is not a failure and must not be reported as one.
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "no error";
  // The last pieces may still be on their way out of the transmit queue.
  EXPECT_TRUE(qwl::testing::RunUntil([&] { return pair.Sent(PortPair::A).size() >= content.size() + 1; }));
  const auto sent = pair.Sent(PortPair::A);
  // The line ending chosen in the menu follows the file's last byte, hence the single LF behind
  // the content.
  EXPECT_TRUE(std::string(sent.begin(), sent.end()) == content + "\n") << sent.size() << " bytes";
}

// Sends through a line that moves at its baud rate on the test's clock, stops the send from a
// second thread, and then lets more time pass to see that no further byte goes out.
TEST_F(TerminalTest, ASendFileStoppedAfterTwoSecondsLeavesThePeerAPrefixAndSaysHowManyBytesWent) {
  PortPair::Options paced;
  paced.paced = true;
  PortPair pair(paced);
  // Both ends get the same speed, and get it before they are opened.
  for (const auto& port : {pair.SystemPort(), pair.PeerPort()}) {
    auto settings = port->GetSettings();
    settings->SetValueById(L"BaudRate", pellard::Variant::UInt(9600));
    port->SetSettings(settings);
    port->Open();
  }
  TempDir dir;
  // At 960 characters a second 1 MiB takes about 18 minutes, so the stop at two seconds is sure to
  // fall inside the file.
  const std::string content = TerminalPayload(1 << 20, 5);
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "big.zqk", content));
  env.files().answers = {dir.wide("big.zqk")};
  pellard::ManualClock& clock = env.clock();
  const std::uint64_t start = clock.NowMs();
  constexpr std::uint64_t kStopAfterMs = 2000;
  // 9600 baud moves 960 characters a second: the most the line carries until the stop. A byte due
  // at the stop may still be on the wire when the send has stopped, so what went is judged against
  // the line, not against a count taken at the stop.
  constexpr std::size_t kCarriedByTheStop = kStopAfterMs * 960 / 1000;
  // Filled in while the dialog is open, because the indicators it is read from belong to the
  // dialog.
  pellard::ustring note;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CTerminalDlg")
      .Do([&](qwl::Window& w) {
        // Time runs up to the stop and no further; then a tap on the tip's Cancel.
        ferrox::test::TimeRunner time(clock, {}, start + kStopAfterMs);
        // The send keeps the UI thread busy until it ends, so the cancel has to come from another
        // thread. It waits for the clock to reach the stop, then tries again until there is an
        // active tip that takes the cancel.
        std::thread canceller([&] {
          const ferrox::test::TestSideThread side;
          while (clock.NowMs() < start + kStopAfterMs) std::this_thread::yield();
          while (!pellard::CTipDlg::CancelActive()) std::this_thread::yield();
        });
        Command(w, ID_TERMINAL_SEND_FILE);
        // The thread uses locals of this step by reference and has to be finished before they go.
        canceller.join();
        note = Term(w).GetIndicators().GetNote();
      })
      .End(qwl::IDCANCEL);
  run_TerminalDlg(nullptr, pair.SystemPort(), 0);
  EXPECT_TRUE(pair.SystemPort()->Drain(0)) << "nothing is left to go out after the stop";
  // Moves to 20 seconds after the start. Bytes still queued would have time to go out now and
  // would push the count over the limit.
  clock.SetNow(start + 10 * kStopAfterMs);
  const auto sent = pair.Sent(PortPair::A);
  // Two seconds at 960 characters a second allow 1920 bytes at most.
  EXPECT_LE(sent.size(), kCarriedByTheStop) << "nothing after the stop";
  // The file's characters are cast to unsigned first: where char is signed, a byte from 0x80 up
  // would otherwise be negative and never equal the byte sent.
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), content.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
      << "a prefix of the file";
  EXPECT_NE(note.find(L"stopped"), pellard::ustring::npos) << note.toUtf8();
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// The peer drops its RTS, which is the system end's CTS, so nothing leaves the transmit queue. A
// helper thread then moves the clock past the stall limit, and the send must end with a timeout
// message.
TEST_F(TerminalTest, ASendThatMakesNoProgressGivesUp) {
  PortPair::Options small;
  // The queue is smaller than the 4096 characters sent below, so the send cannot hand everything
  // over and has to wait.
  small.txCapacity = 1024;
  PortPair pair(small);
  pair.SystemPort()->Open();
  pair.PeerPort()->Open();
  // The system end sends only while its CTS is up, and the peer holds it down.
  auto settings = pair.SystemPort()->GetSettings();
  settings->SetValueById(L"fOutxCtsFlow", pellard::Variant(true));
  pair.SystemPort()->SetSettings(settings);
  std::shared_ptr<corvel::IPropertySet> arguments, result;
  // The first call, without arguments, gives back the set to fill in; the second call, two lines
  // on, carries it out.
  pair.PeerPort()->CallFunction(arguments, L"EscapeCommFunction", nullptr);
  arguments->SetValue(0, pellard::Variant(std::uint32_t{pellard::CLRRTS}));
  pair.PeerPort()->CallFunction(result, L"EscapeCommFunction", arguments);
  std::atomic<bool> stop{false};
  std::thread advancer;
  qwl::testing::ModalScript script(env.boxes());
  auto& step = script.OnDialog("CTerminalDlg");
  // The message comes up inside SendLine, so its answer must already be queued when the step runs.
  script.OnMessageBox(qwl::IDOK, L"timeout period expired");
  step.Do([&](qwl::Window& w) {
        advancer = std::thread([&] {
          // Moves the test's clock past the stall limit once the send waits on it.
          while (!stop && !env.clock().WaitForSleepers(1, 100)) {
          }
          // Advancing before the send sleeps would be lost on it, as its wait would only begin at
          // the later time.
          env.clock().Advance(CTerminalDlg::kStallMs);
        });
        w.GetDlgItem(IDC_TERMINAL_COMMAND)->SetWindowText(std::wstring(4096, L'y'));
        Term(w).SendLine();
        // Releases the helper if the send came back without ever waiting; the join at the end
        // would hang otherwise.
        stop = true;
      })
      .End(qwl::IDCANCEL);
  run_TerminalDlg(nullptr, pair.SystemPort(), 0);
  // The thread is started only when the dialog step runs, hence the check. It must be joined
  // before the flag and the clock it uses are gone, and destroying a running std::thread ends the
  // program.
  if (advancer.joinable()) advancer.join();
  EXPECT_EQ(script.Remaining(), 0u) << "the stalled send was reported";
}

TEST_F(TerminalTest, TheStatusLineShowsTheModemLinesAndAFailureEndsTheTerminal) {
  PortPair pair;
  pair.SystemPort()->Open();
  pair.PeerPort()->Open();
  // Ring starts on and carrier off, so the first reading has a known line in each state and the
  // later swap changes both.
  pair.SetRing(PortPair::A, true);
  pair.SetCarrier(PortPair::A, false);
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CTerminalDlg")
      .Do([&](qwl::Window& w) {
        CIndicators& status = Term(w).GetIndicators();
        // The ends are crossed: this side's CTS follows the peer's RTS and its DSR the peer's DTR.
        // Their present state is read from the pair, not assumed.
        const bool peerRts = pair.GetRts(PortPair::B), peerDtr = pair.GetDtr(PortPair::B);
        const std::pair<const wchar_t*, bool> expected[] = {
            {L"CTS", peerRts}, {L"DSR", peerDtr}, {L"RING", true}, {L"RLSD", false}};
        ASSERT_EQ(status.GetCount(), 4u);
        for (const auto& [name, on] : expected) {
          EXPECT_EQ(status.GetIndicatorState(name), on ? CIndicators::STATE_ON : CIndicators::STATE_OFF) << name;
        }
        // A refused duplicate must also leave the existing indicator's state alone, which the next
        // check confirms.
        EXPECT_FALSE(status.AddIndicator(L"CTS", CIndicators::STATE_OFF)) << "names are unique";
        EXPECT_EQ(status.GetIndicatorState(L"CTS"), peerRts ? CIndicators::STATE_ON : CIndicators::STATE_OFF);
        // A name that was never added is refused and does not create an indicator.
        EXPECT_FALSE(status.SetIndicatorState(L"DTR", CIndicators::STATE_ON));
        // Line changes arrive as event 8 and move the dots.
        pair.SetCarrier(PortPair::A, true);
        pair.SetRing(PortPair::A, false);
        // The changes reach the dialog through its message loop, so the loop has to run before the
        // new states can be read.
        EXPECT_TRUE(qwl::testing::RunUntil([&] {
          return status.GetIndicatorState(L"RLSD") == CIndicators::STATE_ON &&
                 status.GetIndicatorState(L"RING") == CIndicators::STATE_OFF;
        }));
        // Each dot is green or red by its state, its name 5 px after the previous one.
        QWidget* strip = status.GetWidget();
        // The positions below are worked out from text widths, so the font must be the one the
        // strip draws with.
        const QFontMetrics metrics(pellard::GetGUIFonts().GetNormalFont());
        const std::pair<const wchar_t*, bool> now[] = {{L"CTS", peerRts}, {L"DSR", peerDtr}, {L"RING", false}, {L"RLSD", true}};
        int x = 0;
        for (const auto& [name, on] : now) {
          const QColor c = qwl::testing::PixelAt(strip, QPoint(x + 8, strip->height() / 2));
          if (on) {
            // A margin of 60 between the channels tells green from red without tying the test to
            // an exact shade.
            EXPECT_GT(c.green(), c.red() + 60) << pellard::ustring(name).toUtf8() << " green";
          } else {
            EXPECT_GT(c.red(), c.green() + 60) << pellard::ustring(name).toUtf8() << " red";
          }
          // The step to the next dot is the icon, the width of a blank and the name, and the gap.
          // A change to the strip's layout has to be made here too, or the samples miss the dots.
          x += CIndicators::kIconSize + metrics.horizontalAdvance(QString::fromStdWString(L" " + std::wstring(name))) +
               CIndicators::kGap;
        }
        // The port fails: the terminal ends at once with IDCANCEL.
        pair.InjectFailure(PortPair::A, 1167);
      })
      .EndsByItself();
  EXPECT_EQ(run_TerminalDlg(nullptr, pair.SystemPort(), 0), qwl::IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "without a message";
}

// The bad values are stored before the dialog opens, as it reads its settings then. They must come
// out as 32 bytes a row, size 0 and CR LF, and the changes made in the dialog must be in the
// registry after it closes.
TEST_F(TerminalTest, StoredSettingsOutsideTheirRangeFallBackAndSettingsPersistAtClose) {
  Store(L"BytesPerRow", 7);
  Store(L"TextSize", 9);
  Store(L"Suffix", 8);
  PortPair pair;
  pair.SystemPort()->Open();
  qwl::UINT marked = 0;
  bool customDrawn = false;
  // The hook stands in for showing the pop-up: it notes which items are marked and returns 0, so
  // no command is chosen. It holds references to locals of this test, which is why the former hook
  // is put back as soon as the dialog has ended.
  const auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window* owner, qwl::POINT) -> qwl::UINT {
    // The sub-menus are walked as they open.
    customDrawn = popup.GetOwnerDraw() != nullptr;
    for (const auto& item : popup.Items()) {
      // The marks are set by this update, so it has to run before the states are read.
      if (item.sub) qwl::UpdateMenuCommands(owner, item.sub.get());
    }
    for (const qwl::UINT id : {ID_TERMINAL_ROW_4, ID_TERMINAL_ROW_8, ID_TERMINAL_ROW_16, ID_TERMINAL_ROW_32,
                               ID_TERMINAL_SIZE_NORMAL, ID_TERMINAL_SUFFIX_CRLF}) {
      // Each marked id sets the bit of its remainder by 32. This tells the items apart as long as
      // the ids in the list have different remainders.
      if (popup.GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_CHECKED) marked |= 1u << (id % 32);
    }
    return 0;
  });
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CTerminalDlg")
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(Term(w).GetBytesPerRow(), 32);
        EXPECT_EQ(Term(w).GetTextSize(), 0);
        // A click on the menu button arrives as its command message with the button's handle. It
        // must come before the two commands below, which change the settings whose marks are being
        // read.
        w.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_TERMINAL_MENU, qwl::BN_CLICKED),
                      qwl::ParamFromHandle(w.GetDlgItem(IDC_TERMINAL_MENU)->m_hWnd));
        Command(w, ID_TERMINAL_HEX);
        Command(w, ID_TERMINAL_ROW_16);
      })
      .End(qwl::IDCANCEL);
  run_TerminalDlg(nullptr, pair.SystemPort(), 0);
  qwl::SetPopupMenuHook(previous);
  const qwl::UINT want = (1u << (ID_TERMINAL_ROW_32 % 32)) | (1u << (ID_TERMINAL_SIZE_NORMAL % 32)) |
                         (1u << (ID_TERMINAL_SUFFIX_CRLF % 32));
  // Equality also proves that the other three row lengths are unmarked.
  EXPECT_EQ(marked, want) << "32 per row, normal size and CR LF are marked";
  EXPECT_TRUE(customDrawn) << "the pop-up draws touch-sized marks";
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, L"private\\CTerminalDlg", key);
  // Both start at 0 and have 0 as their default, so a value that was not written cannot pass for
  // the expected 1 or 16.
  std::int32_t hex = 0, row = 0;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, L"Hex", hex, 0);
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, L"BytesPerRow", row, 0);
  EXPECT_EQ(hex, 1);
  EXPECT_EQ(row, 16);
}

}  // namespace
}  // namespace corvelui::testing
