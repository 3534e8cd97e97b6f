/*
 * Plays the radio's side of the serial line as a state machine: each incoming byte and each
 * expired deadline is handled according to m_mode. OnBytes sends bytes to the escape detector, the
 * command line or the block receiver; OnLine changes the mode and values, and OnPacketBytes takes
 * a transfer up to its EOT. Whatever must happen later is kept as a due time that NextDeadline
 * reports and OnDeadline carries out, so the two have to agree for each mode. Values live in three
 * maps of code texts, factory, saved and current, and a reboot picks which of the first two
 * becomes current.
 */
#include "simulator/lib/modems/arwest/simarwestradio.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "pellard/clock.h"
#include "simulator/lib/modems/statejson.h"

namespace ferrox::sim {

namespace {

constexpr char kSoh = 0x01;
constexpr char kEot = 0x04;
constexpr char kSimarwestradioAck = 0x06;
constexpr char kSimarwestradioNak = 0x15;
constexpr char kPad = 0x1A;
constexpr char kCan = 0x18;
// One block on the wire: the SOH, the number, its complement, 128 data bytes and the sum, 1 + 1 +
// 1 + 128 + 1 = 132.
constexpr std::size_t kPacket = 132;
// Bounds m_line when no line end arrives; characters beyond it are dropped and the shortened line
// is still handled at the next CR or LF.
constexpr std::size_t kSimarwestradioLineKeep = 256;
constexpr std::string_view kEscape = "++++";
constexpr const char* kSimarwestradioOk = "@00\r\n";
// What an error fault answers without a text of its own: the radio's "Unspecified Error.".
constexpr const char* kSimarwestradioError = "@05\r\n";

// The default state: an AW401 at 9600 baud on channel 1.
CSimArWestRadio::State Defaults() {
  CSimArWestRadio::State s;
  // Bounds apply to the code, not to the word a query shows for it.
  const auto range = [](const char* value, long min, long max) {
    CSimArWestRadio::Parameter p;
    p.value = value;
    p.min = min;
    p.max = max;
    return p;
  };
  s.parameters = {{"LINK RFSW", range("0", 0, 1)},   {"MPORT RATE", range("4", 1, 9)},
                  {"DPORT RATE", range("0", 0, 9)},  {"DPORT FLOW", range("0", 0, 2)},
                  {"LINK CHAN", range("1", 1, 9601)}, {"LINK PROT", range("1", 1, 13)},
                  {"LINK MOD", range("1", 1, 6)},    {"LINK SPACE", range("0", 0, 1)},
                  {"LINK RTR", range("0", 0, 1)},    {"LINK PWRB", range("27", 10, 30)},
                  {"LINK SCRAM", range("0", 0, 255)}, {"LINK FEC", range("1", 0, 1)}};
  // Codes are what the value maps hold; words are what a query shows and what a setting may also
  // give. The default code "4" thus reads as "9600".
  s.parameters["MPORT RATE"].words = {{"1", "1200"},  {"2", "2400"},  {"3", "4800"},  {"4", "9600"}, {"5", "14400"},
                                      {"6", "19200"}, {"7", "38400"}, {"8", "57600"}, {"9", "115200"}};
  s.map = {"1,0,27", "5,0,30"};
  return s;
}

// The port rate the value of "MPORT RATE" stands for (0: none).
unsigned RateOf(const CSimArWestRadio::State& state, const std::map<std::string, std::string>& values) {
  // Goes from the current code to its word and reads that as a number: "4" gives "9600" gives
  // 9600. A missing parameter, code or word gives 0, which the callers take as "leave the rate
  // alone".
  const auto rate = state.parameters.find("MPORT RATE");
  const auto code = values.find("MPORT RATE");
  if (rate == state.parameters.end() || code == values.end()) return 0;
  const auto word = rate->second.words.find(code->second);
  return static_cast<unsigned>(std::strtoul(word == rate->second.words.end() ? "0" : word->second.c_str(), nullptr, 10));
}

// Whether the line is the command or the command with a value.
bool Names(const std::string& line, const std::string& command) {
  // The blank after the command keeps a longer name from matching: "LINK CHAN 5" matches "LINK
  // CHAN", "LINK CHANX" does not.
  return line == command || (line.size() > command.size() && line.compare(0, command.size(), command) == 0 &&
                             line[command.size()] == ' ');
}

// The whole text has to be a decimal number: "5x" fails because strtol stops before the end. Empty
// text is refused first, since strtol would stop at its terminator and it would pass as 0.
bool SimarwestradioParseNumber(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0';
}

}  // namespace

// Reads the profile over the defaults, so a key left out keeps its default value. A known key with
// a value of the wrong kind matches no branch and ends in the last one, with the same message as
// an unknown key. On any failure the half-filled state is dropped and only the reason is handed
// back.
std::optional<CSimArWestRadio::State> CSimArWestRadio::ParseProfile(const std::string& json, std::string& error) {
  rapidjson::Document doc;
  if (!ParseStateObject(json, doc, "the radio's state", error)) return std::nullopt;
  State state = Defaults();
  const auto fail = [&](const std::string& why) {
    error = why;
    return std::nullopt;
  };
  // Gives each text to put as it goes, so items before a bad one have already been stored when it
  // returns false; callers then give up the whole state.
  const auto texts = [](const rapidjson::Value& v, auto&& put) {
    if (!v.IsArray()) return false;
    for (const auto& item : v.GetArray()) {
      if (!item.IsString()) return false;
      put(std::string(item.GetString()));
    }
    return true;
  };
  for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
    const std::string key = m->name.GetString();
    const rapidjson::Value& v = m->value;
    std::string* text = key == "identity"   ? &state.identity
                        : key == "serial"   ? &state.serial
                        : key == "software" ? &state.software
                        : key == "hardware" ? &state.hardware
                                            : nullptr;
    std::uint32_t* number = key == "guardMs"       ? &state.guardMs
                            : key == "rebootMs"    ? &state.rebootMs
                            : key == "startNakMs"  ? &state.startNakMs
                            : key == "fcsChannels" ? &state.fcsChannels
                                                   : nullptr;
    if (text && v.IsString()) {
      *text = v.GetString();
    } else if (number && v.IsUint()) {
      *number = v.GetUint();
    } else if (key == "echo" && v.IsBool()) {
      state.echo = v.GetBool();
    } else if (key == "map") {
      // The defaults hold two map entries; without the clear the profile's list would be added
      // after them.
      state.map.clear();
      if (!texts(v, [&](std::string t) { state.map.push_back(t); })) return fail("\"map\" is to be an array of texts");
    } else if (key == "bands") {
      if (!texts(v, [&](std::string t) { state.bands.push_back(t); })) return fail("\"bands\" is to be an array of texts");
    } else if (key == "invalid") {
      if (!texts(v, [&](std::string t) { state.invalid.insert(t); })) return fail("\"invalid\" is to be an array of texts");
    } else if (key == "parameters" && v.IsObject()) {
      // The profile's table replaces the default one as a whole. A profile that gives "parameters"
      // has to list "MPORT RATE" with its words if the line rate is to follow it.
      state.parameters.clear();
      for (auto p = v.MemberBegin(); p != v.MemberEnd(); ++p) {
        const std::string name = p->name.GetString();
        const rapidjson::Value& row = p->value;
        if (!row.IsObject() || !row.HasMember("value") || !(row["value"].IsInt() || row["value"].IsString())) {
          return fail("\"parameters\": \"" + name + "\" is to be an object with a number or text \"value\"");
        }
        // With neither "min", "max" nor "allowed" the range stays 0 to 0, so 0 is the one number a
        // setting could give.
        Parameter parameter;
        // The JSON kind decides: 4 is a code that can be set, "4" in quotes is a read-only text.
        parameter.text = row["value"].IsString();
        parameter.value = parameter.text ? std::string(row["value"].GetString()) : std::to_string(row["value"].GetInt());
        if (row.HasMember("answerCode") && row["answerCode"].IsBool()) parameter.answerCode = row["answerCode"].GetBool();
        if (row.HasMember("hex") && row["hex"].IsBool()) parameter.hex = row["hex"].GetBool();
        if (row.HasMember("min") && row["min"].IsInt()) parameter.min = row["min"].GetInt();
        if (row.HasMember("max") && row["max"].IsInt()) parameter.max = row["max"].GetInt();
        if (row.HasMember("allowed") && row["allowed"].IsArray()) {
          for (const auto& a : row["allowed"].GetArray()) {
            if (!a.IsInt()) return fail("\"parameters\": \"" + name + "\": \"allowed\" is to hold numbers");
            parameter.allowed.push_back(a.GetInt());
          }
        }
        if (row.HasMember("words") && row["words"].IsObject()) {
          for (auto w = row["words"].MemberBegin(); w != row["words"].MemberEnd(); ++w) {
            if (!w->value.IsString()) return fail("\"parameters\": \"" + name + "\": \"words\" is to hold texts");
            parameter.words[w->name.GetString()] = w->value.GetString();
          }
        }
        state.parameters[name] = std::move(parameter);
      }
    } else if (key == "faults" && v.IsObject()) {
      for (auto f = v.MemberBegin(); f != v.MemberEnd(); ++f) {
        const std::string fault = f->name.GetString();
        const rapidjson::Value& fv = f->value;
        if (fault == "status" && fv.IsObject()) {
          for (auto s = fv.MemberBegin(); s != fv.MemberEnd(); ++s) {
            if (!s->value.IsString()) return fail("\"faults\": \"status\" is to hold texts");
            state.status[s->name.GetString()] = s->value.GetString();
          }
        } else if (fault == "silent") {
          if (!texts(fv, [&](std::string t) { state.silent.insert(t); })) {
            return fail("\"faults\": \"silent\" is to be an array of texts");
          }
        } else if ((fault == "startNak" || fault == "rebootText") && fv.IsBool()) {
          (fault == "startNak" ? state.startNak : state.rebootText) = fv.GetBool();
        } else if (fault == "uploadStatus" && fv.IsString()) {
          state.uploadStatus = fv.GetString();
        } else if ((fault == "nakBlock" || fault == "nakTimes" || fault == "nakEvery") && fv.IsUint()) {
          (fault == "nakBlock" ? state.nakBlock : fault == "nakTimes" ? state.nakTimes : state.nakEvery) = fv.GetUint();
        } else {
          return fail("unknown fault or wrong kind of value: \"" + fault +
                      "\" (status, silent, startNak, rebootText, uploadStatus, nakBlock, nakTimes, nakEvery)");
        }
      }
    } else {
      return fail("unknown key or wrong kind of value: \"" + key +
                  "\" (identity, serial, software, hardware, echo, guardMs, rebootMs, startNakMs, fcsChannels, "
                  "parameters, map, bands, invalid, faults)");
    }
  }
  return state;
}

