// The sound volume dialog through its launcher on the simulated receiver over a pty: the fourteen
// sounds read on the dialog's worker, a reply's low byte on a trackbar of 0 to 7, one write when a
// trackbar is let go, a double tap that plays, a failed read, and a receiver without the sounds.
#include <QAbstractItemView>
#include <QSlider>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/messages.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/Velsk_VolumeControlDlg.h"
#include "tessanlib/bluetooth/VolumeResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;

// Gives the receiver all that the dialog asks for. The tests then change single values before they
// call the launcher.
class VolumeList : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    // This entry makes the launcher accept the receiver; the last test removes /ext/rcv and gets
    // the refusal.
    rig.sim.SetValue(L"/ext/rcv/ver/hw", L"\"2.0\"");
    // Paths are built from the sound's number, not from its place in the table. All volumes start
    // at 5, so a row showing something else shows a value its test has set.
    for (const SOUND& s : kSounds) {
      rig.sim.SetValue(L"/ext/audio/vol/" + std::to_wstring(s.number), L"5");
      rig.sim.SetValue(L"/ext/audio/play/" + std::to_wstring(s.number), L"off");
    }
  }
  // Throws std::bad_cast on any other window, so the tests use the result without a check.
  static CVelsk_VolumeControlDlg& Dialog(qwl::Window& w) { return dynamic_cast<CVelsk_VolumeControlDlg&>(w); }
  // Both conditions are needed: the last row may already be in the list while the worker is still
  // running.
  static bool AllRows(CVelsk_VolumeControlDlg& dlg) {
    return dlg.List().GetItemCount() == static_cast<int>(std::size(kSounds)) &&
           dlg.GetBackgroundTaskExitCode() != pellard::STILL_ACTIVE;
  }
  // Every row read and shown; what the reads sent is taken.
  void Loaded(CVelsk_VolumeControlDlg& dlg) {
    // The order counts: wait for the worker, deliver the messages still queued, then drop the
    // traffic, so that later calls of TakeWrites() do not see the loading. A failed ASSERT here
    // leaves only this helper, and the calling step goes on.
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return AllRows(dlg); }));
    qwl::MessageQueue::DispatchPending();
    rig.Take();
  }
  // Null when the row has no trackbar or its widget is no QSlider, so callers check before they
  // use it.
  static QSlider* SliderOf(CVelsk_VolumeControlDlg& dlg, int row) {
    qwl::SliderCtrl* trackbar = dlg.List().Trackbar(row);
    return trackbar ? qobject_cast<QSlider*>(trackbar->GetWidget()) : nullptr;
  }
};

