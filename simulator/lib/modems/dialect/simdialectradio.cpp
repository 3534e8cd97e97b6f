/*
 * Plays a radio that carries data until an escape text puts it in command mode, where it takes
 * identify, exit, print and set lines. OnBytes sorts each byte into data or a command line; OnLine
 * passes whole lines to OnPrint and OnSet, which work on m_state, while m_factory keeps the state
 * as first given. Rate changes and the delayed "OK" of a module behind the radio wait for
 * OnDeadline, and NextDeadline must report them. On exit the line may be handed to a second port
 * or to that imitated module until the next escape.
 */
#include "simulator/lib/modems/dialect/simdialectradio.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "pellard/clock.h"
#include "simulator/lib/modems/dialect/simchanneltable.h"
#include "simulator/lib/modems/statejson.h"

namespace ferrox::sim {

namespace {

// Bytes past this length are dropped, not the line: its first 4096 bytes are still handled at the
// line end. The same bound holds for lines to the module behind the radio.
constexpr std::size_t kSimdialectradioLineKeep = 4096;
// What an error fault answers without a text of its own, in the radio's refusal form.
constexpr const char* kDialectError = "Error: not accepted\r\n";

bool IsHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The JSON readers of the profile's fields: false with the reason in error.
struct Reader {
  // A missing key is no error and leaves the field's default as it is. Both members are
  // references, so a Reader must not outlive the document or the error text.
  const rapidjson::Value& doc;
  std::string& error;
  bool Text(const char* key, std::string& out) {
    if (!doc.HasMember(key)) return true;
    if (!doc[key].IsString()) return Fail(key, "a text");
    out = doc[key].GetString();
    return true;
  }
  bool Number(const char* key, unsigned& out) {
    if (!doc.HasMember(key)) return true;
    if (!doc[key].IsUint()) return Fail(key, "a whole number");
    out = doc[key].GetUint();
    return true;
  }
  bool Flag(const char* key, bool& out) {
    if (!doc.HasMember(key)) return true;
    if (!doc[key].IsBool()) return Fail(key, "true or false");
    out = doc[key].GetBool();
    return true;
  }
  bool Texts(const rapidjson::Value& v, const char* key, std::vector<std::string>& out) {
    if (!v.IsArray()) return Fail(key, "an array of texts");
    for (const auto& item : v.GetArray()) {
      if (!item.IsString()) return Fail(key, "an array of texts");
      out.emplace_back(item.GetString());
    }
    return true;
  }
  bool List(const char* key, std::vector<std::string>& out) { return !doc.HasMember(key) || Texts(doc[key], key, out); }
  // Duplicate texts in the array fold into one entry.
  bool Set(const char* key, std::set<std::string>& out) {
    std::vector<std::string> list;
    if (!List(key, list)) return false;
    out.insert(list.begin(), list.end());
    return true;
  }
  template <class Put>
  bool Object(const char* key, Put&& put) {
    if (!doc.HasMember(key)) return true;
    if (!doc[key].IsObject()) return Fail(key, "an object");
    for (auto m = doc[key].MemberBegin(); m != doc[key].MemberEnd(); ++m) {
      if (!put(std::string(m->name.GetString()), m->value)) return Fail(key, "an object of the right values");
    }
    return true;
  }
  bool Fail(const char* key, const char* what) {
    error = std::string("\"") + key + "\" is to be " + what;
    return false;
  }
};

}  // namespace

// Builds the state from defaults overlaid with the profile's fields. An unknown key fails the
// whole profile, so a misspelt field name can't pass unnoticed as a default. "identify" is the one
// field that must be there and not empty.
std::optional<CSimDialectRadio::State> CSimDialectRadio::ParseProfile(const std::string& json, std::string& error) {
  rapidjson::Document doc;
  if (!ParseStateObject(json, doc, "the radio's state", error)) return std::nullopt;
  constexpr const char* kKnown[] = {"identify", "escape", "identifyCommand", "exit", "guardMs", "prefix", "values",
                                    "allowed", "reportOnly", "rateKey", "rateCodes", "rateAtRestart", "listKey",
                                    "defaultKey", "loadKey", "channels", "noOk", "twoEquals", "errors", "silent", "names",
                                    "restartKeys", "bandKey", "reportAs", "handOffKey", "handOffValue", "behindAnswers",
                                    "behindMs", "lengths"};
  for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
    const std::string key = m->name.GetString();
    if (std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return key == k; })) {
      error = "unknown key \"" + key + "\"";
      return std::nullopt;
    }
  }
  State s;
  Reader r{doc, error};
  const auto text = [](std::map<std::string, std::string>& out) {
    return [&out](const std::string& k, const rapidjson::Value& v) {
      if (!v.IsString()) return false;
      out[k] = v.GetString();
      return true;
    };
  };
  const auto number = [](std::map<std::string, unsigned>& out) {
    return [&out](const std::string& k, const rapidjson::Value& v) {
      if (!v.IsUint()) return false;
      out[k] = v.GetUint();
      return true;
    };
  };
  // A written code and the text it reads back as.
  const auto names = [&](const std::string& k, const rapidjson::Value& v) {
    // This reader serves both "names" and "reportAs", which fill the same map. "reportAs" is read
    // later, so it wins where both name the same key and code.
    if (!v.IsObject()) return false;
    for (auto n = v.MemberBegin(); n != v.MemberEnd(); ++n) {
      if (!n->value.IsString()) return false;
      s.names[k][n->name.GetString()] = n->value.GetString();
    }
    return true;
  };
  // The chain stops at the first field that fails, so error names that field and is not
  // overwritten by a later one.
  const bool ok =
      r.Text("identify", s.identify) && r.Text("escape", s.escape) && r.Text("identifyCommand", s.identifyCommand) &&
      r.Text("exit", s.exit) && r.Number("guardMs", s.guardMs) && r.Text("prefix", s.prefix) &&
      r.Object("values", text(s.values)) &&
      r.Object("allowed",
               [&](const std::string& k, const rapidjson::Value& v) { return r.Texts(v, "allowed", s.allowed[k]); }) &&
      r.Object("lengths", number(s.lengths)) && r.Set("reportOnly", s.reportOnly) && r.Text("rateKey", s.rateKey) && r.Object("rateCodes", number(s.rateCodes)) &&
      r.Flag("rateAtRestart", s.rateAtRestart) && r.Text("listKey", s.listKey) && r.Text("defaultKey", s.defaultKey) &&
      r.Text("loadKey", s.loadKey) && r.List("channels", s.channels) && r.Set("noOk", s.noOk) &&
      r.Set("twoEquals", s.twoEquals) && r.Object("errors", text(s.errors)) && r.Object("silent", number(s.silent)) &&
      r.Set("restartKeys", s.restartKeys) && r.Text("bandKey", s.bandKey) && r.Object("names", names) &&
      r.Object("reportAs", names) && r.Text("handOffKey", s.handOffKey) && r.Text("handOffValue", s.handOffValue) &&
      r.Flag("behindAnswers", s.behindAnswers) && r.Number("behindMs", s.behindMs);
  if (!ok) return std::nullopt;
  if (s.identify.empty()) {
    error = "\"identify\" is missing";
    return std::nullopt;
  }
  return s;
}