// Prepares everything the handlers read, so it has to run before Begin. The fault counters are
// copied because m_options is const, and the profile's fault may still have to be merged in.
void CSimArWestRadio::Init() {
  for (const auto& [name, p] : m_options.state.parameters) m_factory[name] = p.value;
  m_current = m_saved = m_factory;
  m_mode = m_options.commandMode ? Mode::Command : Mode::Data;
  m_echo = m_options.state.echo;
  m_nakPacket = m_options.nakPacket;
  m_nakTimes = m_options.nakTimes;
  // A nakPacket given in the options wins over the profile's nakBlock. The profile counts blocks
  // from 1 and m_nakPacket from 0, so nakBlock 3 becomes index 2.
  if (m_nakPacket < 0 && m_options.state.nakBlock > 0) {
    m_nakPacket = static_cast<int>(m_options.state.nakBlock - 1);
    m_nakTimes = m_options.state.nakTimes;
  }
}

// Begin is called here rather than left to the base constructor, which could not reach this
// class's overrides: the members they use have to exist and be set by Init first.
CSimArWestRadio::CSimArWestRadio(Options options, std::shared_ptr<corvel::IPort> second)
    : CSimPtyPeer(kSimarwestradioError), m_options(std::move(options)) {
  Init();
  if (second) SetSecond(std::move(second));
  Begin();
}

