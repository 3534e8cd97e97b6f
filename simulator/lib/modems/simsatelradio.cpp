/*
 * Answers as a radio in one of two phases. Until the loader starts, OnBytes sends input either to
 * OnSlBytes, when the options hold a profile, or to OnCommandText, which only looks for the two
 * loader commands. OnSlBytes moves between data, command and routed mode and passes finished lines
 * to OnSlLine, which reads and changes m_current; m_saved is what a restart brings back. Once
 * m_loader is set, bytes gather in m_buffer and OnRecord takes them off record by record. The
 * getters copy state under m_mutex.
 */
#include "simulator/lib/modems/simsatelradio.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numeric>

#include "pellard/clock.h"
#include "simulator/lib/modems/slsurveycommands.h"
#include "simulator/lib/modems/statejson.h"

namespace ferrox::sim {

namespace {
constexpr std::size_t kTextKeep = 64;
}  // namespace
namespace {

constexpr char kSimsatelradioAck = 0x06;
constexpr std::uint8_t kEraseError = 0xD8;
constexpr std::uint8_t kProgramError = 0xD0;
constexpr std::uint8_t kChecksum = 0x11;
// The bytes between a program record's 'P' and its checksum: such a record is 134 bytes long.
constexpr std::size_t kData = 132;
constexpr std::uint8_t kEnd[] = {0x55, 0xAA, 0x55, 0xAA};

// The last of the n bytes is the checksum that brings the sum to a multiple of 256: 0x58 0x01 0x05
// adds up to 94, so 162 follows. The caller makes sure n bytes are there.
bool SumsToZero(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  return std::accumulate(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), 0u) % 256 == 0;
}

}  // namespace

CSimSatelRadio::CSimSatelRadio(Options options) : m_options(std::move(options)) {
  if (m_options.sl) m_current = m_saved = *m_options.sl;
  RunAtProfileRate();
  Begin();
}

void CSimSatelRadio::RunAtProfileRate() {
  // The radio's port runs at the rate its values say, as after its last restart.
  const auto rate = m_current.values.find("SL%B");
  if (rate != m_current.values.end()) {
    // strtoul stops at the comma, so "38400,8,N,1" gives 38400; a missing value, zero or a text
    // without a number leaves the rate as it was.
    if (const unsigned long baud = std::strtoul(rate->second.c_str(), nullptr, 10)) SetRate(static_cast<unsigned>(baud));
  }
}

CSimSatelRadio::CSimSatelRadio(std::shared_ptr<corvel::IPort> port, Options options)
    : CSimPtyPeer(std::move(port)), m_options(std::move(options)) {
  if (m_options.sl) m_current = m_saved = *m_options.sl;
  RunAtProfileRate();
  Begin();
}