CSimDialectRadio::CSimDialectRadio(State state, std::shared_ptr<corvel::IPort> second)
    : CSimPtyPeer(kDialectError), m_factory(state), m_state(std::move(state)), m_hasSecond(second != nullptr) {
  // m_hasSecond was taken from the pointer in the initializer list, before this move empties it.
  SetSecond(std::move(second));
  Begin();
}

CSimDialectRadio::CSimDialectRadio(std::shared_ptr<corvel::IPort> port, State state,
                                   std::shared_ptr<corvel::IPort> second)
    : CSimPtyPeer(std::move(port), kDialectError), m_factory(state), m_state(std::move(state)), m_hasSecond(second != nullptr) {
  SetSecond(std::move(second));
  Begin();
}

void CSimDialectRadio::OnSecondBytes(std::string_view bytes) {
  // The module is heard only while the radio routes the line to it.
  if (m_handedOff) Pass(bytes);
}

// End is called here, while the members used by this class's overrides still exist.
CSimDialectRadio::~CSimDialectRadio() { End(); }

std::map<std::string, std::string> CSimDialectRadio::Values() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state.values;
}

std::string CSimDialectRadio::IdentifyAnswer() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state.identify;
}

std::string CSimDialectRadio::LastUpload() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_upload;
}

bool CSimDialectRadio::InCommandMode() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_command;
}

