/*
 * Plays a cellular modem on a line: OnBytes tells data from commands and watches for the escape,
 * OnLine adds echo and reports, and Answer works out the reply with Sim, Dial and Bands. Two
 * things happen by time instead, the "+++" escape and the lines of an activation script;
 * NextDeadline names the next of them and OnDeadline carries it out. Settings live in m_state, and
 * OnRestart puts back the copy the module was made with. The getters lock m_mutex for their reads.
 */
#include "simulator/lib/modems/cellular/cellmodule.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "pellard/clock.h"
#include "simulator/lib/modems/statejson.h"

namespace ferrox::sim {

namespace {

constexpr std::size_t kCellmoduleMaxLine = 512;
// OnLine recognises a successful answer by this exact ending, so successful branches have to end
// with it.
const std::string kCellmoduleOk = "\r\nOK\r\n";
const std::string kCellmoduleError = "\r\nERROR\r\n";

std::string Info(std::string_view text) { return "\r\n" + std::string(text) + "\r\n"; }
std::string Cme(int code) { return "\r\n+CME ERROR: " + std::to_string(code) + "\r\n"; }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool CellmoduleStartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The comma-separated arguments, each without blanks and enclosing quotes.
std::vector<std::string> Arguments(std::string_view text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    std::string item(text.substr(from, comma == std::string_view::npos ? comma : comma - from));
    // Text such as "SC", 1,"1234" gives SC, 1 and 1234. Blanks and quotes are stripped from the
    // ends only. Empty text yields one empty item, so the result never has size zero.
    const std::size_t first = item.find_first_not_of(" \"");
    const std::size_t last = item.find_last_not_of(" \"");
    items.push_back(first == std::string::npos ? std::string() : item.substr(first, last - first + 1));
    if (comma == std::string_view::npos) return items;
    from = comma + 1;
  }
}

bool CellmoduleNumber(const std::string& text, unsigned long& value) {
  // Digits only, so signs, blanks and quotes are refused and value is left alone. A number too
  // large for the type comes back from strtoul as its maximum, which is why callers check the
  // range.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::strtoul(text.c_str(), nullptr, 10);
  return true;
}

// The lines are sent in this order when the state brings no script of its own.
std::vector<std::string> DefaultScript(CellActivation activation) {
  switch (activation) {
    case CellActivation::Motorola:
      return {"+MOTAIND: 1", "+MOTAIND: 2", "+MOTAIND: 3", "+MOTAIND: 4", "+MOTAIND: 5", "+MOTAIND: 6"};
    case CellActivation::Wavecom:
      return {"+WOT2: \"Programming\"", "+WOT3: \"Activated\"", "+WEND"};
    case CellActivation::None:
      break;
  }
  return {};
}

}  // namespace