std::optional<CSimSatelRadio::SlState> CSimSatelRadio::ParseSlProfile(const std::string& json, std::string& error) {
  rapidjson::Document doc;
  if (!ParseStateObject(json, doc, "the radio's state", error)) return std::nullopt;
  SlState state;
  // Feeds an object's pairs, or an array's items with an empty name, to put. The first entry that
  // is no text stops it, with error set, and the caller then returns nullopt.
  const auto texts = [&](const rapidjson::Value& v, const std::string& key, auto&& put) {
    if (v.IsObject()) {
      for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
        if (!m->value.IsString()) {
          error = "\"" + key + "\": \"" + m->name.GetString() + "\" is to be a text";
          return false;
        }
        put(std::string(m->name.GetString()), std::string(m->value.GetString()));
      }
      return true;
    }
    if (v.IsArray()) {
      for (const auto& item : v.GetArray()) {
        if (!item.IsString()) {
          error = "\"" + key + "\" is to hold texts";
          return false;
        }
        put(std::string(), std::string(item.GetString()));
      }
      return true;
    }
    error = "\"" + key + "\" is of the wrong kind";
    return false;
  };
  for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
    const std::string key = m->name.GetString();
    const rapidjson::Value& v = m->value;
    bool ok = true;
    // The kind is part of each test, so a known key with the wrong kind ends in the same error as
    // an unknown one. Keys left out keep SlState's defaults, and when a name comes twice in
    // "values" or "units" the later one stands.
    if (key == "values" && v.IsObject()) {
      ok = texts(v, key, [&](std::string k, std::string t) { state.values[k] = t; });
    } else if (key == "units" && v.IsObject()) {
      ok = texts(v, key, [&](std::string k, std::string t) { state.units[k] = t; });
    } else if (key == "reportOnly" && v.IsArray()) {
      ok = texts(v, key, [&](std::string, std::string t) { state.reportOnly.insert(t); });
    } else if (key == "channels" && v.IsArray()) {
      ok = texts(v, key, [&](std::string, std::string t) { state.channels.push_back(t); });
    } else if ((key == "escape" || key == "exit") && v.IsString()) {
      (key == "escape" ? state.escape : state.exit) = v.GetString();
    } else if (key == "guardMs" && v.IsUint()) {
      state.guardMs = v.GetUint();
    } else if (key == "pauseMs" && v.IsUint()) {
      state.pauseMs = v.GetUint();
    } else if (key == "guardAfterMs" && v.IsUint()) {
      state.guardAfterMs = v.GetUint();
    } else if ((key == "refuseTxRx" || key == "flashLoader") && v.IsBool()) {
      (key == "refuseTxRx" ? state.refuseTxRx : state.flashLoader) = v.GetBool();
    } else if (key == "refuseChannel" && v.IsString()) {
      state.refuseChannel = v.GetString();
    } else {
      error = "unknown key or wrong kind of value: \"" + key +
              "\" (values, units, reportOnly, channels, escape, exit, guardMs, pauseMs, guardAfterMs, refuseTxRx, "
              "refuseChannel, flashLoader)";
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  return state;
}

std::map<std::string, std::string> CSimSatelRadio::Values() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_current.values;
}

std::map<std::string, std::string> CSimSatelRadio::SavedValues() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_saved.values;
}

std::vector<std::string> CSimSatelRadio::Channels() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_current.channels;
}

bool CSimSatelRadio::InCommandMode() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_mode == Mode::Command;
}

bool CSimSatelRadio::Routed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_mode == Mode::Routed;
}