std::vector<std::string> CSimDialectRadio::Commands() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_commands;
}

// A pending rate with m_rateAt at 0 has no time of its own: it waits for a restart and adds no
// deadline. m_behindAt at 0 likewise means that no answer is due; otherwise the earlier of the two
// times counts.
std::uint64_t CSimDialectRadio::NextDeadline() const {
  const std::uint64_t rate = m_pendingRate && m_rateAt ? m_rateAt : pellard::kNeverMs;
  return m_behindAt ? std::min(rate, m_behindAt) : rate;
}

void CSimDialectRadio::OnDeadline(std::uint64_t nowMs) {
  if (m_behindAt && nowMs >= m_behindAt) {
    m_behindAt = 0;
    if (m_handedOff) Send("OK\r\n");
  }
  // The call may have come for the module's "OK" alone. A rate that waits for a restart, or whose
  // time is still ahead, must stay pending.
  if (!m_pendingRate || !m_rateAt || nowMs < m_rateAt) return;
  SetRate(*m_pendingRate);
  m_pendingRate.reset();
}

void CSimDialectRadio::OnRestart() { Restart(pellard::NowMs()); }

// Takes the radio back to data mode with empty line buffers, ending a hand-off and its awaited
// answer. A pending rate takes effect here whether or not it had a deadline. The stored values
// stay; the default key resets them before it calls this. Until kRestartMs have passed, OnBytes
// drops what arrives.
void CSimDialectRadio::Restart(std::uint64_t nowMs) {
  if (m_pendingRate) {
    SetRate(*m_pendingRate);
    m_pendingRate.reset();
  }
  m_command = false;
  m_handedOff = false;
  m_behindAt = 0;
  m_line.clear();
  m_candidate.clear();
  m_deafUntil = nowMs + kRestartMs;
}

void CSimDialectRadio::OnBytes(std::string_view bytes) {
  const std::uint64_t now = pellard::NowMs();
  if (now < m_deafUntil) return;
  for (const char c : bytes) {
    // A radio without a guard time takes the escape whenever it comes whole.
    const bool silentBefore = m_state.guardMs > 0 && (!m_heard || now - m_lastMs >= m_state.guardMs);
    // The whole piece shares one time, so with a guard time set only its first byte can count as
    // coming after silence.
    m_heard = true;
    m_lastMs = now;
    if (!m_command) {
      // Radio data; the escape counts only after the guard time of silence.
      if (silentBefore) m_candidate.clear();
      m_candidate += c;
      if (m_candidate == m_state.escape) {
        m_candidate.clear();
        // The rest of the same piece is read as command text from here on.
        m_command = true;
        // OnSet turns m_escapeOk on when it takes a restart key; after that the escape is
        // answered.
        if (m_escapeOk) Send("OK\r\n");
        // Cleared before the hand-off test below, so the byte that completes the escape is not
        // passed on. The earlier ones already were: of a "+++" the module gets "++".
        m_handedOff = false;
        m_behindAt = 0;
      } else if (m_state.escape.rfind(m_candidate, 0) != 0) {
        m_candidate.clear();
      }
      if (m_handedOff && m_hasSecond) {
        HandOff(std::string_view(&c, 1));
      } else if (m_handedOff) {
        OnBehind(c, now);
      }
      continue;
    }
    if (c == '\r' || c == '\n') {
      // CR and LF each end a line, so the LF of a CR LF pair finds an empty line here and is no
      // command.
      if (m_line.empty()) continue;
      const std::string line = std::move(m_line);
      // A moved-from string has no promised content, so it is cleared before OnLine runs and the
      // next bytes are added.
      m_line.clear();
      OnLine(line);
      // OnLine may have left command mode by the exit command or a restart. The escape is then
      // looked for afresh, and the rest of this piece, such as the LF after the exit's CR, is
      // treated as data.
      if (!m_command) m_candidate.clear();
    } else if (m_line.size() < kSimdialectradioLineKeep) {
      m_line += c;
    }
  }
}

