// The base page: the antenna type from the receiver's database or typed, the two base points in
// the form the program's coordinate setting chooses, the dependent point derived by the
// antenna's offset (also when only a point is edited), and scintillation detection refused.
#include <QComboBox>
#include <QLineEdit>
#include <qwl/combobox.h>

#include "pellard/store.h"
#include "rcvlib/zqv/postext.h"
#include "support/temp_dir.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/format.h"
#include "tessanlib/tracking/TrackingPositioning_BasePP.h"
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;
using corvel::zqv::POS_GEO;
using corvel::zqv::POS_NEH;
using corvel::zqv::POS_XYZ;
using BasePagePage = CTrackingPositioning_BasePP;
using Settings = CTessanGlobalSettings;

// The simulated receiver's base: the reference point and the phase centre of its antenna
// "ARV-GA1 NONE", 0.0921 m above it.
const wchar_t kArpGeo[] = L"{W84,N55d45m21.123456s,E037d37m4.000000s,150.000000}";
const wchar_t kPcGeo[] = L"{W84,N55d45m21.123456s,E037d37m4.000000s,150.092100}";
const wchar_t kArpXyz[] = L"{W84,2849524.5552,2195838.1689,5249318.5115}";
const wchar_t kPcXyz[] = L"{W84,2849524.5962,2195838.2006,5249318.5876}";

POS_GEO Geo(const wchar_t* text) {
  POS_GEO p;
  EXPECT_TRUE(corvel::zqv::ParsePosGeo(text, p));
  return p;
}
POS_XYZ Xyz(const wchar_t* text) {
  POS_XYZ p;
  EXPECT_TRUE(corvel::zqv::ParsePosXyz(text, false, p));
  return p;
}

std::vector<std::wstring> Writes(const std::wstring& id, const std::wstring& form, const std::wstring& arp,
                                 const std::wstring& pc) {
  return AfterAntenna({L"set,ref/ant/id,\"" + id + L"\"", L"set,ref/arp//" + form + L"," + arp,
                       L"set,ref/pos//" + form + L"," + pc, L"set,raw/ionodet,on"});
}

// The coordinate editors' window is not in this version: the launcher seams stand in for it.
template <class Editor>
class EditorSeam {
 public:
  EditorSeam(Editor& slot, Editor editor) : m_slot(slot), m_saved(slot) { m_slot = editor; }
  ~EditorSeam() { m_slot = m_saved; }

 private:
  Editor& m_slot;
  Editor m_saved;
};

// What the last editor run was given, and the position it answers with.
struct EditorCall {
  bool ran = false;
  POS_NEH offset;
  bool flag = false;
  int result = qwl::IDOK;
};
EditorCall g_call;
template <class Position>
Position g_answer;

template <class Position>
int Editor(BasePagePage::ReceiverPtr, qwl::Window*, Position& position, const POS_NEH& offset, bool flag) {
  g_call.ran = true;
  g_call.offset = offset;
  g_call.flag = flag;
  if (g_call.result == qwl::IDOK) position = g_answer<Position>;
  return g_call.result;
}

class TrackingBasePage : public TrackingPageTest {
 protected:
  TrackingBasePage() {
    pellard::SetConfigFolder(config.path());
    g_call = {};
  }
  ~TrackingBasePage() override {
    Settings::Ref().SetCoordSystem(Settings::Geodetic);
    pellard::SetConfigFolder({});
  }
  static void UseCartesian() { Settings::Ref().SetCoordSystem(Settings::Cartesian); }
  // Types the id into the antenna box as the user does.
  static void Type(BasePagePage& page, const wchar_t* id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_BASE_ANTENNA));
    QLineEdit* edit = combo->combo()->lineEdit();
    edit->setText(QString::fromWCharArray(id));
    Q_EMIT edit->textEdited(edit->text());
  }

  ferrox::test::TempDir config;
  EditorSeam<BasePagePage::GeoEditor> geo{BasePagePage::GeoEdit(), &Editor<POS_GEO>};
  EditorSeam<BasePagePage::XyzEditor> xyz{BasePagePage::XyzEdit(), &Editor<POS_XYZ>};
};