std::optional<CSimCellModule::State> CSimCellModule::ParseState(const std::string& json, std::string& error) {
  State state;
  // No text means the defaults, which is not an error; failures below return nullopt with error
  // filled in.
  if (json.empty()) return state;
  rapidjson::Document doc;
  if (!ParseStateObject(json, doc, "the module's state", error)) return std::nullopt;
  const auto texts = [&](const rapidjson::Value& v, const std::string& key, std::map<std::string, std::string>& out) {
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
      if (!m->value.IsString()) {
        error = "\"" + key + "\": \"" + m->name.GetString() + "\" is to be a text";
        return false;
      }
      out[m->name.GetString()] = m->value.GetString();
    }
    return true;
  };
  // Key and kind of value are tested together, so a known key with the wrong kind ends in the same
  // message as an unknown one. For a repeated single value the last one wins, while repeated
  // "values" or "unsolicited" objects are merged.
  for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
    const std::string key = m->name.GetString();
    const rapidjson::Value& v = m->value;
    bool ok = true;
    if (key == "values" && v.IsObject()) {
      ok = texts(v, key, state.values);
    } else if (key == "unsolicited" && v.IsObject()) {
      ok = texts(v, key, state.unsolicited);
    } else if ((key == "pin" || key == "puk" || key == "bandOffer") && v.IsString()) {
      (key == "pin" ? state.pin : key == "puk" ? state.puk : state.bandOffer) = v.GetString();
    } else if ((key == "locked" || key == "echo") && v.IsBool()) {
      (key == "locked" ? state.locked : state.echo) = v.GetBool();
    } else if ((key == "band" || key == "wavecomBand" || key == "gapMs") && v.IsUint()) {
      (key == "band" ? state.band : key == "wavecomBand" ? state.wavecomBand : state.gapMs) = v.GetUint();
    } else if (key == "activation" && v.IsArray()) {
      // An empty array still counts as a script given, so dialling then sends no lines instead of
      // the default ones.
      state.activation.emplace();
      for (const auto& item : v.GetArray()) {
        if (!item.IsString()) {
          error = "\"activation\" is to hold texts";
          return std::nullopt;
        }
        state.activation->push_back(item.GetString());
      }
    } else {
      error = "unknown key or wrong kind of value: \"" + key +
              "\" (values, unsolicited, pin, puk, locked, echo, band, bandOffer, wavecomBand, activation, gapMs)";
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  return state;
}

// m_initial copies state while m_state takes it by move, so m_initial has to be declared before
// m_state in the class. Begin() comes last, when the members the hooks use are in place.
CSimCellModule::CSimCellModule(const CellFace& face, State state)
    : CSimPtyPeer(kCellmoduleError), m_face(face), m_initial(state), m_state(std::move(state)) {
  Begin();
}

CSimCellModule::CSimCellModule(std::shared_ptr<corvel::IPort> port, const CellFace& face, State state)
    : CSimPtyPeer(std::move(port), kCellmoduleError), m_face(face), m_initial(state), m_state(std::move(state)) {
  Begin();
}

// End() is called here, before the members the hooks work on are destroyed.
CSimCellModule::~CSimCellModule() { End(); }

bool CSimCellModule::InCommandMode() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_command;
}

bool CSimCellModule::Echo() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state.echo;
}

bool CSimCellModule::Locked() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state.locked;
}

bool CSimCellModule::PinGiven() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pinGiven;
}

unsigned CSimCellModule::Band() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state.band;
}

unsigned CSimCellModule::WavecomBand() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state.wavecomBand;
}

// Counts the activation lines still to be sent: 6 right after dialling with the default Motorola
// script, 0 when it has run out.
std::size_t CSimCellModule::ScriptLeft() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_script.size();
}

std::uint64_t CSimCellModule::NextDeadline() const {
  // The earlier of the two pending events wins: an escape due at 2000 and a script line due at
  // 1500 give 1500. With neither pending the result is kNeverMs.
  std::uint64_t next = pellard::kNeverMs;
  if (m_escapeDue) next = m_escapeMs + kGuardMs;
  if (!m_script.empty()) next = std::min(next, m_nextLineMs);
  return next;
}

void CSimCellModule::OnDeadline(std::uint64_t nowMs) {
  // Both events are tested against the time, since a call made for one may be too early for the
  // other.
  if (m_escapeDue && nowMs >= m_escapeMs + kGuardMs) {
    m_escapeDue = false;
    m_plus = 0;
    m_command = true;
    // In command mode the three pluses were also collected as line text; left there, they would
    // stand in front of the next command.
    m_line.clear();
    Send(kCellmoduleOk);
  }
  if (!m_script.empty() && nowMs >= m_nextLineMs) {
    const std::string line = m_script.front();
    m_script.erase(m_script.begin());
    // Counted from now rather than from the missed due time, so a late call delays the rest of the
    // script and does not send several lines at once.
    m_nextLineMs = nowMs + m_state.gapMs;
    Send(Info(line));
  }
}

