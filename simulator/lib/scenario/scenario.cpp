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

using Value = rapidjson::Value;

// Longest log a scenario may ask for: the file is made in memory at start.
constexpr double kMaxFileSeconds = 3600.0;

const char* const kConstellations[] = {"gps", "glonass", "galileo", "beidou", "qzss", "sbas"};
const char* const kSolutions[] = {"none", "standalone", "float", "fixed", "base-lost"};

template <std::size_t N>
bool OneOf(const std::string& s, const char* const (&names)[N]) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

// Reads one JSON document; every failure names the key it is about.
class CReader {
 public:
  explicit CReader(std::string& error) : m_error(error) {}

  bool Fail(const std::string& key, const std::string& what) {
    m_error = "\"" + key + "\": " + what;
    return false;
  }

  bool Number(const Value& v, const std::string& key, double& out) {
    if (!v.IsNumber()) return Fail(key, "must be a number");
    out = v.GetDouble();
    if (!std::isfinite(out)) return Fail(key, "must be a finite number");
    return true;
  }
  bool Range(const Value& v, const std::string& key, double low, double high, double& out) {
    if (!Number(v, key, out)) return false;
    if (out < low || out > high)
      return Fail(key, "must lie between " + Text(low) + " and " + Text(high));
    return true;
  }
  bool String(const Value& v, const std::string& key, std::string& out) {
    if (!v.IsString()) return Fail(key, "must be a text");
    out.assign(v.GetString(), v.GetStringLength());
    return true;
  }
  bool Array(const Value& v, const std::string& key) {
    return v.IsArray() || Fail(key, "must be a list");
  }
  // An object whose members are all among the names.
  template <std::size_t N>
  bool Object(const Value& v, const std::string& key, const char* const (&names)[N]) {
    if (!v.IsObject()) return Fail(key, "must be an object");
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
      const std::string name(m->name.GetString(), m->name.GetStringLength());
      if (!OneOf(name, names)) return Fail(Join(key, name), "is not a scenario key");
    }
    return true;
  }
  template <std::size_t N>
  bool Require(const Value& v, const std::string& key, const char* const (&names)[N]) {
    for (const char* n : names)
      if (!v.HasMember(n)) return Fail(Join(key, n), "is missing");
    return true;
  }

  static std::string Join(const std::string& key, const std::string& member) {
    return key.empty() ? member : key + "." + member;
  }
  static std::string Item(const std::string& key, rapidjson::SizeType i) {
    return key + "[" + std::to_string(i) + "]";
  }

 private:
  // The shortest text that reads back as the number, whatever the locale.
  static std::string Text(double v) {
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
  }
  std::string& m_error;
};

}  // namespace

bool ParseUtcTime(const std::string& text, std::int64_t& ms) {
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (text.size() < 19) return false;
  for (std::size_t i = 0; i < 19; ++i)
    if (kShape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kShape[i]) return false;
  int y, mo, d, h, mi, s, consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 ||
      consumed != 19)
    return false;
  std::string rest = text.substr(19);
  int millis = 0;
  if (!rest.empty() && rest[0] == '.') {
    std::size_t i = 1;
    int scale = 100;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i, scale /= 10) millis += (rest[i] - '0') * scale;
    if (i == 1) return false;
    rest.erase(0, i);
  }
  if (rest != "Z" && !rest.empty()) return false;
  pellard::SYSTEMTIME st;
  st.wYear = static_cast<pellard::WORD>(y);
  st.wMonth = static_cast<pellard::WORD>(mo);
  st.wDay = static_cast<pellard::WORD>(d);
  st.wHour = static_cast<pellard::WORD>(h);
  st.wMinute = static_cast<pellard::WORD>(mi);
  st.wSecond = static_cast<pellard::WORD>(s);
  if (y < 1980 || !pellard::CSystemTime::IsValid(st)) return false;
  ms = pellard::CSystemTime(st).ToUnixMs() + millis;
  return true;
}

