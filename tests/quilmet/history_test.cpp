// The history combo box: most recent first, limited, kept in the settings between runs, stepped
// through with the down key; and its edit part opens the keyboard.
#include <gtest/gtest.h>

#include <pellard/registry.h>
#include <pellard/store.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host.h"
#include "quilmet/SipEdit.h"
#include "qwl/caption.h"
#include "qwl/harness/own_keyboard.h"
#include "qwl/harness/input.h"
#include "qwl/harness/modal_script.h"
#include "support/temp_dir.h"

namespace quilmet::testing {
namespace {

// The name is the last part of the settings key, and the test of saving searches the settings file
// for it as text. Both places must change together.
constexpr wchar_t kSet[] = L"HistoryUnderTest";

pellard::ustring HistoryKey() {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, kSet, key);
  return key;
}

// The default 0xFFFF keeps a missing count apart from a stored count of 0.
std::uint32_t StoredCount() {
  std::uint32_t n = 0;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, HistoryKey(), L"ItemCount", n, 0xFFFF);
  return n;
}

pellard::ustring StoredValue(int i) {
  pellard::ustring v;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, HistoryKey(), L"Value#" + std::to_wstring(i), v, L"<none>");
  return v;
}

// The count is passed separately from the values so that a test can store one that does not match
// them.
void StoreHistory(const std::vector<pellard::ustring>& values, std::uint32_t count) {
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, HistoryKey(), L"ItemCount", count);
  for (std::size_t i = 0; i < values.size(); ++i) {
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, HistoryKey(), L"Value#" + std::to_wstring(i), values[i]);
  }
}

std::vector<pellard::ustring> Entries(const CStorageCB& box) {
  std::vector<pellard::ustring> out;
  for (int i = 0; i < box.GetCount(); ++i) out.push_back(box.GetLBText(i));
  return out;
}

using List = std::vector<pellard::ustring>;

// One history combo box in a host window; destroying it saves the history.
struct History {
  explicit History(int maxItems) : box(kSet, maxItems) {
    host.Place(box, L"COMBOBOX", qwl::CBS_DROPDOWN | qwl::WS_TABSTOP, {10, 10, 200, 34}, 400);
  }
  CStorageCB box;
  ControlHost host;  // destroyed first, as a dialog's window goes before its members
};

TEST(History, KeepsTheMostRecentEntriesAndStoresThemWhenDestroyed) {
  qwl::testing::WindowTestEnv env;
  {
    // With a limit of 2 the list goes from A to B, A and then to C, B, dropping the oldest. The
    // block matters: the history is written when the box is destroyed at its end, and the stored
    // values are read after that.
    History h(2);
    for (const wchar_t* t : {L"A", L"B", L"C"}) h.box.AddStringUnique(t);
    EXPECT_EQ(Entries(h.box), (List{L"C", L"B"}));
    EXPECT_EQ(h.box.GetWindowText(), L"C") << "the newest entry is selected";
    h.box.AddStringUnique(L"");
    EXPECT_EQ(Entries(h.box), (List{L"C", L"B"})) << "an empty text changes nothing";
  }
  EXPECT_EQ(StoredCount(), 2u);
  EXPECT_EQ(StoredValue(0), L"C");
  EXPECT_EQ(StoredValue(1), L"B");
  History again(2);
  EXPECT_EQ(Entries(again.box), (List{L"C", L"B"})) << "the next run finds the history";
}

TEST(History, AddingUsesTheWindowTextAndReplacesAnEntryOfOtherCase) {
  qwl::testing::WindowTestEnv env;
  History h(5);
  for (const wchar_t* t : {L"rover", L"Base", L"pillar"}) h.box.AddStringUnique(t);
  // The list is pillar, Base, rover at this point. The new text matches "Base" apart from case, so
  // the old entry is removed and the new spelling goes to the front; the count stays at three.
  h.box.AddStringUnique(L"BASE");
  EXPECT_EQ(Entries(h.box), (List{L"BASE", L"pillar", L"rover"}));
  h.box.SetWindowText(L"Rover");
  h.box.AddStringUnique();
  EXPECT_EQ(Entries(h.box), (List{L"Rover", L"BASE", L"pillar"}));
}

TEST(History, LoadsNoMoreThanTheMaximum) {
  qwl::testing::WindowTestEnv env;
  List stored;
  // Value 0 is the most recent, so cutting 80 entries to 50 from the front keeps the newest and
  // leaves out "cmd 50" and later.
  for (int i = 0; i < 80; ++i) stored.push_back(L"cmd " + std::to_wstring(i));
  StoreHistory(stored, 80);
  History h(50);
  ASSERT_EQ(h.box.GetCount(), 50);
  EXPECT_EQ(h.box.GetLBText(0), L"cmd 0");
  EXPECT_EQ(h.box.GetLBText(49), L"cmd 49");
}

TEST(History, LoadingStopsAtTheFirstMissingValue) {
  qwl::testing::WindowTestEnv env;
  // The count promises five values but only two exist. Loading ends at the gap, so no empty or
  // default entries get into the list.
  StoreHistory({L"a", L"b"}, 5);
  History h(50);
  EXPECT_EQ(Entries(h.box), (List{L"a", L"b"}));
}