TEST_F(TrackingBasePage, OkWritesTheAntennaAndBothPointsInTheChosenFormOnly) {
  for (const bool cartesian : {false, true}) {
    SCOPED_TRACE(cartesian ? "Cartesian" : "geodetic");
    rig.sim.LoadTree(SimProfileFile("current.xml"));  // the points as the receiver started
    if (cartesian) UseCartesian();
    EXPECT_EQ(RunPage<BasePagePage>(true,
                            [&](BasePagePage& page) {
                              EXPECT_EQ(page.GetDlgItemText(IDC_BASE_ANTENNA), L"ARV-GA1 NONE");
                              EXPECT_EQ(page.GetDlgItemText(IDC_BASE_ARP),
                                        cartesian ? Coordinates2String(Xyz(kArpXyz)) : Coordinates2String(Geo(kArpGeo)));
                              EXPECT_TRUE(Enabled(page, IDC_BASE_ARP_EDIT));
                              EXPECT_FALSE(Enabled(page, IDC_BASE_PC_EDIT));
                            }),
              qwl::IDOK);
    EXPECT_EQ(Sent(), cartesian ? Writes(L"ARV-GA1 NONE", L"xyz", kArpXyz, kPcXyz)
                                : Writes(L"ARV-GA1 NONE", L"geo", kArpGeo, kPcGeo));
  }
}

TEST_F(TrackingBasePage, TheAntennaListIsTheDatabaseSortedAndItsOffsetIsReadAtOnce) {
  std::vector<std::wstring> ids;
  RunPage<BasePagePage>(false, [&](BasePagePage& page) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_BASE_ANTENNA));
    for (int i = 0; i < combo->GetCount(); ++i) ids.push_back(combo->GetLBText(i));
    EXPECT_EQ(page.Offset(), (POS_NEH{0.0, 0.0, 0.0921}));
  });
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"ARV-CR4 DOME", L"ARV-GA1 NONE", L"ARV-PG5 NONE"}));
  const std::wstring read = L"print,antdb/id/ARV-GA1 NONE/l1_arp";
  EXPECT_NE(std::find(reads.begin(), reads.end(), read), reads.end()) << "the current antenna's offset is read";
}

// A new antenna moves only the dependent point, by that antenna's offset, with the maths of the
// coordinate library; the entered point stays.
TEST_F(TrackingBasePage, AnotherAntennaMovesOnlyTheDependentPointByItsOffset) {
  for (const bool cartesian : {false, true}) {
    SCOPED_TRACE(cartesian ? "Cartesian, phase centre entered" : "geodetic, reference point entered");
    rig.sim.LoadTree(SimProfileFile("current.xml"));  // the points as the receiver started
    if (cartesian) UseCartesian();
    std::wstring arpShown, pcShown;
    RunPage<BasePagePage>(true, [&](BasePagePage& page) {
      if (cartesian) Click(page, IDC_BASE_POINT_PC);
      arpShown = page.GetDlgItemText(IDC_BASE_ARP);
      pcShown = page.GetDlgItemText(IDC_BASE_PC);
      qwl::testing::PickCombo(page, IDC_BASE_ANTENNA, 2);  // ARV-PG5 NONE, 0.1 m
      EXPECT_EQ(page.Offset(), (POS_NEH{0.0, 0.0, 0.1}));
      EXPECT_EQ(page.GetDlgItemText(cartesian ? IDC_BASE_PC : IDC_BASE_ARP), cartesian ? pcShown : arpShown);
      EXPECT_NE(page.GetDlgItemText(cartesian ? IDC_BASE_ARP : IDC_BASE_PC), cartesian ? arpShown : pcShown);
    });
    std::vector<std::wstring> expected;
    if (cartesian) {
      POS_XYZ arp;
      XyzSubtractNeh(Xyz(kPcXyz), arp, {0.0, 0.0, 0.1});
      expected = Writes(L"ARV-PG5 NONE", L"xyz", corvel::zqv::FormatPosXyz(arp, false), kPcXyz);
    } else {
      POS_GEO pc;
      GeoAddNeh(Geo(kArpGeo), pc, {0.0, 0.0, 0.1});
      EXPECT_EQ(corvel::zqv::FormatPosGeo(pc), L"{W84,N55d45m21.123456s,E037d37m4.000000s,150.100000}");
      expected = Writes(L"ARV-PG5 NONE", L"geo", kArpGeo, corvel::zqv::FormatPosGeo(pc));
    }
    std::vector<std::wstring> sent = Sent();
    std::erase(sent, L"print,antdb/id/ARV-PG5 NONE/l1_arp");
    EXPECT_EQ(sent, expected);
  }
}