CSimArWestRadio::CSimArWestRadio(std::shared_ptr<corvel::IPort> port, Options options,
                                 std::shared_ptr<corvel::IPort> second)
    : CSimPtyPeer(std::move(port), kSimarwestradioError), m_options(std::move(options)) {
  Init();
  if (second) SetSecond(std::move(second));
  Begin();
}

// End has to come while the members and overrides still exist; by the time the base destructor
// runs they are gone.
CSimArWestRadio::~CSimArWestRadio() { End(); }

// Like the getters after it, takes the lock and returns a copy, so the caller keeps a snapshot
// that later traffic does not change.
std::string CSimArWestRadio::ConfigurationCommand() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_configCommand;
}

std::vector<unsigned> CSimArWestRadio::FcsChannels() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_fcs;
}

std::vector<std::string> CSimArWestRadio::Packets() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_packets;
}

std::string CSimArWestRadio::Image() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_image;
}

std::string CSimArWestRadio::Configuration() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_configuration;
}

unsigned CSimArWestRadio::Eots() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_eots;
}

std::map<std::string, std::string> CSimArWestRadio::Values() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_current;
}

std::map<std::string, std::string> CSimArWestRadio::SavedValues() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_saved;
}

bool CSimArWestRadio::InCommandMode() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_mode == Mode::Command;
}

