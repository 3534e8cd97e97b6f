/*
 * Turns a JSON scenario file into a checked Scenario. LoadScenario() reads and parses the file,
 * then Read() goes through the known keys with a CReader, whose checks return false after writing
 * one message into a shared error text. Values are gathered in a copy that replaces the caller's
 * scenario only when the whole document has passed, so a bad file leaves the caller's defaults as
 * they were. Keys that are absent keep the value the caller passed in.
 */
#include "simulator/lib/scenario/scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "pellard/systime.h"

namespace ferrox::sim {

namespace {

using ScenarioValue = rapidjson::Value;

// Longest log a scenario may ask for: the file is made in memory at start.
constexpr double kMaxFileSeconds = 3600.0;

// The messages in Read() spell out these names and those of kSolutions again, so a new name has to
// be added in both places.
const char* const kConstellations[] = {"gps", "glonass", "galileo", "beidou", "qzss", "sbas"};
const char* const kSolutions[] = {"none", "standalone", "float", "fixed", "base-lost"};

// Takes the array by reference, so N follows from the list and a longer list needs no other
// change.
template <std::size_t N>
bool OneOf(const std::string& s, const char* const (&names)[N]) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

// Reads one JSON document; every failure names the key it is about.
class CReader {
 public:
  // Keeps a reference to the caller's text, which must outlive the reader.
  explicit CReader(std::string& error) : m_error(error) {}

  // Returns false at all times, so a check can end with "return Fail(...)" or stand as "test ||
  // Fail(...)".
  bool Fail(const std::string& key, const std::string& what) {
    m_error = "\"" + key + "\": " + what;
    return false;
  }

  bool Number(const ScenarioValue& v, const std::string& key, double& out) {
    if (!v.IsNumber()) return Fail(key, "must be a number");
    out = v.GetDouble();
    if (!std::isfinite(out)) return Fail(key, "must be a finite number");
    return true;
  }
  // Both bounds are allowed values: a latitude of exactly 90 passes. The value is written to out
  // before the bounds are checked, so a failing call may leave it there.
  bool Range(const ScenarioValue& v, const std::string& key, double low, double high, double& out) {
    if (!Number(v, key, out)) return false;
    if (out < low || out > high) return Fail(key, "must lie between " + Text(low) + " and " + Text(high));
    return true;
  }
  bool String(const ScenarioValue& v, const std::string& key, std::string& out) {
    if (!v.IsString()) return Fail(key, "must be a text");
    out.assign(v.GetString(), v.GetStringLength());
    return true;
  }
  bool Array(const ScenarioValue& v, const std::string& key) { return v.IsArray() || Fail(key, "must be a list"); }
  // An object whose members are all among the names.
  template <std::size_t N>
  bool Object(const ScenarioValue& v, const std::string& key, const char* const (&names)[N]) {
    if (!v.IsObject()) return Fail(key, "must be an object");
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
      // Built with its length, because a JSON name may hold a zero character, which would
      // otherwise cut it short and could make it look like a known key.
      const std::string name(m->name.GetString(), m->name.GetStringLength());
      if (!OneOf(name, names)) return Fail(Join(key, name), "is not a scenario key");
    }
    return true;
  }
  // Needs an object: HasMember() may not be asked of another kind of value, so callers put
  // Object() before it in the same chain of ||.
  template <std::size_t N>
  bool Require(const ScenarioValue& v, const std::string& key, const char* const (&names)[N]) {
    for (const char* n : names)
      if (!v.HasMember(n)) return Fail(Join(key, n), "is missing");
    return true;
  }

  // A list under the key, when the object has it, each item read by readItem(item, "key[i]",
  // out); replaces what `out` held.
  template <class T, class ReadItem>
  bool List(const ScenarioValue& object, const char* key, std::vector<T>& out, ReadItem readItem) {
    // An absent key is no error and leaves the list as it was, whereas an empty list replaces it
    // with nothing.
    if (!object.HasMember(key)) return true;
    const ScenarioValue& list = object[key];
    if (!Array(list, key)) return false;
    // Items start from T's own defaults, so members a scenario leaves out keep them. The finished
    // list is moved to out only after its last item was read.
    std::vector<T> items(list.Size());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i)
      if (!readItem(list[i], Item(key, i), items[i])) return false;
    out = std::move(items);
    return true;
  }

  // The root has an empty key, so its members are named plainly: "rate", but "position.lat" one
  // level down.
  static std::string Join(const std::string& key, const std::string& member) {
    return key.empty() ? member : key + "." + member;
  }
  static std::string Item(const std::string& key, rapidjson::SizeType i) {
    return key + "[" + std::to_string(i) + "]";
  }