TEST(History, DownKeyStepsToTheNextOlderEntry) {
  struct Case {
    const wchar_t* text;
    const wchar_t* after;
  };
  // The search starts from the text in the box. An empty text leads to the first entry, and
  // "MIDDLE" is found despite its case and leads to the one after it.
  const Case cases[] = {
      {L"", L"newest"},
      {L"newest", L"middle"},
      {L"MIDDLE", L"oldest"},
      {L"oldest", L"oldest"},    // the last entry: nothing changes
      {L"unknown", L"unknown"},  // not in the list: nothing changes
  };
  qwl::testing::WindowTestEnv env;
  History h(5);
  // Added from the oldest to the newest, because each addition goes to the front of the list.
  for (const wchar_t* t : {L"oldest", L"middle", L"newest"}) h.box.AddStringUnique(t);
  ASSERT_TRUE(h.box.m_edit.IsWindow()) << "the edit part is a keyboard edit";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << pellard::ustring(c.text).toUtf8() << '"');
    h.box.SetWindowText(c.text);
    // The key is sent to the edit part, which has to pass the step on to the box instead of
    // letting the combo box open its list.
    qwl::testing::KeyClick(h.box.m_edit.GetWidget(), Qt::Key_Down);
    EXPECT_EQ(h.box.GetWindowText(), c.after);
    EXPECT_FALSE(h.box.combo()->view()->isVisible()) << "the list stays closed";
  }
  EXPECT_EQ(h.box.GetCount(), 3);
}

// A longer history saved before is replaced without the key ever being empty: every save the
// settings file goes through holds a history.
TEST(History, SavingNeverLeavesTheSettingsWithoutAHistory) {
  qwl::testing::WindowTestEnv env;
  ferrox::test::TempDir dir;
  const std::filesystem::path file = dir / "settings.reg";
  // These are declared outside the blocks below because the hook holds them by reference and is
  // called while the boxes there save.
  int saves = 0;
  std::vector<std::string> faults;
  pellard::StoreOptions options;
  options.file = file;
  options.faultHook = [&](pellard::StoreFaultPoint point) {
    // The hook is called at several points of a save. Only this one is counted, as the file then
    // stands under its real name and can be read as another program would find it.
    if (point != pellard::StoreFaultPoint::Renamed) return;
    ++saves;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The text from the history's section up to the next line starting with "[" is cut out. If it
    // is the last section, `next` is npos and substr runs to the end of the file; if there is no
    // section, the body is empty and counts as a fault.
    const std::size_t section = text.find("\\HistoryUnderTest]");
    const std::size_t next = section == std::string::npos ? section : text.find("\n[", section);
    const std::string body = section == std::string::npos ? std::string() : text.substr(section, next - section);
    // The first save is let off, since the count and the first value are written one after the
    // other and the first of the two is alone in the file.
    if (saves > 1 && (body.find("\"ItemCount\"") == std::string::npos || body.find("\"Value#0\"") == std::string::npos))
      faults.push_back("save " + std::to_string(saves) + " left no history:\n" + text);
  };
  // The store is replaced before the first box exists, so that all loading and saving below goes
  // through the hook.
  pellard::SetProcessSettingsStore(std::make_shared<pellard::SettingsStore>(options));
  {
    History old(5);
    for (const wchar_t* t : {L"d", L"c", L"b", L"a"}) old.box.AddStringUnique(t);
  }
  ASSERT_EQ(StoredCount(), 4u);
  {
    // The four stored values a, b, c, d are loaded as a, b. Adding "e" makes e, a, so the save
    // must overwrite values 0 and 1, lower the count to 2 and remove values 2 and 3.
    History shorter(2);
    EXPECT_EQ(Entries(shorter.box), (List{L"a", L"b"}));
    shorter.box.AddStringUnique(L"e");
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
  // This shows that the hook really ran; without any counted save the empty list of faults would
  // prove nothing.
  EXPECT_GT(saves, 4);
  EXPECT_EQ(StoredCount(), 2u);
  EXPECT_EQ(StoredValue(0), L"e");
  EXPECT_EQ(StoredValue(1), L"a");
  EXPECT_EQ(StoredValue(2), L"<none>") << "the values of the longer history are gone";
  EXPECT_EQ(StoredValue(3), L"<none>");
}

TEST(History, TappingTheEditPartOpensTheKeyboard) {
  qwl::testing::OwnKeyboardScope keyboard;
  qwl::testing::WindowTestEnv env;
  History h(5);
  h.box.AddStringUnique(L"print,/par/rcv/id");
  // The steps have to be ready before the tap, because the click below does not return until the
  // keyboard has been closed.
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSIPDlg")
      .Do([&](qwl::Window& kb) {
        EXPECT_EQ(kb.GetDlgItemText(4046), L"print,/par/rcv/id");
        EXPECT_TRUE(h.box.m_edit.m_bKeyboardOpen);
      })
      .Click(4034)
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
  qwl::testing::MouseClick(h.box.m_edit.GetWidget());
  // No steps left over means that the keyboard did open and was closed by its OK button.
  EXPECT_EQ(script.Remaining(), 0u);
  // The typed key replaces the whole earlier text, as it does in the file dialog's name field.
  EXPECT_EQ(h.box.GetWindowText(), L"x");
}

TEST(History, ADropDownListHasNoEditPartToOpenTheKeyboard) {
  qwl::testing::WindowTestEnv env;
  ControlHost host;
  CSipComboBox box;
  // A drop-down list lets the user pick entries but not type, so the control has no edit window
  // and m_edit is not attached to anything.
  host.Place(box, L"COMBOBOX", qwl::CBS_DROPDOWNLIST, {10, 10, 200, 34}, 401);
  EXPECT_FALSE(box.m_edit.IsWindow()) << "nothing there opens the keyboard";
}

}  // namespace
}  // namespace quilmet::testing