namespace {

// The parts of a text that TABs separate (empty parts dropped).
std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t tab = text.find('\t'); from <= text.size(); tab = text.find('\t', from)) {
    const std::size_t end = tab == std::string::npos ? text.size() : tab;
    // A TAB at the end, an escape's closing pause, adds no part: "+", TAB, "+", TAB gives two
    // parts.
    if (end > from) parts.push_back(text.substr(from, end - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  return parts;
}

}  // namespace

// m_enterAtMs is 0 when no entry is pending. In command mode a begun line falls due
// kCommandPauseMs after its last byte, so a command needs no line end.
std::uint64_t CSimSatelRadio::NextDeadline() const {
  if (m_mode == Mode::Data && m_enterAtMs) return m_enterAtMs;
  if (m_mode != Mode::Command || m_line.empty()) return pellard::kNeverMs;
  return m_lastMs + kCommandPauseMs;
}

void CSimSatelRadio::OnDeadline(std::uint64_t nowMs) {
  if (m_mode == Mode::Data && m_enterAtMs && nowMs >= m_enterAtMs) {
    m_enterAtMs = 0;
    m_mode = Mode::Command;
    m_exitPart = 0;
    Send("OK\r\n");
    return;
  }
  if (m_mode != Mode::Command || m_line.empty() || nowMs < m_lastMs + kCommandPauseMs) return;
  const std::string line = std::move(m_line);
  m_line.clear();
  OnSlLine(line);
}

void CSimSatelRadio::OnRestart() {
  m_current = m_saved;
  m_mode = Mode::Data;
  m_line.clear();
  m_candidate.clear();
  m_enterAtMs = 0;
}

void CSimSatelRadio::OnSlBytes(std::string_view bytes) {
  const std::uint64_t now = pellard::NowMs();
  for (const char c : bytes) {
    const std::uint64_t gap = m_heard ? now - m_lastMs : pellard::kNeverMs;
    const bool silentBefore = !m_heard || gap >= m_current.guardMs;
    m_heard = true;
    m_lastMs = now;
    switch (m_mode) {
      case Mode::Data:
        // Radio data; the escape counts only after the guard time of silence, with its pauses
        // where it has them, and where the profile says so only once silence follows it.
        m_enterAtMs = 0;
        if (silentBefore) {
          m_candidate.clear();
          m_spoiled = false;
        } else if (m_current.pauseMs && gap >= m_current.pauseMs && !m_candidate.empty()) {
          // A TAB in the escape stands for a pause. With pauseMs 200 and guardMs 1000, a second
          // "+" 300 ms after the first makes "+", TAB, "+"; 50 ms after it makes "++", which such
          // an escape does not begin with, and m_spoiled then lets bytes pass as data until the
          // next 1000 ms of silence.
          m_candidate += '\t';
        }
        if (m_spoiled) break;
        m_candidate += c;
        // An escape that ends in a pause is whole only once that pause passed in silence.
        if (m_candidate == m_current.escape ||
            (m_current.escape.ends_with('\t') && m_candidate + '\t' == m_current.escape)) {
          // A closing pause needs at least pauseMs of silence: with escape "+", TAB, pauseMs 200
          // and guardAfterMs 0, one "+" sets m_enterAtMs 200 ms ahead, where OnDeadline enters.
          // When the result is 0 the mode changes at once, and the chunk's next byte already
          // belongs to a command.
          const unsigned after = std::max(m_current.guardAfterMs, m_candidate == m_current.escape ? 0u : m_current.pauseMs);
          m_candidate.clear();
          m_spoiled = true;
          if (after) {
            m_enterAtMs = now + after;
          } else {
            m_mode = Mode::Command;
            m_exitPart = 0;
            Send("OK\r\n");
          }
        } else if (m_current.escape.rfind(m_candidate, 0) != 0) {
          m_candidate.clear();
          m_spoiled = true;
        }
        break;
      case Mode::Routed: {
        HandOff(std::string_view(&c, 1));
        m_candidate += c;
        constexpr std::string_view kBack = "SL@G=0";
        if (m_candidate.size() >= kBack.size() &&
            m_candidate.compare(m_candidate.size() - kBack.size(), kBack.size(), kBack) == 0) {
          m_candidate.clear();
          m_mode = Mode::Command;
          Send("OK\r\n");
        } else if (m_candidate.size() > 32) {
          // 16 bytes are more than "SL@G=0" is long, so a half received one survives the cut.
          m_candidate.erase(0, m_candidate.size() - 16);
        }
        break;
      }
      case Mode::Command:
        // The "\n" of a "\r\n" finds m_line empty and does nothing. Beyond 256 characters the rest
        // of a line is dropped and its beginning still handled.
        if (c == '\r' || c == '\n') {
          if (!m_line.empty()) {
            const std::string line = std::move(m_line);
            m_line.clear();
            OnSlLine(line);
          }
        } else if (m_line.size() < 256) {
          m_line += c;
        }
        break;
    }
  }
}

void CSimSatelRadio::OnSlLine(const std::string& line) {
  // The order of the tests matters: fixed commands such as "SL!C?" and "SL@G=1" come before the
  // general "?" and "=" branches, which would look them up in the values. s refers to m_current,
  // so a change counts at once.
  SlState& s = m_current;
  // The exit, part by part (three "-" with pauses between them are three lines).
  const std::vector<std::string> exit = Parts(s.exit);
  if (!exit.empty() && line == exit[m_exitPart < exit.size() ? m_exitPart : 0]) {
    // m_exitPart is the part expected next. Three "-" lines take it from 0 to 3 and back to data
    // mode, with no answer sent; any other line in between starts the count anew.
    m_exitPart = m_exitPart < exit.size() ? m_exitPart + 1 : 1;
    if (m_exitPart == exit.size()) {
      m_exitPart = 0;
      m_mode = Mode::Data;
    }
    return;
  }
  m_exitPart = 0;
  // The escape again: its last part is answered, the ones before it taken quietly.
  const std::vector<std::string> escape = Parts(s.escape);
  for (std::size_t i = 0; i < escape.size(); ++i) {
    if (line == escape[i]) return i + 1 == escape.size() ? Send("OK\r\n") : void();
  }
  if (line == "SL@G=0") return Send("OK\r\n");
  if (s.flashLoader && line == "SL%P=1") return Send(m_options.firstAnswer + m_options.prompt);
  if (s.flashLoader && line == "SLFLOEM") {
    m_loader = true;
    // The id is sent before the rate changes, for a host still listening at the command rate.
    Send(m_options.id);
    SetRate(m_options.loaderRate);
    return;
  }
  if (std::string reply; SurveyCommand(line, s, reply)) return Send(reply);
  if (line == "SL@G=1") {
    Send("OK\r\n");
    m_mode = Mode::Routed;
    m_candidate.clear();
    return;
  }
  if (line == "SL**>") {
    m_saved = m_current;
    return Send("OK\r\n");
  }
  if (line == "SL*R>") {
    // m_line is filled only by OnSlBytes, which OnBytes calls only with a profile, so sl has a
    // value here.
    m_current = m_saved = *m_options.sl;
    Send("Factory defaults restored!\r\n");
    OnRestart();
    return;
  }
  if (line == "SL!C?") return Send(std::to_string(s.channels.size()) + "\r\n");
  if (line == "SL!C0") {
    s.channels.clear();
    return Send("OK\r\n");
  }
  if (line.rfind("SL!F?", 0) == 0) {
    char* end = nullptr;
    const unsigned long index = std::strtoul(line.c_str() + 5, &end, 10);
    // No digits, trailing text or an index past the last channel are refused; indexes start at 0,
    // and "-1" wraps to a huge number and fails too.
    if (end == line.c_str() + 5 || *end || index >= s.channels.size()) return Send("ERROR\r\n");
    return Send(s.channels[index] + "\r\n");
  }
  if (line.rfind("SL!F=", 0) == 0) {
    char* end = nullptr;
    const double mhz = std::strtod(line.c_str() + 5, &end);
    if (end == line.c_str() + 5 || *end || mhz <= 0) return Send("ERROR\r\n");
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, mhz, std::chars_format::fixed, 5);
    // to_chars writes no terminating zero, so the end pointer bounds the text; 438.5 is kept as
    // "438.50000".
    s.channels.emplace_back(text, written.ptr);
    return Send("OK\r\n");
  }
  if (line.size() > 1 && line.back() == '?') {
    const auto value = s.values.find(line.substr(0, line.size() - 1));
    if (value == s.values.end()) return Send("ERROR\r\n");
    const auto unit = s.units.find(value->first);
    // A unit text is sent in place of the line end, so one that is to end the line must contain
    // it.
    return Send(value->second + (unit == s.units.end() ? std::string("\r\n") : unit->second));
  }
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return Send("ERROR\r\n");
  const std::string command = line.substr(0, eq);
  const std::string value = line.substr(eq + 1);
  const auto known = s.values.find(command);
  if (known == s.values.end() || s.reportOnly.count(command)) return Send("ERROR\r\n");
  // A protocol the radio does not list in "SL@E?" is refused.
  if (const auto offered = s.values.find("SL@E"); command == "SL@S" && offered != s.values.end()) {
    bool listed = false;
    // Compares whole items: in "1,3" the items start at 0 and 2, and from = 4 ends the loop, so
    // "13" is not listed. A radio without "SL@E" takes any value.
    for (std::size_t from = 0; from <= offered->second.size();) {
      const std::size_t comma = std::min(offered->second.find(',', from), offered->second.size());
      listed = listed || offered->second.compare(from, comma - from, value) == 0;
      from = comma + 1;
    }
    if (!listed) return Send("ERROR\r\n");
  }
  if (command == "SL%B") {
    char* end = nullptr;
    const unsigned long rate = std::strtoul(value.c_str(), &end, 10);
    if (end == value.c_str() || std::string_view(end) != ",8,N,1" || !rate) return Send("ERROR\r\n");
    known->second = value;
    Send("OK\r\n");
    SetRate(static_cast<unsigned>(rate));
    return;
  }
  known->second = value;
  Send("OK\r\n");
}