// Stands in for the module behind the radio when there is no second port. It gathers a line, and
// only "AT" can start an answer, which OnDeadline sends. With behindMs at 5000, an "AT" at 1000
// sets the "OK" for 6000, and another at 3000 changes nothing. Once the "OK" has gone, the next
// "AT" starts a new wait.
void CSimDialectRadio::OnBehind(char c, std::uint64_t nowMs) {
  if (c != '\r' && c != '\n') {
    if (m_behindLine.size() < kSimdialectradioLineKeep) m_behindLine += c;
    return;
  }
  // The module answers its first "AT" after its start-up; the later ones find it busy until then.
  if (m_behindLine == "AT" && m_state.behindAnswers && !m_behindAt) m_behindAt = nowMs + m_state.behindMs;
  m_behindLine.clear();
}

void CSimDialectRadio::OnLine(const std::string& line) {
  // Logged before it is judged, so Commands also lists refused and unanswered lines.
  m_commands.push_back(line);
  if (line == m_state.identifyCommand) return Send(m_state.identify);
  if (line == m_state.exit) {
    m_command = false;
    const auto mode = m_state.values.find(m_state.handOffKey);
    // The hand-off is decided at the exit, from the value stored at that moment; setting the key
    // alone routes nothing. An empty handOffKey turns the feature off.
    m_handedOff = !m_state.handOffKey.empty() && mode != m_state.values.end() && mode->second == m_state.handOffValue;
    m_behindLine.clear();
    return;
  }
  const std::string print = "print," + m_state.prefix;
  const std::string set = "set," + m_state.prefix;
  if (line.rfind(print, 0) == 0) return OnPrint(line.substr(print.size()));
  if (line.rfind(set, 0) == 0) {
    const std::string rest = line.substr(set.size());
    const std::size_t comma = rest.find(',');
    // Only the first comma splits, so a value may hold commas: with an empty prefix,
    // "set,addch,1,100" gives key "addch" and value "1,100". Without a comma the value is empty.
    return OnSet(rest.substr(0, comma), comma == std::string::npos ? std::string() : rest.substr(comma + 1));
  }
  Send("Error: unknown command\r\n");
}

// The faults come first, then the channel table, the channel list and the plain values, so a fault
// can be laid over any of these keys.
void CSimDialectRadio::OnPrint(const std::string& key) {
  if (auto silent = m_state.silent.find(key); silent != m_state.silent.end() && silent->second > 0) {
    // The count is used up print by print: at 2, the first two prints of the key get nothing and
    // the third is answered. The default key brings the count back with the rest of m_factory.
    --silent->second;
    return;
  }
  if (auto error = m_state.errors.find(key); error != m_state.errors.end()) return Send(error->second + "\r\n");
  if (!m_state.bandKey.empty()) {
    // A key that is not the table's gives none and falls through to the list and the values.
    if (auto answer = channeltable::Print(m_state.channels, key)) return Send(*answer);
  }
  if (key == m_state.listKey) {
    std::string list;
    for (const std::string& channel : m_state.channels) list += channel + "\r\n";
    return Send(list + "OK\r\n");
  }
  const auto value = m_state.values.find(key);
  if (value == m_state.values.end()) return Send("Error: unknown key\r\n");
  std::string answer = key + "=" + value->second;
  if (m_state.twoEquals.count(key)) answer += "=0";
  // Keys in noOk end with an empty line where the others have "OK".
  Send(answer + (m_state.noOk.count(key) ? "\r\n\r\n" : "\r\nOK\r\n"));
}