void CSimCellModule::OnRestart() {
  // Undoes changes made by commands, such as echo, PIN, SIM lock and bands. The time of the last
  // byte is kept, so silence is measured across the restart.
  m_state = m_initial;
  m_command = true;
  m_pinGiven = false;
  m_tries = 0;
  m_line.clear();
  m_plus = 0;
  m_escapeDue = false;
  m_script.clear();
}

void CSimCellModule::OnBytes(std::string_view bytes) {
  // One time stands for the whole block, so only its first byte can follow a silence.
  const std::uint64_t now = pellard::NowMs();
  for (const char c : bytes) {
    // The first byte ever heard counts as coming after silence.
    const bool silentBefore = !m_heard || now - m_lastMs >= kGuardMs;
    m_heard = true;
    m_lastMs = now;
    // In either mode only "+++" between two guard times of silence is the escape; a byte before
    // the second guard time passed makes it data, or in command mode the start of a line.
    m_escapeDue = false;
    // In command mode the pluses count only while the line holds nothing else. In "AT+++" the line
    // already has two characters when the first plus comes, so no escape starts.
    const bool lineOfPluses = !m_command || m_line.size() == m_plus;
    if (c != '+' || !lineOfPluses) {
      m_plus = 0;
    } else if (m_plus > 0 || silentBefore) {
      if (++m_plus == 3) {
        m_escapeDue = true;
        m_escapeMs = now;
      }
    }
    if (!m_command) {
      // In data mode the count starts over at once, while m_escapeDue keeps the escape pending. A
      // fourth plus straight after cancels it and, without silence before it, starts no new one.
      if (m_plus == 3) m_plus = 0;
      continue;
    }
    // Commands end at the carriage return, so a line feed after it is dropped.
    if (c == '\n') continue;
    if (c != '\r') {
      // Bytes beyond the limit are dropped, but the shortened line is still carried out at its
      // carriage return.
      if (m_line.size() < kCellmoduleMaxLine) m_line += c;
      continue;
    }
    m_plus = 0;
    const std::string line = std::move(m_line);
    // A moved-from string has no specified content, so it is cleared before the next line is
    // collected.
    m_line.clear();
    if (!line.empty()) OnLine(line);
  }
}

void CSimCellModule::OnLine(const std::string& line) {
  // Taken before Answer runs, because ATE0 and ATE1 change the setting: ATE0 itself is still
  // echoed, and ATE1 after it is not.
  const std::string echo = m_state.echo ? line + "\r" : std::string();
  std::string answer = Answer(line);
  // Reports the module makes while it answers come between its information and its result.
  const std::string upper = Upper(line);
  for (const auto& [prefix, report] : m_state.unsolicited) {
    if (!CellmoduleStartsWith(upper, Upper(prefix))) continue;
    // Errors, dialling and ATO do not end in OK and get no report. Several matching reports go in
    // before the OK in the order of their prefixes.
    if (answer.size() < kCellmoduleOk.size() || answer.compare(answer.size() - kCellmoduleOk.size(), kCellmoduleOk.size(), kCellmoduleOk) != 0) continue;
    answer.insert(answer.size() - kCellmoduleOk.size(), Info(report));
  }
  Send(echo + answer);
}

std::string CSimCellModule::Value(const std::string& name) const {
  // Texts from the state come before those of the face. Answer asks with upper-case names without
  // "AT+", so the keys must be written like "CREG". An empty result means unknown and becomes
  // ERROR.
  const auto found = m_state.values.find(name);
  if (found != m_state.values.end()) return found->second;
  const bool wavecom = m_face.maker == CellMaker::Wavecom;
  if (name == "CGMI" || (wavecom && name == "WGMI")) return std::string(m_face.manufacturer);
  if (name == "CGMM" || (wavecom && name == "WGMM")) return std::string(m_face.model);
  if (name == "CGMR") return std::string(m_face.firmware);
  return {};
}