// An edited reference point moves the phase centre by the current antenna's offset, read with
// the page: never by none, which would write a base whose phase centre is its reference point.
TEST_F(TrackingBasePage, AnEditedPointMovesTheOtherByTheCurrentAntennasOffset) {
  g_answer<POS_GEO> = Geo(L"{W84,N55d45m22.000000s,E037d37m05.000000s,151.000000}");
  RunPage<BasePagePage>(true, [&](BasePagePage& page) {
    Click(page, IDC_BASE_ARP_EDIT);
    EXPECT_EQ(page.GetDlgItemText(IDC_BASE_ARP), Coordinates2String(g_answer<POS_GEO>));
  });
  EXPECT_TRUE(g_call.ran);
  EXPECT_TRUE(g_call.flag) << "the reference point is edited";
  EXPECT_EQ(g_call.offset, (POS_NEH{0.0, 0.0, 0.0921}));
  POS_GEO pc;
  GeoAddNeh(g_answer<POS_GEO>, pc, {0.0, 0.0, 0.0921});
  EXPECT_EQ(Sent(), Writes(L"ARV-GA1 NONE", L"geo", corvel::zqv::FormatPosGeo(g_answer<POS_GEO>), corvel::zqv::FormatPosGeo(pc)));
}

TEST_F(TrackingBasePage, ThePhaseCentreEditedGivesTheReferencePointBelowIt) {
  UseCartesian();
  g_answer<POS_XYZ> = {2849600.0, 2195900.0, 5249400.0};
  RunPage<BasePagePage>(true, [&](BasePagePage& page) {
    Click(page, IDC_BASE_POINT_PC);
    EXPECT_FALSE(Enabled(page, IDC_BASE_ARP_EDIT));
    Click(page, IDC_BASE_PC_EDIT);
  });
  EXPECT_FALSE(g_call.flag);
  POS_XYZ arp;
  XyzSubtractNeh(g_answer<POS_XYZ>, arp, {0.0, 0.0, 0.0921});
  EXPECT_EQ(Sent(), Writes(L"ARV-GA1 NONE", L"xyz", corvel::zqv::FormatPosXyz(arp, false),
                           corvel::zqv::FormatPosXyz(g_answer<POS_XYZ>, false)));
}

TEST_F(TrackingBasePage, ACancelledEditorChangesNothing) {
  g_call.result = qwl::IDCANCEL;
  g_answer<POS_GEO> = Geo(L"{W84,N10d00m0.000000s,E010d00m0.000000s,1.000000}");
  RunPage<BasePagePage>(true, [&](BasePagePage& page) { Click(page, IDC_BASE_ARP_EDIT); });
  EXPECT_TRUE(g_call.ran);
  EXPECT_EQ(Sent(), Writes(L"ARV-GA1 NONE", L"geo", kArpGeo, kPcGeo));
}

// An id typed outside the list is written as typed; the database does not know it, so it has no
// offset and the phase centre becomes the reference point.
TEST_F(TrackingBasePage, ATypedIdIsWrittenAsTypedWithNoOffset) {
  RunPage<BasePagePage>(true, [&](BasePagePage& page) {
    Type(page, L"MY ANT \"2\"");
    EXPECT_EQ(page.Offset(), POS_NEH{});
  });
  EXPECT_EQ(Sent(), Writes(L"MY ANT \\\"2\\\"", L"geo", kArpGeo, kArpGeo));
}

TEST_F(TrackingBasePage, ARefusedScintillationDetectionIsDisabledAndNotWritten) {
  Set(L"raw/ionodet", Answer::Error());
  RunPage<BasePagePage>(true, [&](BasePagePage& page) { EXPECT_FALSE(Enabled(page, IDC_BASE_IONODET)); });
  std::vector<std::wstring> expected = Writes(L"ARV-GA1 NONE", L"geo", kArpGeo, kPcGeo);
  expected.pop_back();
  EXPECT_EQ(Sent(), expected);
}

TEST_F(TrackingBasePage, AnAntennaMissingFromTheDatabaseHasNoOffset) {
  Set(L"ref/ant/id", L"OLD ANT");
  RunPage<BasePagePage>(false, [&](BasePagePage& page) { EXPECT_EQ(page.Offset(), POS_NEH{}); });
}

}  // namespace
}  // namespace tessanlib::testing