CSimSatelRadio::~CSimSatelRadio() {
  End();
}

std::vector<std::uint8_t> CSimSatelRadio::Erased() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_erased;
}

std::vector<std::uint8_t> CSimSatelRadio::Programmed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_programmed;
}

std::size_t CSimSatelRadio::DataRecords() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_records;
}

bool CSimSatelRadio::Ended() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_ended;
}

bool CSimSatelRadio::InLoader() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_loader;
}

void CSimSatelRadio::OnBytes(std::string_view bytes) {
  if (m_options.sl && !m_loader) return OnSlBytes(bytes);
  if (!m_loader) {
    m_text.append(bytes);
    OnCommandText();
    // A host that floods the command side: only the tail can still begin a command.
    if (m_text.size() > kTextKeep) m_text.erase(0, m_text.size() - kTextKeep);
    return;
  }
  // The flash loader runs at its own rate only (the wire keeps anything else back).
  m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
  // One chunk may hold several records or part of one; OnRecord returns false when it needs more
  // bytes, and the rest waits in m_buffer.
  while (!m_buffer.empty() && OnRecord()) {
  }
}

void CSimSatelRadio::OnCommandText() {
  // Clearing all the text keeps a command from being answered again with the next chunk; it also
  // drops whatever followed it, even the other command.
  if (m_text.find("SL%P=1") != std::string::npos) {
    m_text.clear();
    Send(m_options.firstAnswer + m_options.prompt);
  } else if (m_text.find("SLFLOEM") != std::string::npos) {
    m_text.clear();
    m_loader = true;
    Send(m_options.id);
    SetRate(m_options.loaderRate);
  }
}

