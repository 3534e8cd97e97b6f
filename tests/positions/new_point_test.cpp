// The auto seed new point dialog on the simulated receiver through its launcher: the slot the
// receiver is asked to store the point in, the form the coordinate system selects, the two
// positions kept apart by the antenna's phase-centre offset through the real coordinate editor,
// and the checks of the fields.
#include "pellard/store.h"

#include <cmath>
#include <string>
#include <vector>

#include "positions_rig.h"
#include "rcvlib/zqv/postext.h"
#include "simulator/lib/commands/refpoints.h"
#include "support/temp_dir.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/positions/PositionsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::positions;
using Settings = CTessanGlobalSettings;

// Runs the new point dialog against a simulated receiver seeded with reference points and a known
// antenna, and follows a point from the fields to the commands sent and on to the slot it is
// stored in. RunDialog splits the traffic in two: what was sent up to the moment the dialog is
// open goes to reads, what OK writes goes to writes. The coordinate system is a global setting
// that decides which form of the positions is used, so a test sets it before the run and the
// fixture puts it back.
class NewPoint : public PositionsTest {
 protected:
  NewPoint() {
    // The settings folder is pointed at a temporary one first, so that a change of the coordinate
    // system stays within the test.
    pellard::SetConfigFolder(config.path());
    ferrox::sim::SeedReferencePoints(rig.sim);
    // Its phase centre lies 1.2 mm east, 0.8 mm south and 64.5 mm above the reference point.
    Set(L"ref/ant/id", L"ARV-CR4 DOME");
  }
  // The coordinate system outlives the fixture object, so a Cartesian test would otherwise change
  // the tests after it. This body runs before the members are destroyed, so the folder is let go
  // of before its temporary directory disappears.
  ~NewPoint() override {
    Settings::Ref().SetCoordSystem(Settings::Geodetic);
    pellard::SetConfigFolder({});
  }
  // A slot of -1 opens the dialog with the automatic choice checked; another number is shown as
  // the index. The argument more adds script steps for dialogs that are opened from this one.
  int RunDialog(int slot, const std::function<void(qwl::Window&)>& act, bool ok,
                const std::vector<std::wstring>& boxes = {},
                const std::function<void(qwl::testing::ModalScript&)>& more = {}) {
    const int result = Run(
        "CAutoSeed_NewPointDlg", [&] { return run_AutoSeed_NewPointDlg(rig.receiver, nullptr, slot); },
        [&](qwl::Window& w) {
          // Has to come before act, or commands caused by the test's own clicks would be counted
          // among the reads.
          reads = Sent();
          act(w);
        },
        ok, boxes, {}, more);
    writes = TakeWrites();
    return result;
  }
  // The slot number is padded to two digits, so slot 7 is read from /par/ref/avg/list/pnts/07/. A
  // value that is not there gives an empty text.
  std::wstring Slot(int slot, const wchar_t* leaf) {
    wchar_t path[64];
    std::swprintf(path, 64, L"/par/ref/avg/list/pnts/%02d/%ls", slot, leaf);
    return rig.sim.GetValue(path).value_or(L"");
  }

  ferrox::test::TempDir config;
  std::vector<std::wstring> reads;
  std::vector<std::wstring> writes;
};

struct SlotCase {
  const char* name;
  bool clearAuto;
  const wchar_t* index;
  const wchar_t* add;
  int stored;
};
// The command carries -1 when the receiver is to choose, and the simulated one then stores the
// point in slot 0; a given index is used as it is.
const SlotCase kSlots[] = {
    {"AutoLetsTheReceiverChoose", false, nullptr, L"set,ref/avg/list/pnts/add,-1", 0},
    {"IndexSevenStoresInSlotSeven", true, L"7", L"set,ref/avg/list/pnts/add,7", 7},
};