bool CSimArWestRadio::Routed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_mode == Mode::Cell;
}

bool CSimArWestRadio::Rebooting() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_mode == Mode::Rebooting;
}

bool CSimArWestRadio::EchoOn() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_echo;
}

// The mode is looked up again for each byte, because a line ended inside this piece can change it;
// the rest of the piece is then treated by the new mode. While storing or rebooting, bytes are
// dropped.
void CSimArWestRadio::OnBytes(std::string_view bytes) {
  const std::uint64_t now = pellard::NowMs();
  // What goes on to the module behind the cellular path, in one piece.
  std::string toCell;
  const auto handOff = [&] {
    if (!toCell.empty()) HandOff(toCell);
    toCell.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    switch (m_mode) {
      case Mode::Rebooting:
      case Mode::Storing:
        break;
      case Mode::Receiving:
        handOff();
        // The block receiver takes the whole rest of the piece at once, hence the return: going on
        // with the loop would handle those bytes twice. When a command ended in CR LF, its LF
        // lands here too and is skipped as noise.
        m_buffer.append(bytes.substr(i));
        OnPacketBytes();
        return;
      case Mode::Data:
      case Mode::Cell:
        // Every byte goes on to the module, those of the escape included, since it can be told
        // from data only after its guard time.
        if (m_mode == Mode::Cell) toCell += c;
        OnDataByte(c, now);
        break;
      case Mode::Command:
        if (c == kCan) break;  // the rest of a cancelled transfer
        if (c == '\r' || c == '\n') {
          if (!m_line.empty()) {
            // Takes the line out before handling it, so m_line is already empty for whatever comes
            // next. The clear is needed because a moved-from string has no defined content.
            const std::string line = std::move(m_line);
            m_line.clear();
            OnLine(line);
          }
        } else if (m_line.size() < kSimarwestradioLineKeep) {
          m_line += c;
        }
        break;
    }
  }
  handOff();
}

