// The detecting dialogs over scripted detectors: every end code, what the caller's description
// holds afterwards, the one error box, the path a receiver port reaches the detector as, the
// scaled font and the animation.
#include <qwl/dialog.h>
#include <qwl/static.h>

#include "connect_rig.h"
#include "corvelport/portpair.h"
#include "corvelui/DetectResources.h"
#include "corvelui/DetectingReceiverDlg.h"
#include "corvelui/Launchers.h"
#include "support_windows/scripted_detector.h"
#include "tavrin/detector/detectorseams.h"

namespace corvelui::testing {
namespace {

// Builds on the connect fixture for its window environment, message boxes and registry cleanup,
// and puts scripted detectors in place of the real ones. A test calls Script first and then a
// launcher; the dialog asks the seam for a detector, and Make leaves it in detector for the checks
// afterwards.
class DetectingDlgTest : public ConnectDlgTest {
 protected:
  // Every detector the dialogs create plays script; the last one made stays readable.
  void Script(std::vector<DetectorStep> script, bool stopFails = false) {
    // The lambdas copy script and stopFails, because the dialogs call them after Script has
    // returned. Calling Script again destroys the earlier seam before installing the new one.
    seam.emplace(corvel::test::ReceiverDetectorFactory{
        [this, script, stopFails](std::shared_ptr<corvel::IPort>) { return Make(script, stopFails); },
        [this, script, stopFails](std::shared_ptr<corvel::IReceiver>, const wchar_t* path) {
          // A null path is recorded as "<null>", so that a test can tell it from an empty one.
          paths.push_back(path ? path : L"<null>");
          return Make(script, stopFails);
        }});
  }
  std::shared_ptr<corvel::IReceiverDetector> Make(const std::vector<DetectorStep>& script, bool stopFails) {
    // Each call makes a new detector, so stops counts for one dialog run and not for the whole
    // test.
    detector = std::make_shared<ScriptedDetector>(script);
    detector->stopFails = stopFails;
    return detector;
  }