// Runs the checks from the special keys to the plain ones and stores a value only after the last
// refusal. An entry in errors wins over everything, even the default key, and unlike a silent
// count it does not wear off.
void CSimDialectRadio::OnSet(const std::string& key, const std::string& value) {
  if (auto error = m_state.errors.find(key); error != m_state.errors.end()) return Send(error->second + "\r\n");
  if (key == m_state.defaultKey) {
    // The answer is sent before Restart, which may switch the rate.
    Send("OK\r\n");
    const std::string upload = m_upload;
    m_state = m_factory;
    m_upload = upload;
    Restart(pellard::NowMs());
    return;
  }
  if (key == m_state.loadKey) {
    // An empty value is taken as well and clears the last upload.
    if (value.empty() || IsHex(value)) {
      m_upload = value;
      return Send("OK\r\n");
    }
    return Send("Error: not a hexadecimal file\r\n");
  }
  if (!m_state.bandKey.empty()) {
    // A band text that does not start with a number reads as 0, the first grid.
    const unsigned band = static_cast<unsigned>(std::atoi(m_state.values[m_state.bandKey].c_str()));
    if (auto answer = channeltable::Set(m_state.channels, band, key, value)) return Send(*answer + "\r\n");
  }
  const auto known = m_state.values.find(key);
  // Only keys that the state already has can be set; a set never adds one.
  if (known == m_state.values.end()) return Send("Error: unknown key\r\n");
  if (m_state.reportOnly.count(key)) return Send("Error: read only\r\n");
  // A key without an entry in allowed takes any value at this step.
  if (auto allowed = m_state.allowed.find(key);
      allowed != m_state.allowed.end() &&
      std::find(allowed->second.begin(), allowed->second.end(), value) == allowed->second.end()) {
    return Send("Error: value not allowed\r\n");
  }
  // A key with a length takes exactly that many digits: for 4, "0042" passes, while "42" and
  // "00a2" are refused.
  if (auto length = m_state.lengths.find(key);
      length != m_state.lengths.end() &&
      (value.size() != length->second ||
       !std::all_of(value.begin(), value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))) {
    return Send("Error: value not allowed\r\n");
  }
  known->second = value;
  // A restart key leaves the method here, so its value stays as written and no name or rate code
  // is looked up for it.
  if (m_state.restartKeys.count(key)) {
    Send("OK\r\n");
    m_escapeOk = true;
    Restart(pellard::NowMs());
    return;
  }
  // Only the part before the first comma is translated. If "3" is named "High", the value "3,7"
  // reads back as "High,7"; a code without a name stays as sent.
  if (const auto names = m_state.names.find(key); names != m_state.names.end()) {
    const std::size_t comma = value.find(',');
    const auto name = names->second.find(value.substr(0, comma));
    if (name != names->second.end()) known->second = name->second + (comma == std::string::npos ? "" : value.substr(comma));
  }
  Send("OK\r\n");
  if (key == m_state.rateKey) {
    // Looked up by the value as sent, since known->second may hold the translated name by now. A
    // code not in the map leaves the rate alone.
    if (const auto rate = m_state.rateCodes.find(value); rate != m_state.rateCodes.end()) {
      m_pendingRate = rate->second;
      // The delay lets the "OK" above go out at the old rate. A time of 0 marks a rate that only
      // Restart applies. Another rate set before then replaces this one.
      m_rateAt = m_state.rateAtRestart ? 0 : pellard::NowMs() + kRateDelayMs;
    }
  }
}

}  // namespace ferrox::sim
