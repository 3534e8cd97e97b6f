// The tracking pages' combo boxes on a real drop-down list: the entries, their item data, the
// selection of the current value and the value read back.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "qwl/combobox.h"
#include "qwl/dialogtemplate.h"
#include "qwl/harness/services.h"
#include "qwl/window.h"
#include "tessanlib/tracking/AdvancedRTKStruct.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

// Gives each test a new, empty drop-down list, made through the same template route as a dialog's
// control and wrapped by the ComboBox the fill functions take.
class TrackingCombos : public ::testing::Test {
 protected:
  TrackingCombos() {
    const qwl::ControlTemplate t =
        qwl::tmpl::Control({}, 100, L"COMBOBOX", qwl::tmpl::kChild | qwl::CBS_DROPDOWNLIST, 0, 0, 1, 1);
    QWidget* widget = qwl::CreateStandardControlWidget(t, parent.get());
    // Attached with the id and style of the template, so that the wrapper and the widget agree on
    // what kind of combo box this is.
    combo.Attach(widget, 100, t.style);
  }
  // Runs before the members are destroyed, so the widget goes while its parent still exists. The
  // check covers a test that has already destroyed the window.
  ~TrackingCombos() override {
    if (combo.IsWindow()) combo.DestroyWindow();
  }

  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (int i = 0; i < combo.GetCount(); ++i) texts.push_back(combo.GetLBText(i));
    return texts;
  }
  std::vector<int> Data() const {
    std::vector<int> data;
    for (int i = 0; i < combo.GetCount(); ++i) data.push_back(static_cast<int>(combo.GetItemData(i)));
    return data;
  }

  // The order of these three matters: the environment is set up before any widget is made and is
  // the last to go, and the combo wrapper goes before the parent.
  qwl::testing::WindowTestEnv env;
  std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
  qwl::ComboBox combo;
};

TEST_F(TrackingCombos, PppDynamicsListInTableOrderWithTheirValues) {
  // The selection follows the item data and not the index: value 1 is Static, which stands third
  // in the table, hence index 2 below.
  FillPppDynamicsCombo(combo, CDynamicsValue(1));
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Auto", L"Kinematic", L"Static"}));
  EXPECT_EQ(Data(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_EQ(GetPppDynamicsFromCombo(combo).GetValue(), 1);
  // With the selection removed there is no item data to read, and the getter falls back to 0.
  combo.SetCurSel(-1);
  EXPECT_EQ(GetPppDynamicsFromCombo(combo).GetValue(), 0) << "nothing selected";
}

// All cases fill the same combo box one after another, so each fill must also remove the entries
// of the one before; otherwise the texts would pile up.
TEST_F(TrackingCombos, TablesAndEnumsFillInTheirOrder) {
  struct Case {
    const char* name;
    // A plain function pointer is enough since the lambdas capture nothing; each one fixes the
    // value to be selected.
    void (*fill)(qwl::ComboBox&);
    std::vector<std::wstring> texts;
    // The index after filling, -1 for no selection. An amp mode that is absent selects nothing,
    // while the mode 0 selects the first entry.
    int selected;
  };
  const Case cases[] = {
      {"multipath",
       [](qwl::ComboBox& c) { FillCodeMultipathCombo(c, CMultipathValue(2)); },
       {L"Code multipath reduction disabled", L"Code multipath reduction enabled",
        L"Code multipath reduction enabled for GLONASS"},
       2},
      {"rtk dynamics",
       [](qwl::ComboBox& c) { FillRtkDynamicsCombo(c, corvel::zqv::RTKDynamic::KINEMATIC); },
       {L"Static", L"Kinematic", L"Stop And Go"},
       1},
      {"fixing level",
       [](qwl::ComboBox& c) { FillAmbiguityFixingLevelCombo(c, corvel::zqv::AmbiguityFixingLevel::HIGH); },
       {L"Extra Low", L"Low", L"Medium", L"High"},
       3},
      {"amp mode without a value",
       [](qwl::ComboBox& c) { FillAmpModeCombo(c, std::nullopt); },
       {L"Off", L"Auto", L"Iono-Free", L"Wide-Lane", L"VHD", L"Bridge", L"Rare"},
       -1},
      {"amp mode",
       [](qwl::ComboBox& c) { FillAmpModeCombo(c, 0); },
       {L"Off", L"Auto", L"Iono-Free", L"Wide-Lane", L"VHD", L"Bridge", L"Rare"},
       0},
      {"correction source",
       [](qwl::ComboBox& c) { FillPppCorrectionSourceCombo(c, CCorrectionSourceValue(3)); },
       {L"Calyra Live via L-Band", L"Calyra Live via NTRIP", L"QZSS CLAS", L"QZSS MADOCA"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the second case on this leaves an entry selected beforehand, so a selection of -1 or 0
    // afterwards is the work of the fill.
    combo.SetCurSel(1);
    c.fill(combo);
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(combo.GetCurSel(), c.selected);
  }
}

TEST_F(TrackingCombos, ValuesOutsideTheTableReadAsZero) {
  FillCodeMultipathCombo(combo, CMultipathValue(9));
  EXPECT_EQ(combo.GetCurSel(), 0) << "a value the table lacks is 0";
  // Plants item data that the multipath table does not have. The getter checks what it reads
  // against the table and gives 0 instead of passing 7 on.
  combo.SetItemData(1, 7);
  combo.SetCurSel(1);
  EXPECT_EQ(GetCodeMultipathFromCombo(combo).GetValue(), 0);
  // Refilling replaces the altered entry as well, and an enum value comes back unchanged.
  FillRtkDynamicsCombo(combo, corvel::zqv::RTKDynamic::STOPANDGO);
  EXPECT_EQ(GetRtkDynamicsFromCombo(combo), corvel::zqv::RTKDynamic::STOPANDGO);
}

// Pins the state of the struct before a receiver has been read: engine version 2, everything else
// off, unset or zero-initialised.
TEST(TrackingAdvancedRTK, DefaultsToTheSecondGenerationWithNothingRead) {
  const AdvancedRTKStruct s;
  EXPECT_EQ(s.m_rtkEngineVersion, 2);
  EXPECT_FALSE(s.m_hasHeadingL2);
  EXPECT_EQ(s.m_firmwareVersion, corvel::zqv::FW_VERSION{});
  EXPECT_FALSE(s.m_vrsMode || s.m_ifBaseline || s.m_residualWeighting || s.m_maxResidual || s.m_ampMode);
  AdvancedRTKStruct copy;
  copy = s;
  // One changed field must be enough to make two structs unequal.
  copy.m_maxResidual = 150;
  EXPECT_NE(copy, s);
}

}  // namespace