class NewPointSlot : public NewPoint, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(NewPointSlot, WritesTheCurrentPointThenAsksForTheSlot) {
  const SlotCase& c = GetParam();
  EXPECT_EQ(RunDialog(-1,
                      [&](qwl::Window& w) {
                        EXPECT_TRUE(Checked(w, int(IDC_NP_AUTO)));
                        EXPECT_FALSE(Enabled(w, int(IDC_NP_INDEX)));
                        w.SetDlgItemText(int(IDC_NP_ID), L"12");
                        w.SetDlgItemText(int(IDC_NP_NAME), L"  Hill 3  ");
                        if (c.clearAuto) {
                          Click(w, int(IDC_NP_AUTO));
                          EXPECT_TRUE(Enabled(w, int(IDC_NP_INDEX)));
                          w.SetDlgItemText(int(IDC_NP_INDEX), c.index);
                        }
                      },
                      true),
            qwl::IDOK);
  // An ASSERT, because the lines below index the five commands.
  ASSERT_EQ(writes.size(), 5u);
  EXPECT_EQ(writes[0], L"set,ref/avg/list/curpnt/id,12");
  EXPECT_EQ(writes[1], L"set,ref/avg/list/curpnt/name,\"Hill 3\"") << "the name goes trimmed";
  // For the two positions just the start of the command is compared, which shows that the geodetic
  // form is used and that the reference point goes before the phase centre.
  EXPECT_EQ(writes[2].rfind(L"set,ref/avg/list/curpnt/arp/geo,", 0), 0u);
  EXPECT_EQ(writes[3].rfind(L"set,ref/avg/list/curpnt/pos/geo,", 0), 0u);
  // The add command must be last: the receiver stores the current point as the commands before it
  // have left it.
  EXPECT_EQ(writes[4], c.add);
  EXPECT_EQ(Slot(c.stored, L"name"), L"\"Hill 3\"") << "the receiver stored the point";
  EXPECT_EQ(Slot(c.stored, L"id"), L"12");
}

INSTANTIATE_TEST_SUITE_P(Cases, NewPointSlot, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewPoint, CartesianModeReadsAndWritesOnlyTheCartesianForms) {
  Settings::Ref().SetCoordSystem(Settings::Cartesian);
  Set(L"ref/avg/list/curpnt/id", L"33");
  Set(L"ref/avg/list/curpnt/name", L"\"Mast\"");
  Set(L"ref/avg/list/curpnt/arp/xyz", L"{W84,4000000.0000,1000000.0000,-4800000.0000}");
  Set(L"ref/avg/list/curpnt/pos/xyz", L"{W84,4000000.0100,1000000.0000,-4800000.0600}");
  // Opening with slot 5 clears the automatic choice and fills in the index, and the same 5 ends up
  // in the add command.
  RunDialog(5,
            [&](qwl::Window& w) {
              EXPECT_EQ(w.GetDlgItemText(int(IDC_NP_ID)), L"33");
              EXPECT_EQ(w.GetDlgItemText(int(IDC_NP_NAME)), L"Mast");
              EXPECT_EQ(w.GetDlgItemText(int(IDC_NP_INDEX)), L"5");
              EXPECT_FALSE(Checked(w, int(IDC_NP_AUTO)));
              EXPECT_NE(w.GetDlgItemText(int(IDC_NP_ARP)).find(L"4000000.0000"), std::wstring::npos);
            },
            true);
  for (const std::wstring& r : reads) EXPECT_EQ(r.find(L"/geo"), std::wstring::npos) << r;
  // The positions were not edited, so they must go back exactly as they were read, down to the
  // trailing zeros.
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,ref/avg/list/curpnt/id,33", L"set,ref/avg/list/curpnt/name,\"Mast\"",
                                               L"set,ref/avg/list/curpnt/arp/xyz,{W84,4000000.0000,1000000.0000,-4800000.0000}",
                                               L"set,ref/avg/list/curpnt/pos/xyz,{W84,4000000.0100,1000000.0000,-4800000.0600}",
                                               L"set,ref/avg/list/pnts/add,5"}));
}