namespace {

bool Read(const Value& root, Scenario& into, std::string& error) {
  CReader r(error);
  static const char* const kKeys[] = {"position", "start", "rate", "seed", "constellations",
                                      "solution", "faults", "files", "bareErrors"};
  if (!r.Object(root, "", kKeys)) {
    if (!root.IsObject()) error = "a scenario must be a JSON object";
    return false;
  }
  Scenario s = into;
  if (root.HasMember("position")) {
    static const char* const kPosition[] = {"lat", "lon", "height"};
    const Value& p = root["position"];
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
  if (root.HasMember("rate") && !r.Range(root["rate"], "rate", 0.001, 10000, s.rate)) return false;
  if (root.HasMember("seed")) {
    if (!root["seed"].IsUint64()) return r.Fail("seed", "must be a whole number of 0 or more");
    s.seed = root["seed"].GetUint64();
  }
  if (root.HasMember("constellations")) {
    const Value& list = root["constellations"];
    if (!r.Array(list, "constellations")) return false;
    s.constellations.clear();
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
      std::string name;
      const std::string key = CReader::Item("constellations", i);
      if (!r.String(list[i], key, name)) return false;
      if (!OneOf(name, kConstellations))
        return r.Fail(key, "\"" + name + "\" is none of gps, glonass, galileo, beidou, qzss, sbas");
      s.constellations.push_back(name);
    }
  }
  if (root.HasMember("solution")) {
    static const char* const kStep[] = {"at", "solution"};
    const Value& list = root["solution"];
    if (!r.Array(list, "solution")) return false;
    s.solution.clear();
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
      const std::string key = CReader::Item("solution", i);
      Scenario::SolutionStep step;
      if (!r.Object(list[i], key, kStep) || !r.Require(list[i], key, kStep) ||
          !r.Range(list[i]["at"], key + ".at", 0, std::numeric_limits<double>::max(), step.atSeconds) ||
          !r.String(list[i]["solution"], key + ".solution", step.solution))
        return false;
      if (!OneOf(step.solution, kSolutions))
        return r.Fail(key + ".solution",
                      "\"" + step.solution + "\" is none of none, standalone, float, fixed, base-lost");
      if (!s.solution.empty() && step.atSeconds < s.solution.back().atSeconds)
        return r.Fail(key + ".at", "steps must come in the order of their times");
      s.solution.push_back(step);
    }
  }
  if (root.HasMember("faults")) {
    const Value& list = root["faults"];
    if (!r.Array(list, "faults")) return false;
    s.faults.clear();
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
      std::string text;
      if (!r.String(list[i], CReader::Item("faults", i), text)) return false;
      s.faults.push_back(text);
    }
  }
  if (root.HasMember("files")) {
    static const char* const kFile[] = {"name", "seconds"};
    static const char* const kName[] = {"name"};
    const Value& list = root["files"];
    if (!r.Array(list, "files")) return false;
    s.files.clear();
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
      const std::string key = CReader::Item("files", i);
      Scenario::FileSpec file;
      if (!r.Object(list[i], key, kFile) || !r.Require(list[i], key, kName) ||
          !r.String(list[i]["name"], key + ".name", file.name))
        return false;
      if (file.name.size() < 2 || file.name[0] != '/' || file.name.find("..") != std::string::npos ||
          file.name.find('\\') != std::string::npos)
        return r.Fail(key + ".name", "must be an absolute path in the receiver's memory, such as /log/a.zqv");
      if (list[i].HasMember("seconds") &&
          !r.Range(list[i]["seconds"], key + ".seconds", 1, kMaxFileSeconds, file.seconds))
        return false;
      s.files.push_back(file);
    }
  }
  if (root.HasMember("bareErrors")) {
    if (!root["bareErrors"].IsBool()) return r.Fail("bareErrors", "must be true or false");
    s.bareErrors = root["bareErrors"].GetBool();
  }
  into = std::move(s);
  return true;
}

}  // namespace

bool LoadScenario(const std::string& path, Scenario& into, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError()) {
    error = path + ": not JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
            rapidjson::GetParseError_En(doc.GetParseError());
    return false;
  }
  std::string reason;
  if (!Read(doc, into, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace ferrox::sim