TEST_F(VolumeList, ShowsTheFourteenSoundsWithTheLowByteOfEachReplyOnItsTrackbar) {
  rig.sim.SetValue(L"/ext/audio/vol/4", L"3");
  // 260 is 256 + 4, so its low byte is 4 and the first row shows 4. The 200 below fits in a byte
  // but lies above the range and ends at 7, as does 8, the first value past the end. The 3 of
  // sound 4 passes unchanged.
  rig.sim.SetValue(L"/ext/audio/vol/1", L"260");
  rig.sim.SetValue(L"/ext/audio/vol/2", L"200");
  rig.sim.SetValue(L"/ext/audio/vol/3", L"8");
  ModalScript script(env.boxes());
  script.OnDialog("CVelsk_VolumeControlDlg")
      .Do([&](qwl::Window& w) {
        CVelsk_VolumeControlDlg& dlg = Dialog(w);
        Loaded(dlg);
        EXPECT_EQ(dlg.List().GetColumnText(0), L"Sound");
        EXPECT_EQ(dlg.List().GetColumnText(1), L"Volume");
        const std::vector<std::pair<std::wstring, int>> kExpected = {
            {L"Beep", 4},          {L"Receiver ready", 7},     {L"Receiver shutting down", 7},
            {L"Power Off", 3},     {L"Factory reset", 5},      {L"Delete file", 5},
            {L"Continue operation", 5}, {L"Battery low", 5},   {L"Memory low", 5},
            {L"Memory full", 5},   {L"RTK Fixed", 5},          {L"RTK lost", 5},
            {L"Bluetooth connected", 5}, {L"Bluetooth disconnected", 5}};
        for (int row = 0; row < dlg.List().GetItemCount(); ++row) {
          SCOPED_TRACE(row);
          EXPECT_EQ(dlg.List().GetItemText(row, 0), kExpected[std::size_t(row)].first);
          // The row carries the number of its sound as item data. Row and number differ, so the
          // row index must not be used in a path: row 3 is sound 4.
          EXPECT_EQ(static_cast<int>(dlg.List().GetItemData(row)), kSounds[row].number);
          // Ends the step before the null pointer would be used in the two lines below.
          ASSERT_NE(dlg.List().Trackbar(row), nullptr);
          EXPECT_EQ(dlg.List().Trackbar(row)->GetPos(), kExpected[std::size_t(row)].second);
          EXPECT_EQ(dlg.List().Trackbar(row)->GetRangeMax(), kMaxVolume);
        }
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_VolumeControlDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  // Loaded() has taken the traffic of the reads, so this covers the time from the full list to the
  // closing: setting the trackbars must not count as a user's change.
  EXPECT_TRUE(TakeWrites().empty()) << "reading changes nothing";
}

TEST_F(VolumeList, ADragSendsOneWriteWhenItIsLetGo) {
  ModalScript script(env.boxes());
  script.OnDialog("CVelsk_VolumeControlDlg")
      .Do([&](qwl::Window& w) {
        CVelsk_VolumeControlDlg& dlg = Dialog(w);
        Loaded(dlg);
        QSlider* slider = SliderOf(dlg, 3);
        ASSERT_NE(slider, nullptr);
        // The Qt calls stand in for a finger: slider down, two moves, slider up. The second move
        // goes back past the starting value of 5, so a write of the first or the highest position
        // would be noticed.
        slider->setSliderDown(true);
        slider->setSliderPosition(6);
        slider->setSliderPosition(2);
        EXPECT_TRUE(TakeWrites().empty()) << "nothing while it moves";
        slider->setSliderDown(false);
        // Only the position at release is sent, to sound 4 for row 3. The path is given in full,
        // from /ext.
        EXPECT_EQ(TakeWrites(), std::vector<std::wstring>{L"set,/ext/audio/vol/4,2"});
      })
      .End(qwl::IDOK);
  // The write was made at release and not by this OK; the check inside the step has already seen
  // it.
  EXPECT_EQ(run_VolumeControlDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(rig.sim.GetValue(L"/ext/audio/vol/4").value_or(L""), L"2");
}

TEST_F(VolumeList, ADoubleTapPlaysTheRowsSound) {
  ModalScript script(env.boxes());
  script.OnDialog("CVelsk_VolumeControlDlg")
      .Do([&](qwl::Window& w) {
        CVelsk_VolumeControlDlg& dlg = Dialog(w);
        Loaded(dlg);
        // The play command is sent straight to the dialog while no row is selected, and must pass
        // without a write or a message.
        dlg.SendMessage(qwl::WM_COMMAND, ID_PLAY_SOUND, 0);
        EXPECT_TRUE(TakeWrites().empty()) << "no row chosen, nothing played";
        const unsigned state = qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED;
        // Selected and focused together, as a tap would leave the row; the last argument is the
        // mask of the states to change.
        dlg.List().SetItemState(10, state, state);
        QAbstractItemView* view = dlg.List().view();
        ASSERT_NE(view, nullptr);
        // The view's own signal is raised, so the connection from view to dialog is tested too,
        // not just the command. Row 10 is sound 11, hence play/11.
        Q_EMIT view->doubleClicked(view->model()->index(10, 0));
        EXPECT_EQ(TakeWrites(), std::vector<std::wstring>{L"set,/ext/audio/play/11,on"});
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_VolumeControlDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(VolumeList, AFailedReadShowsTheRowsSoFarThenTheErrorAndEndsTheDialog) {
  // Only the reading of sound 5 fails. The last field of the error reply is the text that the box
  // must show.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/ext/audio/vol/5", L"print", L"{3,,busy}"));
  // -1 tells a step that never got to the count from a list with no rows.
  int rowsAtTheBox = -1;
  ModalScript script(env.boxes());
  script.OnDialog("CVelsk_VolumeControlDlg")
      .Do([&](qwl::Window& w) {
        // The reads run on the worker, so the step has to wait for the box. The rows are counted
        // while it is open, before the dialog ends.
        ASSERT_TRUE(qwl::testing::RunUntil([&] { return env.boxes().Opened() == 1; }));
        rowsAtTheBox = Dialog(w).List().GetItemCount();
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"busy");
  EXPECT_EQ(run_VolumeControlDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  // Sounds 1 to 4 were read before the failure and stay visible behind the box; nothing is added
  // after it.
  EXPECT_EQ(rowsAtTheBox, 4);
  EXPECT_EQ(BoxesWith(L"busy"), 1);
}

TEST_F(VolumeList, AReceiverWithoutTheExtensionBoardGetsTheMessage) {
  // The sounds under /ext/audio are still there, so the refusal depends on /ext/rcv alone.
  rig.sim.RemoveValue(L"/ext/rcv");
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"The functionality is not supported by the connected hardware.");
  EXPECT_EQ(run_VolumeControlDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