// Looks for four "+" with less than guardMs between them, then arms m_escapeDueMs; the change to
// command mode waits for OnDeadline. With a guard time of 100 ms, "++", a pause of 150 ms and "++"
// is no escape, because the pause drops the first two. A fifth "+" within the guard time disarms
// it again.
void CSimArWestRadio::OnDataByte(char c, std::uint64_t nowMs) {
  const bool silentBefore = !m_heard || nowMs - m_lastMs >= m_options.state.guardMs;
  m_heard = true;
  m_lastMs = nowMs;
  // A byte after the escape, before its guard time passed: it was data after all.
  m_escapeDueMs = 0;
  if (silentBefore) m_candidate.clear();
  m_candidate += c;
  if (m_candidate == kEscape) {
    m_candidate.clear();
    m_escapeDueMs = nowMs + m_options.state.guardMs;
  } else if (kEscape.substr(0, m_candidate.size()) != m_candidate) {
    m_candidate.clear();
  }
}

// Echo and answer go out in one Send. With echo off and an empty answer, the text handed to Send
// is empty.
void CSimArWestRadio::Answer(const std::string& line, const std::string& answer) {
  Send((m_echo ? line + "\r\n" : std::string()) + answer);
}

void CSimArWestRadio::OnLine(const std::string& line) {
  const State& s = m_options.state;
  // An escape sent again by a host that is already in command mode gets no answer, not even @01.
  if (line == kEscape) return;
  // The profile's silent, status and invalid lists come before the real commands, in this order,
  // so a fault hides the command and its effect: a "SAVE" with a status stores nothing.
  for (const std::string& command : s.silent) {
    if (Names(line, command)) return Answer(line, {});
  }
  for (const auto& [command, status] : s.status) {
    if (Names(line, command)) return Answer(line, status + "\r\n");
  }
  for (const std::string& command : s.invalid) {
    if (Names(line, command)) return Answer(line, "@04\r\n");
  }
  if (line == "ATI") {
    return Answer(line, s.identity + "\r\nS/N = " + s.serial + "\r\nSoftware = " + s.software +
                            "\r\nHardware = " + s.hardware + "\r\n@00\r\n");
  }
  if (line == "@ECHO OFF") {
    // Answered before the flag changes, so this last command is still echoed.
    Answer(line, kSimarwestradioOk);
    m_echo = false;
    return;
  }
  if (line == "DATAMODE") {
    Answer(line, {});
    m_mode = m_current["LINK RFSW"] == "1" ? Mode::Cell : Mode::Data;
    m_candidate.clear();
    // Makes the first byte in data mode count as following a silence, whatever the time of the
    // last one before.
    m_heard = false;
    return;
  }
  if (line == "SAVE") {
    m_saved = m_current;
    return Answer(line, kSimarwestradioOk);
  }
  if (line == "LINK MAP" || line == "STATE BAND") {
    std::string list;
    for (const std::string& item : line == "LINK MAP" ? s.map : s.bands) list += item + "\r\n";
    return Answer(line, list + kSimarwestradioOk);
  }
  if (line == "RESTORE") {
    // Changes the current values only; the saved ones stay until "SAVE", so a "BOOT CFG 1" would
    // bring them back.
    m_current = m_factory;
    return Answer(line, kSimarwestradioOk);
  }
  if (line.rfind("FCS CHANON ", 0) == 0) {
    long channel = 0;
    if (!SimarwestradioParseNumber(line.substr(11), channel)) return Answer(line, "@02\r\n");
    // The count itself is already out of range: with 64 channels, 63 is taken and 64 gets @03.
    if (channel < 0 || static_cast<unsigned long>(channel) >= s.fcsChannels) return Answer(line, "@03\r\n");
    m_fcs.push_back(static_cast<unsigned>(channel));
    return Answer(line, kSimarwestradioOk);
  }
  if (line == "XMOD IMAGE" || line == "XMOD CFGDN" || line == "XMOD DCCFG" || line == "XMOD DDCFG") {
    m_config = line != "XMOD IMAGE";
    m_receivingCommand = line;
    // With answerCommand off the radio stays in command mode and the image command gets no reply,
    // not even its echo.
    if (!m_config && !m_options.answerCommand) return;
    m_mode = Mode::Receiving;
    m_buffer.clear();
    m_received.clear();
    m_expected = 1;
    m_blocksTaken = 0;
    m_everyRefused = false;
    m_firstBlock = false;
    if (m_config) {
      Answer(line, {});
      // A configuration upload is opened by NAKs: the first is due at once and OnDeadline repeats
      // it. An image has none; there the "Starting to Download" text tells the host to begin.
      m_nextNakMs = s.startNak ? pellard::NowMs() : pellard::kNeverMs;
      return;
    }
    // Sent apart from the next text, so that the piece size and gap apply to that text alone.
    if (m_echo) Send(line + "\r\n");
    Send("\r\nStarting to Download\r\n", m_options.readyPiece, m_options.readyGapMs);
    return;
  }
  if (line.rfind("BOOT CFG ", 0) == 0) {
    long configuration = 0;
    if (!SimarwestradioParseNumber(line.substr(9), configuration)) return Answer(line, "@02\r\n");
    Answer(line, s.rebootText ? "Rebooting in progress.\r\n" : "");
    m_mode = Mode::Rebooting;
    // Only 0 picks the factory values; any other number restarts on the saved ones.
    m_bootFactory = configuration == 0;
    m_bootDueMs = pellard::NowMs() + s.rebootMs;
    return;
  }
  for (const auto& [command, parameter] : s.parameters) {
    if (!Names(line, command)) continue;
    // A reference into the current values, so the assignment after the checks below is what takes
    // effect; each refusal returns before it and leaves the old value.
    std::string& value = m_current[command];
    if (line == command) {
      const auto word = parameter.answerCode ? parameter.words.end() : parameter.words.find(value);
      std::string shown = word == parameter.words.end() ? value : word->second;
      // Takes precedence over a word: a stored "255" is answered as "FF".
      if (parameter.hex) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%lX", std::strtol(value.c_str(), nullptr, 10));
        shown = hex;
      }
      return Answer(line, shown + "\r\n" + kSimarwestradioOk);
    }
    if (parameter.text) return Answer(line, "@04\r\n");
    std::string given = line.substr(command.size() + 1);
    // A setting may give the word in place of the code: "MPORT RATE 9600" becomes code "4", which
    // is then checked against 1 to 9. Given as a code, 9600 would be out of range.
    for (const auto& [code, word] : parameter.words) {
      if (word == given) given = code;
    }
    long number = 0;
    if (!SimarwestradioParseNumber(given, number)) return Answer(line, "@02\r\n");
    const bool allowed = parameter.allowed.empty()
                             ? number >= parameter.min && number <= parameter.max
                             : std::find(parameter.allowed.begin(), parameter.allowed.end(), number) !=
                                   parameter.allowed.end();
    if (!allowed) return Answer(line, "@03\r\n");
    // Stored as rebuilt from the number, not as typed: "04" becomes "4", otherwise the lookup in
    // words would miss it.
    value = std::to_string(number);
    Answer(line, kSimarwestradioOk);
    // The answer goes out before the rate changes, so the host can still read it at the old one.
    if (command == "MPORT RATE") {
      if (const unsigned rate = RateOf(s, m_current)) SetRate(rate);
    }
    return;
  }
  Answer(line, "@01\r\n");
}

