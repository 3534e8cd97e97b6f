// The USB stick's information dialog through its launcher, over a pty to the simulated receiver:
// the rows as the receiver answers them (a value it lacks leaves its row out), the memory rows'
// units, a failure that ends the reading, and closing while a query is out.
#include "support_windows/settings_page_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/explorer/UMSDeviceInfoDlg.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;

class UmsDeviceInfo : public SettingsPageTest {
 protected:
  UmsDeviceInfo() : SettingsPageTest("explorer.xml") {
    // A stick without a firmware version.
    const std::pair<const wchar_t*, const wchar_t*> values[] = {{L"hw/manufacturer", L"\"Kelvar\""},
                                                                {L"hw/product", L"\"Stick 32\""},
                                                                {L"hw/version", L"\"2.10\""},
                                                                {L"hw/sn", L"\"0A1B2C\""},
                                                                {L"hw/model", L"\"K32\""},
                                                                {L"hw/type", L"\"flash\""},
                                                                {L"fs/state", L"on"},
                                                                {L"fs/mount", L"on"},
                                                                {L"fs/wp", L"off"},
                                                                {L"fs/type", L"\"FAT32\""},
                                                                {L"fs/size", L"1049600"},
                                                                {L"fs/free", L"1025"}};
    for (const auto& [path, value] : values)
      rig.sim.SetValue(std::wstring(L"/par/dev/blk/ms/") + path, value);
  }

  using Rows = std::vector<std::pair<std::wstring, std::wstring>>;
  static Rows RowsOf(qwl::ListCtrl& list) {
    Rows rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows.emplace_back(list.GetItemText(i, 0), list.GetItemText(i, 1));
    return rows;
  }

  // Runs the dialog; during works on it once it is open, then the script closes it unless it
  // ends by itself. The boxes that must show hold these texts.
  int Run(const std::function<void(CUMSDeviceInfoDlg&)>& during, const std::vector<std::wstring>& boxes = {},
          bool endsByItself = false) {
    qwl::testing::ModalScript script(env.boxes());
    auto& step =
        script.OnDialog("CUMSDeviceInfoDlg").Do([&](qwl::Window& w) { during(dynamic_cast<CUMSDeviceInfoDlg&>(w)); });
    if (endsByItself) {
      step.EndsByItself();
    } else {
      step.End(qwl::IDCANCEL);
    }
    for (const std::wstring& box : boxes) script.OnMessageBox(qwl::IDOK, box);
    const int result = run_UMSDeviceInfoDlg(rig.receiver, nullptr);
    EXPECT_EQ(script.Remaining(), 0u) << "a box that was due did not show";
    return result;
  }
  Rows shown;
};

TEST_F(UmsDeviceInfo, TheRowsComeInOrderAndAValueTheReceiverLacksLeavesItsRowOut) {
  Run([&](CUMSDeviceInfoDlg& d) {
    ASSERT_TRUE(RunUntil([&] {
      return rig.sim.CountOf(L"print", L"/par/dev/blk/ms/fs/free") == 1 && d.List().GetItemCount() == 12;
    }));
    shown = RowsOf(d.List());
  });
  EXPECT_EQ(shown, (Rows{{L"Manufacturer", L"Kelvar"},
                         {L"Name", L"Stick 32"},
                         {L"Version", L"2.10"},
                         {L"Serial Number", L"0A1B2C"},
                         {L"Model", L"K32"},
                         {L"Type", L"flash"},
                         {L"Compatibility", L"Yes"},
                         {L"Mounting Status", L"Yes"},
                         {L"Write-protected", L"No"},
                         {L"File System", L"FAT32"},
                         {L"Flash Memory Available, GB", L"1.001"},
                         {L"Flash Memory Free, MB", L"1.001"}}));
  EXPECT_EQ(BoxesWith(L""), 0);
}

TEST_F(UmsDeviceInfo, TheMemoryUnitsChangeOnlyAbove1024) {
  const struct {
    std::int64_t kilobytes;
    const wchar_t* unit;
    const wchar_t* value;
  } cases[] = {{1024, L"KB", L"1024.000"},
               {1025, L"MB", L"1.001"},
               {1024 * 1024, L"MB", L"1024.000"},
               {1024 * 1025, L"GB", L"1.001"},
               {0, L"KB", L"0.000"}};
  for (const auto& c : cases) {
    const auto text = CUMSDeviceInfoDlg::FormatMemory(c.kilobytes);
    EXPECT_EQ(std::wstring(text.unit), c.unit) << c.kilobytes;
    EXPECT_EQ(std::wstring(text.value), c.value) << c.kilobytes;
  }
}

TEST_F(UmsDeviceInfo, ALostReplyIsReportedOnceAndClosesTheDialogWithTheRowsBeforeIt) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/par/dev/blk/ms/hw/model"));
  Rows before;
  TimeRunner time(rig.clock.clock(), [&] { return Got(L"print,dev/blk/ms/hw/model"); });
  const int result = Run(
      [&](CUMSDeviceInfoDlg& d) {
        EXPECT_TRUE(RunUntil([&] { return !StillRunning(d); }, 20000));
        before = RowsOf(d.List());
      },
      {L""}, true);
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(before.size(), 4u);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(rig.sim.CountOf(L"print", L"/par/dev/blk/ms/hw/type"), 0u) << "the rest is not read";
}

TEST_F(UmsDeviceInfo, ClosingWhileAQueryIsOutEndsAtOnceWithoutABox) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/par/dev/blk/ms/hw/version"));
  const int result = Run([&](CUMSDeviceInfoDlg&) {
    ASSERT_TRUE(RunUntil([&] { return Got(L"print,dev/blk/ms/hw/version"); }));
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