TEST_F(NewPoint, ConfirmingThePhaseCentreMovesTheReferencePointByMinusTheOffsetAndCancelChangesNothing) {
  Settings::Ref().SetCoordSystem(Settings::Cartesian);
  std::wstring arpBefore, arpAfterCancel;
  RunDialog(
      -1,
      [&](qwl::Window& w) {
        w.SetDlgItemText(int(IDC_NP_NAME), L"P");
        arpBefore = w.GetDlgItemText(int(IDC_NP_ARP));
        // The click returns after the editor has closed. The script answers the editors in the
        // order they were added, so this one is cancelled and the next confirmed.
        Click(w, int(IDC_NP_PC_EDIT));  // cancelled
        arpAfterCancel = w.GetDlgItemText(int(IDC_NP_ARP));
        Click(w, int(IDC_NP_PC_EDIT));  // confirmed
      },
      true, {}, [](qwl::testing::ModalScript& script) {
        // X is changed before the cancel, so a value that came through in spite of it would show
        // in the reference point's text.
        script.OnDialog("CXyzCoordEditDlg").SetText(int(IDC_X), L"1").End(qwl::IDCANCEL);
        script.OnDialog("CXyzCoordEditDlg")
            .SetText(int(IDC_X), L"4027000")
            .SetText(int(IDC_Y), L"307000")
            .SetText(int(IDC_Z), L"4919000")
            .Command(qwl::IDOK);
      });
  EXPECT_EQ(arpAfterCancel, arpBefore);
  ASSERT_EQ(writes.size(), 5u);
  corvel::zqv::POS_XYZ arp, pc;
  // The search from the end finds the comma before the brace, and adding 1 drops it, so the parser
  // gets the text from the opening brace on.
  ASSERT_TRUE(corvel::zqv::ParsePosXyz(writes[2].substr(writes[2].rfind(L",{") + 1), false, arp)) << writes[2];
  ASSERT_TRUE(corvel::zqv::ParsePosXyz(writes[3].substr(writes[3].rfind(L",{") + 1), false, pc)) << writes[3];
  EXPECT_EQ(pc, (corvel::zqv::POS_XYZ{4027000, 307000, 4919000}));
  // The offset's length, 64.5 mm up and 1.4 mm across, between the two points; the phase centre
  // lies outward (further from the Earth's centre).
  const double dx = pc.X - arp.X, dy = pc.Y - arp.Y, dz = pc.Z - arp.Z;
  // The expected distance is about 0.0645 m. The coordinates are sent with four decimals, so each
  // can be off by up to 0.0001 m, and the tolerance covers the three together.
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), std::sqrt(0.0012 * 0.0012 + 0.0008 * 0.0008 + 0.0645 * 0.0645),
              2e-4);
  // The distance is the same for an offset applied with the wrong sign, so the direction needs
  // this check of its own.
  EXPECT_GT(pc.X * pc.X + pc.Y * pc.Y + pc.Z * pc.Z, arp.X * arp.X + arp.Y * arp.Y + arp.Z * arp.Z);
}

struct FieldCase {
  const char* name;
  bool manualIndex;
  qwl::UINT field;
  const wchar_t* text;
  const wchar_t* box;
};
// 4096 and 100 are the first numbers above their ranges. The blank name consists of spaces, which
// counts as no name because names are trimmed.
const FieldCase kFields[] = {
    {"BlankName", false, IDC_NP_NAME, L"   ", L"The name is invalid."},
    {"Id4096", false, IDC_NP_ID, L"4096", L"between 0 and 4095"},
    {"Index100", true, IDC_NP_INDEX, L"100", L"between 0 and 99"},
};

class NewPointField : public NewPoint, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(NewPointField, IsRefusedAndNothingIsSent) {
  const FieldCase& c = GetParam();
  RunDialog(-1,
            [&](qwl::Window& w) {
              // A valid name goes in first, so that in the number cases the name is not what OK
              // refuses; the blank name case overwrites it below.
              w.SetDlgItemText(int(IDC_NP_NAME), L"P");
              // The dialog opens with the automatic choice checked and the index disabled, so the
              // index case has to clear it first.
              if (c.manualIndex) Click(w, int(IDC_NP_AUTO));
              w.SetDlgItemText(int(c.field), c.text);
            },
            true, {c.box});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(writes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NewPointField, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewPoint, TheNameFieldTakesAtMost19Characters) {
  RunDialog(-1,
            [&](qwl::Window& w) {
              // Twenty letters are put in and the t is lost at once, in the field itself and not
              // when OK is pressed.
              w.SetDlgItemText(int(IDC_NP_NAME), L"abcdefghijklmnopqrst");
              EXPECT_EQ(w.GetDlgItemText(int(IDC_NP_NAME)), L"abcdefghijklmnopqrs");
            },
            true);
  ASSERT_EQ(writes.size(), 5u);
  EXPECT_EQ(writes[1], L"set,ref/avg/list/curpnt/name,\"abcdefghijklmnopqrs\"");
}

}  // namespace
}  // namespace tessanlib::testing