// Works through m_buffer, which keeps an unfinished block until more bytes arrive. Control bytes
// count only at the start of a block; since a complete block is taken out in one go, a 0x04 or
// 0x18 within its data is never mistaken for EOT or CAN.
void CSimArWestRadio::OnPacketBytes() {
  while (!m_buffer.empty() && m_mode == Mode::Receiving) {
    if (m_buffer[0] == kCan) {
      // The host gave up: no more start requests, and what follows is a command again.
      std::size_t cans = 0;
      while (cans < m_buffer.size() && m_buffer[cans] == kCan) ++cans;
      // Copied out before the buffer is cleared, because OnBytes may start a new transfer and fill
      // m_buffer again. CANs that arrive in a later piece are skipped in command mode.
      const std::string rest = m_buffer.substr(cans);
      m_buffer.clear();
      m_mode = Mode::Command;
      m_line.clear();
      OnBytes(rest);
      return;
    }
    if (m_buffer[0] == kEot) {
      m_buffer.erase(0, 1);
      ++m_eots;
      // With nakEot 1 the first EOT is NAKed and the host's repeat is ACKed.
      if (m_eots <= m_options.nakEot) {
        Send(std::string(1, kSimarwestradioNak));
        continue;
      }
      Send(std::string(1, kSimarwestradioAck));
      if (m_config) {
        // The last block's padding is no part of the file.
        std::size_t keep = m_received.size();
        // Only the last 128 bytes are searched, so a 0x1A in earlier blocks stays. A file of 300
        // bytes arrives as 384; the search starts at 384, stops no lower than 256, and ends at 300
        // if the file's own last byte is no padding byte.
        const std::size_t lastBlock = keep >= 128 ? keep - 128 : 0;
        while (keep > lastBlock && m_received[keep - 1] == kPad) --keep;
        m_configuration = m_received.substr(0, keep);
        m_configCommand = m_receivingCommand;
        m_timeline = {{200, m_options.state.uploadStatus}};
      } else {
        m_timeline = m_options.timeline;
      }
      m_mode = Mode::Storing;
      m_step = 0;
      // With an empty timeline no step is ever due, and the radio stays in the storing mode, deaf
      // to the host, until OnRestart.
      m_nextStepMs = m_timeline.empty() ? pellard::kNeverMs : pellard::NowMs() + m_timeline[0].afterMs;
      m_buffer.clear();
      return;
    }
    if (m_buffer[0] != kSoh) {
      m_buffer.erase(0, 1);  // line noise between packets
      continue;
    }
    // Set at the SOH, before the block is complete: the start NAKs must end now, or one could fall
    // into the middle of the block.
    m_firstBlock = true;
    if (m_buffer.size() < kPacket) return;
    const std::string packet = m_buffer.substr(0, kPacket);
    m_buffer.erase(0, kPacket);
    const int index = static_cast<int>(m_packets.size());
    m_packets.push_back(packet);
    const auto number = static_cast<std::uint8_t>(packet[1]);
    const auto complement = static_cast<std::uint8_t>(packet[2]);
    std::uint8_t sum = 0;
    // The sum runs over the data bytes 3 to 130, modulo 256; the block's own sum is byte 131.
    for (std::size_t i = 3; i < 3 + 128; ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(packet[i]));
    // Number and complement add up to 255: block 1 carries 0xFE (254), and 255 - 254 = 1.
    const bool good = number == static_cast<std::uint8_t>(255 - complement) && sum == static_cast<std::uint8_t>(packet[131]);
    const unsigned every = m_options.state.nakEvery;
    // m_blocksTaken + 1 is this block's place in the transfer, from 1. With nakEvery 3, blocks 3,
    // 6 and so on are refused; m_everyRefused lets the repeat through and is reset once the block
    // is taken.
    const bool due = every && good && number == m_expected && (m_blocksTaken + 1) % every == 0 && !m_everyRefused;
    if (due) m_everyRefused = true;
    // Counts packets as they arrive, so a repeat has a new index. With nakPacket 2 and nakTimes 2,
    // indexes 2 and 3 are NAKed and index 4 is judged on its content.
    const bool refused = m_nakPacket >= 0 && index >= m_nakPacket && m_naked < m_nakTimes;
    // The block before the expected one is let through, as the host repeats it when it missed our
    // ACK. The casts keep this right where the number wraps: with 0 expected, the repeat is 255.
    if (refused || due || !good || (number != m_expected && number != static_cast<std::uint8_t>(m_expected - 1))) {
      if (refused) ++m_naked;
      Send(std::string(1, kSimarwestradioNak));
      continue;
    }
    // A repeat skips this and is only ACKed; storing it would double its 128 bytes.
    if (number == m_expected) {
      (m_config ? m_received : m_image).append(packet, 3, 128);
      ++m_expected;
      ++m_blocksTaken;
      m_everyRefused = false;
    }
    Send(std::string(1, kSimarwestradioAck));
  }
}