  std::optional<corvel::test::ScopedReceiverDetectorFactory> seam;
  std::shared_ptr<ScriptedDetector> detector;
  std::vector<pellard::ustring> paths;
  // The port pair whose system end is handed to the launchers, apart from the one the connect
  // fixture scripts.
  corvel::test::PortPair detectPair;
};

// The two differ in the ID alone. Ending with the first gives result 1, ending with the second
// gives 2, although both carry a baud rate.
const auto kIdentified = Description(L"Id=\"ID\",vt=VT_BSTR,Value=\"KX\";", L"Id=\"BaudRate\",vt=VT_UI4,Value=9600;");
const auto kAnonymous = Description(L"", L"Id=\"BaudRate\",vt=VT_UI4,Value=9600;");

TEST_F(DetectingDlgTest, EndCodesAndTheCallersDescription) {
  // A recognizable starting value, so that the cases with result 3 can show that the caller's
  // description was left as it was, even when a partial one came in first.
  const DeviceDescriptionPtr before = Description(L"Id=\"ID\",vt=VT_BSTR,Value=\"before\";", L"");
  struct Case {
    const char* name;
    std::vector<DetectorStep> script;
    bool silent;
    int result;
    std::size_t boxes;
    DeviceDescriptionPtr description;  // what the caller holds afterwards
  } cases[] = {
      {"identified", {{1, kAnonymous, nullptr}, {8, kIdentified, nullptr}}, false, 1, 0, kIdentified},
      {"finished without identification", {{8, kAnonymous, nullptr}}, false, 2, 0, kAnonymous},
      {"no device", {{1, kAnonymous, nullptr}, {9, nullptr, NotDetected()}, {8, nullptr, nullptr}}, false, 3, 1,
       before},
      {"no device, silent", {{9, nullptr, NotDetected()}, {8, nullptr, nullptr}}, true, 3, 0, before},
      {"an error of no known kind", {{1, nullptr, nullptr, true}}, false, 3, 1, before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.boxes().Clear();
    Script(c.script);
    info.bSilent = c.silent;
    DeviceDescriptionPtr description = before;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    // The box text follows the first step of the script. For "no device" it is no foreign error,
    // so the detection message is expected; the last case starts with one and expects "internal
    // error". The silent case has a box count of 0 and scripts none.
    if (c.boxes) script.OnMessageBox(qwl::IDOK, c.result == 3 && !c.script[0].foreignError
                                                     ? L"The receiver cannot be detected."
                                                     : L"internal error");
    EXPECT_EQ(run_DetectingReceiverDlg(nullptr, info, detectPair.SystemPort(), description), c.result);
    EXPECT_EQ(env.boxes().Boxes().size(), c.boxes) << "one box, though more notices came while it was open";
    EXPECT_EQ(description, c.description);
    EXPECT_EQ(detector->stops, 1) << "the detector is stopped when the window goes";
  }
}

TEST_F(DetectingDlgTest, CancelStopsTheDetectorAndLeavesTheDescription) {
  // Both ways a Stop can go must look the same to the caller: IDCANCEL, one stop, no box and an
  // untouched description.
  for (const bool stopFails : {false, true}) {
    SCOPED_TRACE(stopFails ? "Stop gives up waiting" : "Stop ends the worker");
    Script({{1, kAnonymous, nullptr}}, stopFails);
    DeviceDescriptionPtr description;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CDetectingReceiverDlg")
        .Do([](qwl::Window& w) {
          // Cancels only once the line shows the baud rate from kAnonymous, so the dialog has
          // certainly taken in a partial result. The caller's pointer must be null all the same.
          EndWhen(w, [&w] { return Text(w, IDC_DETECT_LINE1) == L"Baud Rate: 9600"; }, qwl::IDCANCEL);
        })
        .EndsByItself();
    EXPECT_EQ(run_DetectingReceiverDlg(nullptr, info, detectPair.SystemPort(), description), qwl::IDCANCEL);
    EXPECT_EQ(detector->stops, 1);
    EXPECT_EQ(description, nullptr);
    EXPECT_TRUE(env.boxes().Boxes().empty());
  }
}

TEST_F(DetectingDlgTest, AFailingFactoryEndsWithThree) {
  // The launcher under test takes a port, so just the first of the two factories is filled in.
  seam.emplace(corvel::test::ReceiverDetectorFactory{
      [](std::shared_ptr<corvel::IPort>) -> std::shared_ptr<corvel::IReceiverDetector> {
        THROW_WIN(L"ReceiverDetector", 21);
      },
      nullptr});
  DeviceDescriptionPtr description;
  qwl::testing::ModalScript script(env.boxes());
  // The factory's error 21 reaches the user as this text. No dialog is scripted, since creating
  // the detector fails, and the launcher turns the exception into result 3 instead of passing it
  // on.
  script.OnMessageBox(qwl::IDOK, L"The port is not open.");
  EXPECT_EQ(run_DetectingReceiverDlg(nullptr, info, detectPair.SystemPort(), description), 3);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(DetectingDlgTest, AnEmptyPortOrReceiverIsRefusedBeforeAnyWindow) {
  DeviceDescriptionPtr description;
  // Unlike a failing factory, an empty pointer is the caller's mistake and comes back as an
  // exception, with neither a box nor a result code.
  EXPECT_THROW(run_DetectingReceiverDlg(nullptr, info, std::shared_ptr<corvel::IPort>(), description),
               pellard::CWinException);
  EXPECT_THROW(run_DetectingReceiverDlg(nullptr, info, std::shared_ptr<corvel::IReceiver>(), corvel::zqv::DEV_SER_B,
                                        description),
               pellard::CWinException);
}

TEST_F(DetectingDlgTest, AReceiverPortReachesTheDetectorAsItsPathOrEmpty) {
  const auto receiver = corvel::IReceiver::CreateInstance(detectPair.SystemPort());
  struct Case {
    int port;
    const wchar_t* path;
  } cases[] = {{100, L"dev/ser/a"}, {101, L"dev/ser/b"}, {103, L"dev/ser/d"}, {1100, L"dev/modem/a"},
               {0, L""},          {99, L""},          {1101, L""}};
  // One script serves all cases, as the factory makes a fresh detector from it for each dialog. It
  // ends identified, hence the result 1 even for ports without a path.
  Script({{8, kIdentified, nullptr}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    paths.clear();
    DeviceDescriptionPtr description;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CDetectingReceiverDlg").Do([](qwl::Window& w) {
      EXPECT_EQ(Text(w, IDC_DETECT_TITLE), L"Detecting Secondary Receiver");
    }).EndsByItself();
    EXPECT_EQ(run_DetectingReceiverDlg(nullptr, info, receiver, static_cast<corvel::zqv::EDev>(c.port), description),
              1);
    // Comparing the whole list also shows that the detector was created once. Numbers with no
    // path, such as 99 or 1101, must arrive as an empty string; a null would have been recorded as
    // "<null>".
    EXPECT_EQ(paths, std::vector<pellard::ustring>{c.path});
  }
}

TEST_F(DetectingDlgTest, TheFontFollowsTheScaleAndTheAnimationTurnsWithTicks) {
  // The script has no finishing step, so the dialog stays up until the test ends it.
  Script({{1, kAnonymous, nullptr}});
  struct Case {
    double scale;
    // The expected size rounds up: 8 points at scale 1.3 make 10.4, and the dialog is to use 11.
    unsigned points;
  } cases[] = {{1.0, 8}, {1.3, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    // The scale is set before the dialog is built, because the font size is read from the template
    // it was created with.
    env.screen().SetScale(c.scale);
    DeviceDescriptionPtr description;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CDetectingReceiverDlg")
        .Do([&](qwl::Window& w) {
          auto& dialog = dynamic_cast<CDetectingReceiverDlg&>(w);
          ASSERT_NE(dialog.GetTemplate(), nullptr);
          EXPECT_EQ(dialog.GetTemplate()->pointSize, c.points);
          EXPECT_EQ(Text(w, IDC_DETECT_TITLE), L"Detecting Receiver");
          qwl::Window* animation = w.GetDlgItem(IDC_DETECT_ANIMATION);
          // The ticks are sent straight to the control, so their number does not depend on how
          // fast real time passes.
          for (int tick = 0; tick < 11; ++tick) animation->SendMessage(qwl::WM_TIMER, CDetectAnimateCtrl::kTimerId, 0);
          // Offscreen windows paint when grabbed.
          animation->GetWidget()->grab();
          const CDetectAnimateCtrl& anim = dialog.GetAnimation();
          EXPECT_EQ(anim.GetFrameCount(), 8);
          EXPECT_EQ(anim.GetTicks(), 11);
          // Eleven ticks run past the eight frames once and land on frame 3, which shows that the
          // animation wraps around.
          EXPECT_EQ(anim.GetPaintedFrame(), 11 % 8);
          qwl::CRect client;
          animation->GetClientRect(&client);
          EXPECT_EQ(client.Width(), CDetectAnimateCtrl::kFrameSize);
          EXPECT_EQ(client.Height(), CDetectAnimateCtrl::kFrameSize);
        })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(run_DetectingReceiverDlg(nullptr, info, detectPair.SystemPort(), description), qwl::IDCANCEL);
  }
}

}  // namespace
}  // namespace corvelui::testing
