// A driver template installed into communication slot com/a of the simulated receiver over a pty,
// and read back: the commands in step order, the receiver's files byte for byte, cancels and
// errors before and after the old driver was removed.
#include <gtest/gtest.h>
#include <pellard/event.h>
#include <pellard/exception.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "support/clock_stepper.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"
#include "tessanlib/ports/driver/DriverIncompleteException.h"

namespace {

using pellard::ustring;
using tessanlib::CTPLFile;
using Texts = std::vector<std::wstring>;
using namespace std::string_literals;

// Installs templates into slot com/a of the simulated receiver and compares the commands sent, the
// files stored and the values left. InstallRig fills the slot with an old driver, Select loads a
// body wrapped by Template, and Install runs on a worker thread while the test thread moves the
// clock. Progress reports, pauses and commands go into one list, which Steps filters for
// comparison. The upload target holds a pointer to the cancel event, so a test can set it in the
// middle of a transfer.
std::string Template(const std::string& body) {
  return "<templates-list><template name=\"N\"><version>2.0</version>" + body + "</template></templates-list>";
}

// The operations run on a worker while the test moves time on in small steps: the ping after a
// transfer may be swallowed by the receiver's end of the block transfer, and only its time-out
// brings the second one.
struct InstallRig : ferrox::test::PtyRig {
  // The old id, variable 3 and version file let a test tell whether the slot was cleared or left
  // alone.
  InstallRig() {
    sim.SetValue(L"/par/com/a/id", L"\"/dev/ser/a;OLD\"");
    sim.SetValue(L"/par/com/a/cur/state", L"stopped");
    sim.SetValue(L"/par/com/a/var/3/name", L"\"old\"");
    sim.Files().Write(L"/com/a/script/version", Bytes("name=Old\0version=1\0description=\0id=OLD\0"s));
  }

  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  // A missing file gives nullopt, which a test can tell apart from an empty file.
  std::optional<std::string> File(const wchar_t* path) {
    const auto bytes = sim.Files().Read(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }

  void Select(const std::string& body) {
    ASSERT_TRUE(file.LoadBytes(Template(body)));
    std::vector<CTPLFile::TEMPLATE_INFO> list;
    file.GetTemplates(list);
    // With 0 as the port, a variable named "port" keeps its default, so [$$port$$];X becomes
    // /dev/ser/a;X.
    file.SelectTemplate(list.at(0).node, 0, 0, 0);
  }

  // Runs the work on its own thread, steps the clock until it ends, then returns its result or
  // throws its error on the test thread. The work has to return a value. Exceptions that leave it
  // must derive from CStdException, since any other would escape the thread and end the process.
  template <class F>
  auto Drive(F&& work) {
    std::atomic<bool> done{false};
    std::optional<decltype(work())> result;
    pellard::ExceptionPtr error;
    std::thread worker([&] {
      try {
        result = work();
      } catch (const pellard::CStdException& e) {
        error = e.Clone();
      }
      // Set last, after the result or error is in place, because the stepping loop ends on it.
      done = true;
    });
    ferrox::test::ClockStepper stepper(clock.clock());
    while (!done) {
      stepper.Step();
      std::this_thread::yield();
    }
    // The worker writes result and error without a lock, so they are read only after the join.
    worker.join();
    // Throwing from the clone keeps the derived type, which lets the tests catch CWinException or
    // CDriverIncompleteException.
    if (error) error->Throw();
    return *result;
  }

  // Runs the installation, logging its steps, pauses and commands in one order.
  bool Install() {
    return Drive([this] { return InstallRaw(); });
  }
  // Runs on the worker and fills events from there; the tests read the list after Drive has joined
  // the thread.
  bool InstallRaw() {
    return tessanlib::InstallDriverTemplate(
        target, file,
        [this](unsigned id, int state, int image) {
          Log(std::to_wstring(id) + L" " + std::to_wstring(state) + L" " + std::to_wstring(image));
        },
        [this](std::uint32_t ms, pellard::CEvent* event) {
          Log(L"pause " + std::to_wstring(ms));
          // Does not wait, so the pauses of 500 ms cost no test time. It reports whether the event
          // is set, and a null event counts as not cancelled.
          return event && event->IsSet();
        });
  }
  void Log(std::wstring step) {
    // Commands that arrived since the last entry go in first, so they stand before the step that
    // was reported after them.
    for (std::wstring& command : Take()) events.push_back(L"> " + command);
    events.push_back(std::move(step));
  }
  // The events from the first that starts with `from`, the commands reduced to the slot's own
  // and the file puts.
  Texts Steps() {
    // The marker makes Log collect the commands sent after the last step, and pop_back removes it
    // from the result. It stays in events, so a second call would return it as a step.
    Log(L"end");
    Texts out;
    for (const std::wstring& e : events) {
      if (e.rfind(L"> ", 0) != 0 || e.find(L"com/a/") != std::wstring::npos) out.push_back(e);
    }
    out.pop_back();
    return out;
  }

  pellard::CEvent cancel;
  // Holds the address of cancel, which is therefore declared before it: members are built in this
  // order and destroyed in reverse.
  tessanlib::CTPLUploadTarget target{receiver, &cancel};
  CTPLFile file{0};
  Texts events;
};

TEST(DriverInstall, WritesTheSlotInStepOrderAndTheFilesByteForByte) {
  InstallRig rig;
  rig.Select(
      "<description></description><id>[$$port$$];X</id><vars-list><var name=\"port\" default=\"/dev/ser/a\"/>"
      "<var name=\"chan\" type=\"numeric\" default=\"4\"><uvar>7</uvar></var></vars-list>"
      "<profiles-list><profile name=\"empty\"/><profile name=\"p\"><block id=\"1\" type=\"ppp\" script=\"dial\">"
      "<branch from=\"1\" to=\"2\" id=\"0\"><try times=\"3\" id=\"1\"/></branch></block></profile></profiles-list>"
      "<scripts-list><script name=\"version\">x</script><script name=\"blank\"></script>"
      "<script name=\"dial\">AT[$$chan$$] \u00e9&#13;\n</script></scripts-list>");
  // Drops the commands recorded so far, so the log starts with the installation.
  rig.Take();
  ASSERT_TRUE(rig.Install());
  const Texts steps = rig.Steps();
  // Each step is framed by a report ending in 0 0 and one ending in 1 1. Step 3470 reads the old
  // id and state, 3426 clears the slot, 3424 writes the id and variables, 3425 the profiles and
  // 3427 the scripts, with the version file last. A put stands between two size queries, and a
  // file that already exists is removed first. Each template file is followed by a pause, the
  // final version file is not.
  const Texts expected = {
      L"3470 0 0",
      L"> print,com/a/id",
      L"> print,com/a/cur/state",
      L"3470 1 1",
      L"3426 0 0",
      L"> set,com/a/clr,y",
      L"3426 1 1",
      L"3424 0 0",
      L"> set,com/a/id,\"/dev/ser/a;X\"",
      L"> set,com/a/var/7/value,\"4\"",
      L"> set,com/a/var/7/name,\"chan\"",
      L"3424 1 1",
      L"3425 0 0",
      L"> print,\"/com/a/profile/p&size\"",
      L"> put,\"/com/a/profile/p\":{10,512},0",
      L"> print,\"/com/a/profile/p&size\"",
      L"pause 500",
      L"3425 1 1",
      L"3427 0 0",
      L"> print,\"/com/a/script/version&size\"",
      L"> put,\"/com/a/script/version\":{10,512},0",
      L"> print,\"/com/a/script/version&size\"",
      L"pause 500",
      L"> print,\"/com/a/script/dial&size\"",
      L"> put,\"/com/a/script/dial\":{10,512},0",
      L"> print,\"/com/a/script/dial&size\"",
      L"pause 500",
      L"> print,\"/com/a/script/version&size\"",
      L"> remove,\"/com/a/script/version\"",  // the template's own "version" is overwritten
      L"> put,\"/com/a/script/version\":{10,512},0",
      L"> print,\"/com/a/script/version&size\"",
      L"3427 1 1",
  };
  EXPECT_EQ(steps, expected);
  // Index 1 is the profile with a block; the one before it has none and gets no file.
  const auto profile = CTPLFile::SerializeProfile(rig.file.GetProfiles().at(1));
  EXPECT_EQ(rig.File(L"/com/a/profile/p"), std::string(profile.begin(), profile.end()));
  // The carriage return is written as a character reference, so XML line end handling leaves it
  // alone and the file ends in CR LF.
  EXPECT_EQ(rig.File(L"/com/a/script/dial"), "AT$7 \xC3\xA9\r\n");
  EXPECT_EQ(rig.File(L"/com/a/script/version"), "name=N\0version=2.0\0description=\0id=/dev/ser/a;X\0"s);
  EXPECT_EQ(rig.File(L"/com/a/profile/empty"), std::nullopt);
  EXPECT_EQ(rig.File(L"/com/a/script/blank"), std::nullopt);
  EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/var/3/name"), std::nullopt);  // the old driver's variable went
  EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/var/7/value"), L"\"4\"");
}

TEST(DriverInstall, WithoutVariablesProfilesAndScriptsOnlyTheIdAndTheVersionFileAreWritten) {
  InstallRig rig;
  rig.Select("<id>X</id>");
  ASSERT_TRUE(rig.Install());
  const Texts steps = rig.Steps();
  // Cuts out step 3424 to show that no variable commands follow the id.
  const Texts variables(std::find(steps.begin(), steps.end(), L"3424 0 0"),
                        std::find(steps.begin(), steps.end(), L"3425 0 0"));
  EXPECT_EQ(variables, (Texts{L"3424 0 0", L"> set,com/a/id,\"X\"", L"3424 1 1"}));
  // Pauses follow the template's own profiles and scripts only, so writing just the version file
  // brings none.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), L"pause 500"), 0);
  EXPECT_EQ(rig.File(L"/com/a/script/version"), "name=N\0version=2.0\0description=\0id=X\0"s);
}

// Nothing that can fail without the receiver is left until after the slot was cleared.
TEST(DriverInstall, AnExpansionErrorSendsNothingAndKeepsTheOldDriver) {
  // The first body fails in the default of a variable used by a script, the second in the id,
  // through a variable that refers to itself.
  const char* const bodies[] = {
      "<id>X</id><vars-list><var name=\"c\" default=\"[$$ghost$$]\"/></vars-list>"
      "<scripts-list><script name=\"s\">AT[$$c$$]</script></scripts-list>",
      "<id>[$$a$$]</id><vars-list><var name=\"a\" default=\"[$$a$$]\"/></vars-list>",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    InstallRig rig;
    rig.Select(body);
    rig.Take();
    EXPECT_THROW(rig.Install(), pellard::CWinException);
    // The earlier Take emptied the record, so an empty list means that not even the first query of
    // the old id was sent.
    EXPECT_EQ(rig.Take(), Texts{});
    EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/id"), L"\"/dev/ser/a;OLD\"");
    EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/var/3/name"), L"\"old\"");
    EXPECT_TRUE(rig.File(L"/com/a/script/version"));
  }
}