// Takes one record off the front of m_buffer, which must not be empty, and answers it unless its
// first byte is unknown; true tells the caller to go on.
bool CSimSatelRadio::OnRecord() {
  const auto answer = [this](std::size_t length, std::string reply) {
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length));
    Send(reply);
    return true;
  };
  const auto error = [](std::uint8_t kind, std::uint8_t code) {
    return std::string{static_cast<char>(kind), static_cast<char>(code)};
  };
  switch (m_buffer[0]) {
    case 0x05:
    case 'H':
    case 'C':
      return answer(1, std::string(1, kSimsatelradioAck));
    case 'X': {
      if (m_buffer.size() < 4) return false;
      if (!SumsToZero(m_buffer, 4) || m_buffer[1] != 0x01) return answer(4, error(kEraseError, kChecksum));
      // Counted from 0 and only with a good checksum: eraseFaultAt 1 fails the second such record,
      // a negative one none. The record's third byte is noted even when the erase is then refused.
      const int index = static_cast<int>(m_erased.size());
      m_erased.push_back(m_buffer[2]);
      if (index == m_options.eraseFaultAt) return answer(4, error(kEraseError, m_options.eraseError));
      return answer(4, std::string(1, kSimsatelradioAck));
    }
    case 'P': {
      // The 6-byte end record is tested before the 134-byte data record, which shares its first
      // byte; otherwise it would wait for bytes that never come. With fewer than 6 bytes both
      // tests leave it until more arrive.
      if (m_buffer.size() >= 6 && std::equal(std::begin(kEnd), std::end(kEnd), m_buffer.begin() + 1) &&
          SumsToZero(m_buffer, 6)) {
        m_ended = true;
        return answer(6, std::string(1, kSimsatelradioAck));
      }
      if (m_buffer.size() < kData + 2) return false;
      if (!SumsToZero(m_buffer, kData + 2)) return answer(kData + 2, error(kProgramError, kChecksum));
      const int index = static_cast<int>(m_records++);
      m_programmed.insert(m_programmed.end(), m_buffer.begin() + 1, m_buffer.begin() + 1 + kData);
      if (index == m_options.programFaultAt) return answer(kData + 2, error(kProgramError, m_options.programError));
      return answer(kData + 2, std::string(1, kSimsatelradioAck));
    }
    default:
      // An unknown byte is dropped, as a loader resynchronising on the next record would.
      m_buffer.erase(m_buffer.begin());
      return true;
  }
}

}  // namespace ferrox::sim