std::string CSimCellModule::Answer(const std::string& command) {
  // The upper-cased copy is for matching; Sim gets the line as typed, because PIN and PUK are
  // compared with their case.
  const std::string upper = Upper(command);
  if (upper == "AT") return kCellmoduleOk;
  if (upper == "ATE0" || upper == "ATE1" || upper == "ATE") {
    m_state.echo = upper != "ATE0";
    return kCellmoduleOk;
  }
  if (upper == "ATO" || upper == "ATO0") {
    // Takes effect at once: bytes behind the carriage return, even in the same block, are data.
    // The empty answer leaves only the echo to send.
    m_command = false;
    m_plus = 0;
    return {};
  }
  if (upper == "ATI" || upper == "ATI0") return Info(m_face.ati) + kCellmoduleOk;
  if (!m_face.identifyCommand.empty() && upper == m_face.identifyCommand) return Info(m_face.identifyAnswer) + kCellmoduleOk;
  if (CellmoduleStartsWith(upper, "ATD")) return Dial(upper);
  // The commands with handling of their own have to come before the general "AT+" branch, which
  // would look them up as plain values.
  if (CellmoduleStartsWith(upper, "AT+CPIN") || CellmoduleStartsWith(upper, "AT+CLCK")) return Sim(command);
  bool handled = false;
  std::string bands = Bands(upper, handled);
  if (handled) return bands;
  if (upper == "AT+MOTAIND=1" && m_face.activation == CellActivation::Motorola) return kCellmoduleOk;
  if (CellmoduleStartsWith(upper, "AT+")) {
    std::string name = upper.substr(3);
    // "AT+CGMM" and "AT+CGMM?" both read CGMM, and "AT+CGMM=?" gives a bare OK. An equals sign
    // still left in the name is a write, which this branch refuses.
    const bool test = name.size() > 2 && name.compare(name.size() - 2, 2, "=?") == 0;
    if (test) name.resize(name.size() - 2);
    else if (!name.empty() && name.back() == '?') name.pop_back();
    const std::string value = Value(name);
    if (value.empty() || name.find('=') != std::string::npos) return kCellmoduleError;
    return test ? kCellmoduleOk : Info("+" + name + ": " + value) + kCellmoduleOk;
  }
  return kCellmoduleError;
}

std::string CSimCellModule::Sim(const std::string& command) {
  const std::string upper = Upper(command);
  // Wrong PINs given to AT+CLCK count as well, so a session that was ready can become blocked too.
  const bool blocked = m_tries >= kMaxTries;
  const bool ready = !blocked && (m_pinGiven || !m_state.locked);
  const auto wrong = [&] {
    ++m_tries;
    return Cme(16);
  };
  if (upper == "AT+CPIN?") {
    return Info(std::string("+CPIN: ") + (blocked ? "SIM PUK" : ready ? "READY" : "SIM PIN")) + kCellmoduleOk;
  }
  if (CellmoduleStartsWith(upper, "AT+CPIN=")) {
    const std::vector<std::string> args = Arguments(std::string_view(command).substr(8));
    if (blocked) {
      // A blocked SIM takes the PUK and a new PIN, as two arguments. A wrong PUK is not counted,
      // so it can be tried again.
      if (args.size() != 2 || args[0] != m_state.puk || args[1].empty()) return Cme(16);
      m_state.pin = args[1];
      m_tries = 0;
      m_pinGiven = true;
      return kCellmoduleOk;
    }
    // Refused before the comparison, so a PIN sent when none is needed does not use up a try.
    if (ready) return Cme(3);
    if (args.size() != 1 || args[0] != m_state.pin) return wrong();
    m_tries = 0;
    m_pinGiven = true;
    return kCellmoduleOk;
  }
  if (!CellmoduleStartsWith(upper, "AT+CLCK=")) return kCellmoduleError;
  const std::vector<std::string> args = Arguments(std::string_view(command).substr(8));
  unsigned long mode = 0;
  if (args.size() < 2 || args.size() > 3 || Upper(args[0]) != "SC" || !CellmoduleNumber(args[1], mode) || mode > 2) return kCellmoduleError;
  // The query comes before the blocked test, so the lock state can be read even then.
  if (mode == 2) return Info(std::string("+CLCK: ") + (m_state.locked ? "1" : "0")) + kCellmoduleOk;
  if (blocked) return Cme(12);
  // With a PIN the lock can be changed before the SIM is ready; without one the session must
  // already be ready.
  if (args.size() == 3) {
    if (args[2] != m_state.pin) return wrong();
    m_tries = 0;
  } else if (!ready) {
    return Cme(11);
  }
  m_state.locked = mode == 1;
  // Without this, switching the lock on in an open session would make AT+CPIN? ask for the PIN at
  // once.
  if (m_state.locked) m_pinGiven = true;  // the PIN of this session stands
  return kCellmoduleOk;
}

