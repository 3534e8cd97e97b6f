// The script sender over a pseudo-terminal whose far end the test reads: the detection is played
// by a scripted detector (a receiver found, or the user cancelling) and the receiver is opened on
// the port and put on hold.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "corvelport/pty.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support_windows/scripted_detector.h"
#include "tavrin/detector/detectorseams.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/clt/CLTFrame.h"

namespace {

using corvelui::testing::Description;
using corvelui::testing::DetectorStep;
using corvelui::testing::ScriptedDetector;
using namespace tessanlib::clt;

class CltScriptOverPty : public ::testing::Test {
 protected:
  // Every detection plays script.
  void Detect(std::vector<DetectorStep> script) {
    seam.emplace(corvel::test::ReceiverDetectorFactory{
        [script](std::shared_ptr<corvel::IPort>) { return std::make_shared<ScriptedDetector>(script); },
        [script](std::shared_ptr<corvel::IReceiver>, const wchar_t*) {
          return std::make_shared<ScriptedDetector>(script);
        }});
  }
  // Runs the tool on the pty with the file's bytes; the far end reads expected bytes meanwhile.
  int Send(const std::string& bytes, std::size_t expected) {
    ferrox::test::WriteWhole(dir / "script.txt", bytes);
    std::vector<std::uint8_t> arrived;
    std::thread reader([&] { arrived = pty.ReadMaster(expected); });
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    const Arguments arguments{{L"p", pellard::ustring::fromUtf8(pty.SlavePath())}, {L"f", dir.wide("script.txt")}};
    const int result = run_CLTRcvSendScript(nullptr, exitCode, arguments);
    reader.join();
    far = std::string(arrived.begin(), arrived.end());
    return result;
  }

  qwl::testing::WindowTestEnv env;
  ferrox::test::TempDir dir;
  corvel::CPty pty;
  std::optional<corvel::test::ScopedReceiverDetectorFactory> seam;
  std::string far;
  int exitCode = -1;
};

const std::vector<DetectorStep> kFound = {
    {8, Description(L"Id=\"ID\",vt=VT_BSTR,Value=\"KX\";", L"Id=\"BaudRate\",vt=VT_UI4,Value=115200;"), nullptr}};

TEST_F(CltScriptOverPty, AScriptWithAByteOrderMarkAndCrLfArrivesByteForByte) {
  Detect(kFound);
  const std::string bytes = "\xEF\xBB\xBFset,/par/pos/elm,10\r\nprint,/par/rcv/id\r\n\r\n\x01\xFF";
  EXPECT_EQ(Send(bytes, bytes.size()), kRunDone);
  EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
  EXPECT_EQ(far, bytes);
}

// Far more than the port's queue and the line hold: the tail still arrives, since the sender lets
// the port go only once the last byte has left it.
TEST_F(CltScriptOverPty, AOneMegabyteScriptArrivesWholeUpToItsLastByte) {
  Detect(kFound);
  std::string bytes = "\xEF\xBB\xBF";
  for (int line = 0; bytes.size() < (1u << 20); ++line) bytes += "set,/par/dev/ser/a/rate," + std::to_string(line) + "\r\n";
  bytes.resize(1u << 20);
  bytes.back() = '\xFF';
  EXPECT_EQ(Send(bytes, bytes.size()), kRunDone);
  EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
  EXPECT_EQ(far.size(), bytes.size());
  EXPECT_TRUE(far == bytes);
}

TEST_F(CltScriptOverPty, AnEmptyFileSendsNothingAndSucceeds) {
  Detect(kFound);
  EXPECT_EQ(Send("", 0), kRunDone);
  EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
  EXPECT_TRUE(far.empty());
}

TEST_F(CltScriptOverPty, ACancelledDetectionEndsWithFourAndSendsNothing) {
  Detect({{8, Description(L"", L"Id=\"BaudRate\",vt=VT_UI4,Value=115200;"), nullptr}});  // not identified: 2
  EXPECT_EQ(Send("print,/par/rcv/id\r\n", 0), kRunFailed);
  EXPECT_EQ(exitCode, EXIT_CANCELLED);
}

}  // namespace