// The user cancels as the script's upload starts.
TEST(DriverInstall, CancelDuringATransferStopsTheCopierAndSaysTheDriverIsIncomplete) {
  InstallRig rig;
  const std::string script(30000, 'A');  // long enough that the cancel comes before its end
  rig.Select("<id>X</id><scripts-list><script name=\"s\">" + script + "</script></scripts-list>");
  // Sets the event when the receiver gets the put for the script: the upload has begun, and the
  // version file would only come after it.
  rig.sim.SetObserver([&rig](const ferrox::sim::CommandRecord& record) {
    if (record.text.rfind(L"put,\"/com/a/script/s\"", 0) == 0) rig.cancel.Set();
  });
  try {
    rig.Install();
    ADD_FAILURE() << "no error";
  } catch (const tessanlib::CDriverIncompleteException& e) {
    EXPECT_EQ(e.GetCauseCode(), 1223u);
    EXPECT_NE(e.GetMessage().find(L"com/a is incomplete"), ustring::npos) << e.what();
  }
  rig.sim.SetObserver({});
  // What was written stays: the id, the script as far as it came, no version file.
  EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/id"), L"\"X\"");
  // How far the script gets depends on when the cancel is noticed, so only a shorter prefix is
  // required. A file that was never created counts as empty and passes too.
  const std::string written = rig.File(L"/com/a/script/s").value_or("");
  EXPECT_EQ(written, script.substr(0, written.size()));
  EXPECT_LT(written.size(), script.size());
  // Without this file ReadInstalledDriverInfo returns false for the slot, as the last test shows.
  EXPECT_FALSE(rig.File(L"/com/a/script/version"));
  const Texts steps = rig.Steps();
  // The cancel ends step 3427 inside the transfer, before its closing report and before the pause
  // that follows a finished file.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), L"3427 1 1"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), L"pause 500"), 0);
}