// Gives the one time that matters in the current mode. A mode whose work is timed has to be
// answered both here and in OnDeadline, or its step would never come.
std::uint64_t CSimArWestRadio::NextDeadline() const {
  switch (m_mode) {
    case Mode::Data:
    case Mode::Cell:
      return m_escapeDueMs ? m_escapeDueMs : pellard::kNeverMs;
    case Mode::Receiving:
      return m_config && !m_firstBlock ? m_nextNakMs : pellard::kNeverMs;
    case Mode::Storing:
      return m_nextStepMs;
    case Mode::Rebooting:
      return m_bootDueMs;
    case Mode::Command:
      break;
  }
  return pellard::kNeverMs;
}

// Each case compares its own due time with nowMs, so a call that comes too early changes nothing.
void CSimArWestRadio::OnDeadline(std::uint64_t nowMs) {
  switch (m_mode) {
    case Mode::Data:
    case Mode::Cell:
      if (m_escapeDueMs && nowMs >= m_escapeDueMs) {
        m_escapeDueMs = 0;
        m_mode = Mode::Command;
        m_line.clear();
      }
      break;
    case Mode::Receiving:
      if (m_config && !m_firstBlock && nowMs >= m_nextNakMs) {
        Send(std::string(1, kSimarwestradioNak));
        // Counted from this NAK, not from the planned time, so a late call does not lead to a
        // burst of them.
        m_nextNakMs = nowMs + m_options.state.startNakMs;
      }
      break;
    case Mode::Storing:
      if (nowMs < m_nextStepMs || m_step >= m_timeline.size()) break;
      Send(m_timeline[m_step].text);
      ++m_step;
      if (m_step < m_timeline.size()) {
        // Each delay runs from the sending of the step before: the default timeline of four 200 ms
        // steps ends about 800 ms after the EOT. The last step brings back command mode.
        m_nextStepMs = nowMs + m_timeline[m_step].afterMs;
      } else {
        m_nextStepMs = pellard::kNeverMs;
        m_mode = Mode::Command;
      }
      break;
    case Mode::Rebooting:
      if (nowMs >= m_bootDueMs) Restart(m_bootFactory);
      break;
    case Mode::Command:
      break;
  }
}

void CSimArWestRadio::Restart(bool factory) {
  // Has to come first, because RateOf reads the rate code from m_current. A result of 0 leaves the
  // line at its present rate.
  StartAgain(factory ? m_factory : m_saved);
  if (const unsigned rate = RateOf(m_options.state, m_current)) SetRate(rate);
}

// Common to "BOOT CFG" and OnRestart; it leaves the line rate to the caller, as the two differ in
// that. The saved and factory values are not touched, and a pending escape or half-typed line is
// dropped.
void CSimArWestRadio::StartAgain(const std::map<std::string, std::string>& values) {
  m_current = values;
  m_mode = Mode::Data;
  m_echo = m_options.state.echo;
  m_line.clear();
  m_candidate.clear();
  m_heard = false;
  m_escapeDueMs = 0;
  m_bootDueMs = 0;
}

void CSimArWestRadio::OnSecondBytes(std::string_view bytes) {
  // Only the cellular path reaches the host; otherwise the module's bytes go nowhere.
  if (m_mode == Mode::Cell) Pass(bytes);
}

void CSimArWestRadio::OnRestart() {
  // A reboot fault: what was not saved is gone, the rate stays what the line runs at.
  StartAgain(m_saved);
}

}  // namespace ferrox::sim
