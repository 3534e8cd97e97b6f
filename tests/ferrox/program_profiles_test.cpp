// The program on the other receivers of the simulator's profiles, over TCP: for each profile the
// action rows whose availability or content it changes. The view offers exactly the default
// receiver's rows but for those the profile takes away or adds (named in the table, with why),
// and each row named for its content, and each row the profile adds, opens its window with the
// receiver's answers in: no error box, a title, something shown, a picture saved.
#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

// The rig first: the simulator's headers before Qt's.
#include "program_layout.h"
#include "program_rig.h"
#include "pellard/module.h"
#include "qwl/combobox.h"
#include "qwl/sheet.h"
#include "qwl/tabctrl.h"
#include "qwl/treectrl.h"
#include "support/source_dirs.h"

namespace ferrox::testing {
namespace {

using qwl::testing::ModalScript;

// A row opened for what it shows, on the sheet's page that shows it (null: the first). A page
// that tells of a value the receiver refuses names the box it shows and why, and still shows what
// it has. A window known to fail on the profile names the box it ends in and what is known of the
// fault; it is listed in the table, not hidden, and fails once the box no longer opens.
struct ContentRow {
  const wchar_t* row;
  const wchar_t* page = nullptr;
  const wchar_t* box = nullptr;
  const char* fault = nullptr;
  const char* why = nullptr;  // the box a page shows and stays, with why
};

struct ProfileRow {
  const char* file;  // below data/simulator/profiles/
  const char* about;
  std::vector<ContentRow> content;  // the rows whose windows show what the profile changes
  std::vector<const wchar_t*> gone;     // rows of the default receiver the profile does not offer
  std::vector<const wchar_t*> added;    // rows the default receiver does not offer
  // Rows offered but not opened here, with why.
  std::vector<std::pair<const wchar_t*, const char*>> unopened = {};
};

// The LE sheet talks to the module through a session behind a receiver port: the simulated module
// has to be cabled to that port, as the LE sheet's own tests do.
constexpr const char* kNoLeModule = "its module session needs the simulated LE module cabled behind the receiver";

const ProfileRow kProfiles[] = {
    {"bluetooth", "both Bluetooth modules managed through parameters, no extension board",
     {{L"Bluetooth", nullptr}},
     {L"Modem Driver", L"Power", L"Volume Control", L"Ntrip", L"Notifications", L"SIM Management",
      L"Level & Compass", L"Input & Output Pulses"},
     {L"Bluetooth LE"},
     {{L"Bluetooth LE", kNoLeModule}}},
    {"cellular", "four communication slots, slot b a cellular driver", {{L"Modem Driver", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"Notifications", L"SIM Management", L"Level & Compass",
      L"Input & Output Pulses"},
     {}},
    {"comslots", "four communication slots", {{L"Modem Driver", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"Notifications", L"SIM Management", L"Level & Compass",
      L"Input & Output Pulses"},
     {}},
    {"current", "a current firmware's satellites and tracking, the receiver's e-mail notifications",
     {{L"Satellites", nullptr}, {L"Tracking & Positioning", nullptr}, {L"Notifications", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"explorer", "the receiver's drives and files", {{L"File Explorer", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"logging", "three logs and the front-panel logging", {{L"File Explorer", nullptr}, {L"Status", L"Logging"}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"network", "every page of the network sheet", {{L"Network", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"Notifications", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"network_old", "an older firmware's network", {{L"Network", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"Notifications", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"notif_no_batteries", "notifications without battery thresholds", {{L"Notifications", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"ntrip", "the NTRIP client, the numbered servers and the caster", {{L"Ntrip", nullptr}, {L"Ports", L"Ntrip"}},
     {L"Volume Control", L"Bluetooth", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"ntrip_caster", "the built-in caster with its mountpoints and users", {{L"Ntrip", L"Casters"}},
     {L"Volume Control", L"Bluetooth", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"old", "an older firmware: legacy SBAS channels, none of the later constellations", {{L"Satellites", L"SBAS"}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"ports", "a port of every family", {{L"Ports", nullptr}},
     {L"Modem Driver", L"Volume Control", L"Bluetooth", L"Ntrip", L"Notifications", L"SIM Management",
      L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"rinex", "the receiver's own RINEX conversion", {{L"File Explorer", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"SIM Management", L"Level & Compass", L"Input & Output Pulses"},
     {}},
    {"small", "the plain receiver of its model", {{L"Information", nullptr},
      {L"Satellites", L"GPS", L"pos/gps/sat", nullptr,
       "the plain tree has no /par/pos/gps: the refusal is told, the tracked satellites shown"},
      {L"Ports", nullptr}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"Notifications", L"SIM Management", L"Level & Compass",
      L"Input & Output Pulses"},
     {}},
    {"timing", "two pulse outputs, two event inputs, the frequency input", {{L"Input & Output Pulses", L"External Frequency"}},
     {L"Volume Control", L"Bluetooth", L"Ntrip", L"Notifications", L"SIM Management", L"Level & Compass"},
     {}},
};

std::string ProfileName(const ::testing::TestParamInfo<ProfileRow>& info) { return info.param.file; }

std::string Utf8(std::wstring_view text) { return pellard::ustring(text).toUtf8(); }

// The rows a connected program offers: the view's own and those under Receiver Settings.
std::set<std::wstring> Offered(ProgramRig& rig) {
  std::set<std::wstring> offered;
  for (const std::wstring& text : rig.Entries()) offered.insert(text);
  if (!rig.Activate(L"Receiver Settings")) return offered;
  for (const std::wstring& text : rig.Entries()) offered.insert(text);
  rig.Activate(L"Back");
  offered.erase(L"Back");
  offered.erase(L"Receiver Settings");
  return offered;
}

// What a person finds shown: the rows of the visible lists and the texts of the visible edits
// and drop-down lists.
int Shown(qwl::Window& window) {
  int shown = 0;
  std::vector<qwl::ListCtrl*> lists;
  VisibleLists(window, lists);
  for (qwl::ListCtrl* list : lists) shown += list->GetItemCount();
  window.EnumChildWindows([&](qwl::Window* c) {
    if (auto* tree = dynamic_cast<qwl::TreeCtrl*>(c); tree && c->IsWindowVisible()) shown += int(tree->GetCount());
    if (c->IsWindowVisible() && (dynamic_cast<qwl::Edit*>(c) || dynamic_cast<qwl::ComboBox*>(c)) &&
        !c->GetWindowText().empty())
      ++shown;
    return true;
  });
  return shown;
}

class ProgramProfiles : public ::testing::TestWithParam<ProfileRow> {};

TEST_P(ProgramProfiles, TheRowsTheProfileChangesAreOfferedAsItSaysAndOpenWithItsData) {
  const ProfileRow& profile = GetParam();
  std::set<std::wstring> defaults;
  {
    ProgramRig rig(Wire::Tcp);
    rig.Start();
    rig.Connect();
    defaults = Offered(rig);
  }
  ProgramRig rig(Wire::Tcp);
  rig.sim.LoadTree(std::string(ferrox::test::SourceDir()) + "/data/simulator/profiles/" + profile.file + ".xml");
  rig.Start();
  rig.Connect();
  const std::set<std::wstring> offered = Offered(rig);
  std::set<std::wstring> gone, added;
  std::set_difference(defaults.begin(), defaults.end(), offered.begin(), offered.end(),
                      std::inserter(gone, gone.end()));
  std::set_difference(offered.begin(), offered.end(), defaults.begin(), defaults.end(),
                      std::inserter(added, added.end()));
  EXPECT_EQ(gone, std::set<std::wstring>(profile.gone.begin(), profile.gone.end())) << "rows the profile takes away";
  EXPECT_EQ(added, std::set<std::wstring>(profile.added.begin(), profile.added.end())) << "rows the profile adds";

  std::ostringstream table;
  for (const wchar_t* row : profile.gone) table << "  " << Utf8(row) << ": not offered\n";
  std::vector<ContentRow> open = profile.content;
  for (const wchar_t* row : profile.added) {
    const auto skip = std::find_if(profile.unopened.begin(), profile.unopened.end(),
                                   [&](const auto& u) { return std::wstring_view(u.first) == row; });
    if (skip == profile.unopened.end()) {
      open.push_back({row});
    } else {
      table << "  " << Utf8(row) << ": offered, not opened: " << skip->second << "\n";
    }
  }
  const auto top = rig.Entries();
  for (const auto& [row, page, box, fault, why] : open) {
    const wchar_t* knownBox = fault ? box : nullptr;
    SCOPED_TRACE(Utf8(row));
    const bool setting = std::find(top.begin(), top.end(), row) == top.end();
    if (setting) {
      ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
    }
    std::wstring title;
    int shown = 0;
    std::vector<LayoutFault> layout;
    {
      ModalScript script(rig.env.boxes());
      script.OnDialog("")
          .Do([&](qwl::Window& w) {
            rig.Settle();
            auto* sheet = dynamic_cast<qwl::PropertySheet*>(&w);
            if (page) {
              ASSERT_TRUE(sheet) << "a sheet";
              const bool onPage = ShowPage(w, page);
              if (knownBox) return;  // the page's read ends the sheet
              ASSERT_TRUE(onPage) << Utf8(page);
            }
            rig.RunTo(rig.Now() + 2000);
            rig.Settle();
            title = w.GetWindowText();
            LayoutFaults(w, layout);
            shown = Shown(sheet && sheet->GetActivePage() ? *sheet->GetActivePage() : w);
            std::string name = Utf8(row);
            std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
            ProgramRig::Screenshot(w, std::string("profile-") + profile.file + "-" + name);
          })
          .End(qwl::IDCANCEL);
      if (box) script.OnMessageBox(qwl::IDOK, box);
      ASSERT_TRUE(rig.Activate(row)) << "not offered";
      EXPECT_EQ(script.Remaining(), 0u) << (knownBox ? "the known fault's box did not open: mended?" : "no window opened");
    }
    if (knownBox) {
      rig.env.boxes().Clear();
      if (setting) {
        ASSERT_TRUE(rig.Activate(L"Back"));
      }
      table << "  " << Utf8(row) << ": ran, FAULT: " << fault << "\n";
      continue;
    }
    EXPECT_FALSE(title.empty()) << "an empty title bar";
    for (const LayoutFault& f : layout) ADD_FAILURE() << "layout" << (f.page.empty() ? "" : " of the page " + f.page) << ": " << f.fault;
    EXPECT_GT(shown, 0) << "the page shows nothing";
    for (const auto& shownBox : rig.env.boxes().Boxes())
      if (!box || shownBox.text.find(box) == std::wstring::npos)
        ADD_FAILURE() << "an error box: " << shownBox.text.toUtf8();
    rig.env.boxes().Clear();
    EXPECT_TRUE(rig.Connection().IsConnected());
    if (setting) {
      ASSERT_TRUE(rig.Activate(L"Back"));
    }
    table << "  " << Utf8(row) << ": ran, " << shown << " values on " << (page ? Utf8(page) : "the first page")
          << (why ? std::string(", told: ") + why : std::string()) << "\n";
  }
  std::cout << "The profile " << profile.file << " (" << profile.about << "):\n" << table.str();
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProgramProfiles, ::testing::ValuesIn(kProfiles), ProfileName);

}  // namespace
}  // namespace ferrox::testing