TEST(DriverInstall, ReadInstalledDriverInfoGivesTheFourTexts) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"NUL", "name=N\0version=2.0\0description=\0id=X\0"s},
      {"ESC, blanks and capitals", "NAME = N \x1b" " Version=2.0\x1b" " other=1\x1b" "description=\x1b" "  Id =X"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallRig rig;
    rig.sim.Files().Write(L"/com/a/script/version", InstallRig::Bytes(c.bytes));
    ustring name, version, description, id;
    // Reading goes over the pty as well, so it needs Drive to keep the simulated clock moving.
    EXPECT_TRUE(rig.Drive([&] { return tessanlib::ReadInstalledDriverInfo(rig.target, 0, name, version, description, id); }));
    EXPECT_EQ(name, L"N");
    EXPECT_EQ(version, L"2.0");
    EXPECT_EQ(description, L"");
    EXPECT_EQ(id, L"X");
  }
  InstallRig rig;
  // The rig's constructor wrote a version file, which has to go for this case.
  rig.sim.Files().Remove(L"/com/a/script/version");
  ustring name = L"x", version = L"x", description = L"x", id = L"x";
  EXPECT_FALSE(rig.Drive([&] { return tessanlib::ReadInstalledDriverInfo(rig.target, 0, name, version, description, id); }));
  // The texts start as "x", so this shows that a failed read clears them. The joined text is empty
  // only if all four are.
  EXPECT_EQ(name + version + description + id, L"");
}

}  // namespace