 private:
  // The shortest text that reads back as the number, whatever the locale.
  static std::string Text(double v) {
    // The shortest form of a double takes at most 24 characters, as in "-1.7976931348623157e+308",
    // so to_chars cannot run out of room.
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
  }
  std::string& m_error;
};

}  // namespace

bool ParseUtcTime(const std::string& text, std::int64_t& ms) {
  // The shape is compared first because sscanf alone would take blanks and signs in place of
  // digits, such as "+5" for a month.
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (text.size() < 19) return false;
  for (std::size_t i = 0; i < 19; ++i)
    if (kShape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kShape[i]) return false;
  int y, mo, d, h, mi, s, consumed = 0;
  // The %n conversion is not counted in the result, hence six for six numbers.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 ||
      consumed != 19)
    return false;
  std::string rest = text.substr(19);
  int millis = 0;
  if (!rest.empty() && rest[0] == '.') {
    std::size_t i = 1;
    // Each digit weighs a tenth of the one before: ".25" gives 2*100 + 5*10 = 250. From the fourth
    // digit on the scale is 0, so ".1239" is cut to 123, not rounded.
    int scale = 100;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i, scale /= 10)
      millis += (rest[i] - '0') * scale;
    // A point without a digit after it is refused.
    if (i == 1) return false;
    rest.erase(0, i);
  }
  // Only "Z" or nothing may follow, so an offset such as "+02:00" is refused, not silently read as
  // UTC.
  if (rest != "Z" && !rest.empty()) return false;
  pellard::SYSTEMTIME st;
  st.wYear = static_cast<pellard::WORD>(y);
  st.wMonth = static_cast<pellard::WORD>(mo);
  st.wDay = static_cast<pellard::WORD>(d);
  st.wHour = static_cast<pellard::WORD>(h);
  st.wMinute = static_cast<pellard::WORD>(mi);
  st.wSecond = static_cast<pellard::WORD>(s);
  // The shape lets through dates such as 2026-02-30; IsValid() is asked before the conversion.
  // Years before 1980 are refused as well.
  if (y < 1980 || !pellard::CSystemTime::IsValid(st)) return false;
  ms = pellard::CSystemTime(st).ToUnixMs() + millis;
  return true;
}

