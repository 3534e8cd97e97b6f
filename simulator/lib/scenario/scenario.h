// What a simulated receiver session is to look like: where the receiver stands, when its clock
// starts and how fast it runs, which constellations it tracks, how its solution develops, which
// faults it shows and when, which files its memory holds. Read from a JSON scenario file or built
// from the program's options; the sky, the epoch output, the fault timeline and the file memory
// all take their figures from it.
//
// Thread safety: a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ferrox::sim {

struct Scenario {
  // Receiver position (WGS-84 degrees and ellipsoidal height in metres).
  double latitudeDeg = 50.0875;
  double longitudeDeg = 14.4214;
  double heightM = 250.0;
  // Receiver time at start, UTC milliseconds since 1970; unset: now.
  std::optional<std::int64_t> startUtcMs;
  // Receiver seconds per real second.
  double rate = 1.0;
  // Seed of every random figure (position noise, levels), so that a run can be repeated.
  std::uint64_t seed = 1;
  // Constellations tracked: "gps", "glonass", "galileo", "beidou", "qzss", "sbas"; empty: all.
  std::vector<std::string> constellations;

  // From `atSeconds` after start the solution is `solution`: "none", "standalone", "float",
  // "fixed"; "base-lost" drops to standalone until the next step. Empty: the default timeline,
  // standalone from the start, float from 15 s and fixed from 40 s (CSkyModel::StateAt).
  struct SolutionStep {
    double atSeconds = 0;
    std::string solution;
  };
  std::vector<SolutionStep> solution;

  // Faults in the program's --fault form, each with its own time ("drop at 3s").
  std::vector<std::string> faults;

  // Files the receiver's memory holds at start: a log of `seconds` of the scenario's own stream.
  // A scenario file's list replaces the default logs ("files": [] leaves the memory empty).
  struct FileSpec {
    std::string name;  // "/log/a.zqv"
    double seconds = 60;
  };
  std::vector<FileSpec> files = {{"/log/morning.zqv", 120}, {"/log/stakeout.zqv", 60}, {"/log/check.zqv", 20}};

  // Simulated modems on the receiver's ports, as "--modem PORT=MODEL[:SECOND][@RATE]" gives them:
  // the port ("dev/ser/b"), the model and the one behind it (empty: none), the rate (0: the
  // model's) and the modem's faults in "--fault" form of the modem program.
  struct ModemSpec {
    std::string port;
    std::string model;
    std::string secondary;
    unsigned rate = 0;
    std::vector<std::string> faults;
  };
  std::vector<ModemSpec> modems;

  // Error replies without braces ("wrong 1st parameter" instead of "{2,,wrong 1st parameter}").
  bool bareErrors = false;
};

// A UTC time "YYYY-MM-DDThh:mm:ss", optionally with fractions of a second, then "Z" or nothing,
// as milliseconds since 1970; false for any other text or a date that does not exist.
bool ParseUtcTime(const std::string& text, std::int64_t& ms);

// Reads a scenario file over the defaults in `into`. False with a one-line reason in `error` (file,
// and where in it) when the file cannot be read or holds something that is not a scenario.
bool LoadScenario(const std::string& path, Scenario& into, std::string& error);

}  // namespace ferrox::sim
