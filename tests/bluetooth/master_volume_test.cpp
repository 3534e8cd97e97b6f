// The master volume dialog through its launcher on the simulated receiver over a pty: the slider's
// range, the one write on OK, nothing on Cancel, and a failed write that is reported.
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/slider.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/VolumeResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;

class MasterVolume : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    // Neither the slider's start, 0, nor the 5 it is dragged to, so the later checks can tell an
    // untouched volume from a written one.
    rig.sim.SetValue(L"/ext/audio/vol", L"3");
  }
  // Moves the dialog's slider as a drag would end.
  static void Drag(qwl::Window& dlg, int position) {
    auto* slider = dynamic_cast<qwl::SliderCtrl*>(dlg.GetDlgItem(int(IDC_VOLUME)));
    // On failure ASSERT_NE returns from the enclosing function, so Drag has to return void, and
    // the test itself goes on after it.
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetRangeMin(), 0);
    EXPECT_EQ(slider->GetRangeMax(), kMaxVolume);
    EXPECT_EQ(slider->GetPos(), 0) << "the receiver does not say its volume";
    slider->SetPos(position);
  }
};

TEST_F(MasterVolume, OkWritesTheSlidersVolumeOnceAndCancelWritesNothing) {
  // Cancel comes first, while the receiver still holds 3; after OK it holds 5 and the check for
  // Cancel would fail.
  for (const int answer : {qwl::IDCANCEL, qwl::IDOK}) {
    rig.Take();
    ModalScript script(env.boxes());
    script.OnDialog("CVelsk_MasterVolumeDlg").Do([](qwl::Window& dlg) { Drag(dlg, 5); }).Command(answer).EndsByItself();
    EXPECT_EQ(run_Velsk_MasterVolumeDlg(rig.receiver, nullptr), answer);
    const std::vector<std::wstring> sent = rig.Take();
    if (answer == qwl::IDOK) {
      EXPECT_EQ(sent, std::vector<std::wstring>{L"set,/ext/audio/vol,5"});
      EXPECT_EQ(rig.sim.GetValue(L"/ext/audio/vol").value_or(L""), L"5");
    } else {
      EXPECT_TRUE(sent.empty()) << "Cancel leaves the volume: " << ::testing::PrintToString(sent);
      EXPECT_EQ(rig.sim.GetValue(L"/ext/audio/vol").value_or(L""), L"3");
    }
  }
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(MasterVolume, AFailedWriteIsReportedAndTheDialogClosesAllTheSame) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/ext/audio/vol", L"set", L"RE003"));
  ModalScript script(env.boxes());
  // The slider is not moved: OK writes its position all the same, and that write is what meets the
  // fault.
  script.OnDialog("CVelsk_MasterVolumeDlg").Command(qwl::IDOK).EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"Velsk_MasterVolumeDlg");
  // The result stays IDOK although the write failed, so the caller cannot learn of the failure
  // from it; the box tells the user.
  EXPECT_EQ(run_Velsk_MasterVolumeDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

}  // namespace
}  // namespace tessanlib::testing