std::string CSimCellModule::Dial(const std::string& upper) {
  if (upper != "ATD*22899;" || m_face.activation == CellActivation::None) return Info("NO CARRIER");
  // The answer stays empty; the script goes out through OnDeadline, its first line after one gap
  // as well. Dialling again replaces what is left of a running script.
  m_script = m_state.activation ? *m_state.activation : DefaultScript(m_face.activation);
  m_nextLineMs = pellard::NowMs() + m_state.gapMs;
  return {};
}

std::string CSimCellModule::Bands(const std::string& upper, bool& handled) {
  // Set for the returns inside both blocks, errors included. Reaching the end clears it, and
  // Answer goes on with its other branches.
  handled = true;
  if (m_face.bands == CellBands::Cinterion && CellmoduleStartsWith(upper, "AT^SCFG=\"RADIO/BAND\"")) {
    // The prefix with its quotes is 20 characters long, so a write leaves ",3" and sets mask 3.
    // The mask must be bare digits from 1 to 127.
    const std::string rest = upper.substr(20);
    if (rest.empty()) return Info("^SCFG: \"Radio/Band\",\"" + std::to_string(m_state.band) + "\"") + kCellmoduleOk;
    unsigned long mask = 0;
    if (rest[0] != ',' || !CellmoduleNumber(rest.substr(1), mask) || mask == 0 || mask > 127) return kCellmoduleError;
    m_state.band = static_cast<unsigned>(mask);
    return kCellmoduleOk;
  }
  if (m_face.bands == CellBands::Wavecom && CellmoduleStartsWith(upper, "AT+WMBS")) {
    const std::string rest = upper.substr(7);
    if (rest == "=?") return Info("+WMBS: " + m_state.bandOffer) + kCellmoduleOk;
    if (rest == "?") return Info("+WMBS: " + std::to_string(m_state.wavecomBand) + ",0") + kCellmoduleOk;
    // Anything but "=" after the name gives no arguments and so ERROR, as for a bare AT+WMBS.
    const std::vector<std::string> args = rest.empty() || rest[0] != '=' ? std::vector<std::string>()
                                                                         : Arguments(std::string_view(rest).substr(1));
    unsigned long band = 0;
    unsigned long persist = 0;
    if (args.size() != 2 || !CellmoduleNumber(args[0], band) || !CellmoduleNumber(args[1], persist) || persist > 1) return kCellmoduleError;
    // Offered: the first group of the test answer.
    const std::size_t open = m_state.bandOffer.find('(');
    const std::size_t close = m_state.bandOffer.find(')');
    bool offered = false;
    if (open != std::string::npos && close != std::string::npos && close > open) {
      for (const std::string& item : Arguments(std::string_view(m_state.bandOffer).substr(open + 1, close - open - 1))) {
        unsigned long code = 0;
        offered = offered || (CellmoduleNumber(item, code) && code == band);
      }
    }
    if (!offered) return Cme(3);
    m_state.wavecomBand = static_cast<unsigned>(band);
    return kCellmoduleOk;
  }
  handled = false;
  return {};
}

}  // namespace ferrox::sim