namespace {

bool Read(const ScenarioValue& root, Scenario& into, std::string& error) {
  CReader r(error);
  static const char* const kKeys[] = {"position", "start",  "rate",  "seed",      "constellations",
                                      "solution", "faults", "files", "bareErrors", "modems"};
  // The root's key is empty, so the reader's own message would name nothing; for a root that is no
  // object a plainer one replaces it.
  if (!r.Object(root, "", kKeys)) {
    if (!root.IsObject()) error = "a scenario must be a JSON object";
    return false;
  }
  // All changes go to this copy, so any return false below leaves the caller's scenario whole.
  Scenario s = into;
  if (root.HasMember("position")) {
    static const char* const kPosition[] = {"lat", "lon", "height"};
    const ScenarioValue& p = root["position"];
    // The order matters: Object() and Require() must pass before p["lat"] is looked up, since
    // rapidjson's operator[] expects the member to exist.
    if (!r.Object(p, "position", kPosition) || !r.Require(p, "position", kPosition) ||
        !r.Range(p["lat"], "position.lat", -90, 90, s.latitudeDeg) ||
        !r.Range(p["lon"], "position.lon", -180, 180, s.longitudeDeg) ||
        !r.Range(p["height"], "position.height", -1000, 100000, s.heightM))
      return false;
  }
  if (root.HasMember("start")) {
    std::string text;
    std::int64_t ms = 0;
    if (!r.String(root["start"], "start", text)) return false;
    if (!ParseUtcTime(text, ms)) return r.Fail("start", "must be a UTC time such as 2026-12-21T10:00:00Z");
    s.startUtcMs = ms;
  }
  // The lower bound is above zero, so the receiver's clock can neither stand still nor run
  // backwards.
  if (root.HasMember("rate") && !r.Range(root["rate"], "rate", 0.001, 10000, s.rate)) return false;
  if (root.HasMember("seed")) {
    // Refuses negative numbers and also numbers written with a fraction, such as 1.0.
    if (!root["seed"].IsUint64()) return r.Fail("seed", "must be a whole number of 0 or more");
    s.seed = root["seed"].GetUint64();
  }
  if (!r.List(root, "constellations", s.constellations,
              [&](const ScenarioValue& v, const std::string& key, std::string& name) {
                if (!r.String(v, key, name)) return false;
                return OneOf(name, kConstellations) ||
                       r.Fail(key, "\"" + name + "\" is none of gps, glonass, galileo, beidou, qzss, sbas");
              }))
    return false;
  if (!r.List(root, "solution", s.solution,
              [&](const ScenarioValue& v, const std::string& key, Scenario::SolutionStep& step) {
                static const char* const kStep[] = {"at", "solution"};
                if (!r.Object(v, key, kStep) || !r.Require(v, key, kStep) ||
                    !r.Range(v["at"], key + ".at", 0, std::numeric_limits<double>::max(), step.atSeconds) ||
                    !r.String(v["solution"], key + ".solution", step.solution))
                  return false;
                return OneOf(step.solution, kSolutions) ||
                       r.Fail(
                           key + ".solution",
                           "\"" + step.solution + "\" is none of none, standalone, float, fixed, base-lost");
              }))
    return false;
  // Equal times are allowed, only a step back is refused: times 0, 15, 10 fail at
  // "solution[2].at". Starting at 1 also lets an empty list pass.
  for (std::size_t i = 1; i < s.solution.size(); ++i)
    if (s.solution[i].atSeconds < s.solution[i - 1].atSeconds)
      return r.Fail("solution[" + std::to_string(i) + "].at", "steps must come in the order of their times");
  // Only the JSON type is checked here; a fault's wording is not parsed.
  if (!r.List(root, "faults", s.faults, [&](const ScenarioValue& v, const std::string& key, std::string& text) {
        return r.String(v, key, text);
      }))
    return false;
  if (!r.List(root, "files", s.files, [&](const ScenarioValue& v, const std::string& key, Scenario::FileSpec& file) {
        static const char* const kFile[] = {"name", "seconds"};
        static const char* const kName[] = {"name"};
        if (!r.Object(v, key, kFile) || !r.Require(v, key, kName) ||
            !r.String(v["name"], key + ".name", file.name))
          return false;
        // The two dots are searched anywhere in the name, so "/log/a..b" is refused along with
        // "/log/../a". The least size of 2 refuses a bare "/".
        if (file.name.size() < 2 || file.name[0] != '/' || file.name.find("..") != std::string::npos ||
            file.name.find('\\') != std::string::npos)
          return r.Fail(key + ".name",
                        "must be an absolute path in the receiver's memory, such as /log/a.zqv");
        // Without "seconds" the file keeps the length FileSpec starts with, 60.
        return !v.HasMember("seconds") ||
               r.Range(v["seconds"], key + ".seconds", 1, kMaxFileSeconds, file.seconds);
      }))
    return false;
  if (!r.List(root, "modems", s.modems, [&](const ScenarioValue& v, const std::string& key, Scenario::ModemSpec& modem) {
        static const char* const kModem[] = {"port", "model", "secondary", "rate", "faults"};
        static const char* const kNeeded[] = {"port", "model"};
        if (!r.Object(v, key, kModem) || !r.Require(v, key, kNeeded) ||
            !r.String(v["port"], key + ".port", modem.port) || !r.String(v["model"], key + ".model", modem.model))
          return false;
        if (v.HasMember("secondary") && !r.String(v["secondary"], key + ".secondary", modem.secondary)) return false;
        if (v.HasMember("rate")) {
          // Fractions and negative numbers fail here; without the key the rate stays 0, which
          // stands for the model's own.
          if (!v["rate"].IsUint()) return r.Fail(key + ".rate", "must be a rate in baud");
          modem.rate = v["rate"].GetUint();
        }
        // List() would pass this lambda "faults[0]" without the modem, so the outer key is used
        // instead and the message reads "modems[1].faults".
        return r.List(v, "faults", modem.faults, [&](const ScenarioValue& f, const std::string&, std::string& text) {
          return r.String(f, key + ".faults", text);
        });
      }))
    return false;
  if (root.HasMember("bareErrors")) {
    if (!root["bareErrors"].IsBool()) return r.Fail("bareErrors", "must be true or false");
    s.bareErrors = root["bareErrors"].GetBool();
  }
  // The only write to the caller's scenario, reached when all keys have passed.
  into = std::move(s);
  return true;
}

}  // namespace

bool LoadScenario(const std::string& path, Scenario& into, std::string& error) {
  // Binary mode keeps the bytes as they are in the file, so the offset in a parse error can be
  // looked up there.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  rapidjson::Document doc;
  // An empty file ends as a parse error at byte 0, not as a scenario of defaults.
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError()) {
    error = path + ": not JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
            rapidjson::GetParseError_En(doc.GetParseError());
    return false;
  }
  // Read() knows only keys, so its reason is kept apart and the path put before it.
  std::string reason;
  if (!Read(doc, into, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace ferrox::sim
