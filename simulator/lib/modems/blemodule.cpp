/*
 * Plays the module's command side behind a CSimModem, which does the byte transport and calls back
 * into OnRaw and OnLine. OnRaw claims bytes for the boot loader peer while inBootLoader is set;
 * otherwise complete command lines reach OnLine, which cleans them and has Answer read or change
 * the state. The BOOT commands are answered first and change the mode afterwards. m_mutex guards
 * m_state, and it is not held while the wire or the loader is called.
 */
#include "simulator/lib/modems/blemodule.h"

#include <cctype>
#include <utility>

namespace ferrox::sim {

namespace {

constexpr const char* kBlemoduleOk = "OK\r\n";

bool BlemoduleStartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

std::string Error(const char* reason) { return std::string("ERROR=") + reason + "\r\n"; }

// The text between double quotes that make up the whole value; false when it is not quoted.
bool BlemoduleUnquote(const std::string& value, std::string& out) {
  // The size test keeps a lone quote from counting as both ends. Inner quotes are refused after
  // out is filled, so out means nothing when the result is false.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
  out = value.substr(1, value.size() - 2);
  return out.find('"') == std::string::npos;
}

}  // namespace

CSimBleModule::CSimBleModule(std::shared_ptr<corvel::IPort> port, State state, std::shared_ptr<IBootLoaderPeer> loader)
    : m_state(std::move(state)), m_factory(m_state), m_loader(std::move(loader)) {
  // The wire is made in the body because WireOptions reads m_state and hands out callbacks on this
  // object, so the state has to be there first.
  m_wire = std::make_unique<CSimModem>(std::move(port), std::vector<CSimModem::Rule>{}, WireOptions());
}

CSimBleModule::CSimBleModule(State state, std::shared_ptr<IBootLoaderPeer> loader)
    : m_state(std::move(state)), m_factory(m_state), m_loader(std::move(loader)) {
  CSimModem::Options options = WireOptions();
  options.rate = kRate;
  m_wire = std::make_unique<CSimModem>(std::vector<CSimModem::Rule>{}, std::move(options));
}

CSimBleModule::~CSimBleModule() { m_wire.reset(); }

CSimModem::Options CSimBleModule::WireOptions() {
  CSimModem::Options o;
  o.escape = "+++";
  o.guardBeforeMs = kGuardMs;
  o.guardAfterMs = kGuardMs;
  o.exit = "ATO\r\n";
  o.trickleMs = m_state.trickleMs;
  o.raw = [this](char c, std::string& answer) { return OnRaw(c, answer); };
  o.line = [this](const std::string& line, std::string& answer) { return OnLine(line, answer); };
  return o;
}

CSimBleModule::State CSimBleModule::GetState() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state;
}

void CSimBleModule::LeaveBootLoader() {
  {
    // The scope ends the lock before ToDataMode, since the wire's callbacks take the same mutex.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.inBootLoader = false;
  }
  m_wire->ToDataMode();
}

bool CSimBleModule::OnRaw(char c, std::string& answer) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_state.inBootLoader) return false;
  }
  // Called without the lock, so that a peer may call GetState or LeaveBootLoader from here; the
  // mutex is not recursive.
  if (m_loader) m_loader->OnByte(c, answer);
  return true;
}

bool CSimBleModule::OnLine(const std::string& line, std::string& answer) {
  std::string command = line;
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
  // What came before the last line end of an earlier, unanswered line is not part of this one.
  const std::size_t cut = command.find_last_of("\r\n");
  // The trailing line ends are gone by now, so a line end found here lies between two lines:
  // "junk\r\nATI\r\n" leaves "ATI".
  if (cut != std::string::npos) command.erase(0, cut + 1);
  if (command.empty() || command == "+++") return true;
  answer += Answer(command);
  // The command decides on the restart, not the answer, so a BOOT command whose answer is replaced
  // through State::answers still restarts the module.
  if (command == "BOOT RESET" || command == "BOOT UPDATE" || command == "BOOT INIT") {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (command == "BOOT INIT") {
        // The factory state replaces written names, PIN and identity, but the replacement answers
        // in force are carried over.
        State factory = m_factory;
        factory.answers = m_state.answers;
        m_state = factory;
      }
      // Set after the factory copy, so "BOOT INIT" ends in data mode even for a module made with
      // inBootLoader true.
      m_state.inBootLoader = command == "BOOT UPDATE";
    }
    m_wire->ToDataMode();
  }
  return true;
}

std::string CSimBleModule::Answer(const std::string& command) {
  std::lock_guard<std::mutex> lock(m_mutex);
  State& s = m_state;
  // Looked up first and by exact text, so a replaced write command changes nothing in the state.
  if (const auto given = s.answers.find(command); given != s.answers.end()) return given->second;
  if (command == "ATI") {
    return "VID=" + s.vendor + "\r\nPID=" + s.pid + "\r\nSN=" + s.serial + "\r\nHW=" + s.hardware +
           "\r\nSW=" + s.firmware + (s.modelId.empty() ? "" : "\r\nMID=" + s.modelId) + "\r\nOK\r\n";
  }
  if (command == "ATI PID") return s.pid + "\r\n" + kBlemoduleOk;
  if (command == "BT") {
    return "FNAME=\"" + s.name + "\"\r\nPIN=\"" + s.pin + "\"\r\nADDR=" + s.address + "\r\n" +
           (s.radioSwitch ? std::string("RADIO=") + (s.radio ? "on" : "off") + "\r\n" : std::string()) + kBlemoduleOk;
  }
  if (command == "BOOT RESET" || command == "BOOT UPDATE" || command == "BOOT INIT") return kBlemoduleOk;
  struct Identity {
    const char* command;
    std::string* value;
  };
  // Each head ends in a blank and the rest must be quoted: ATI&F SN "A1" stores A1. A refused
  // value leaves the old one in place.
  for (const Identity& i : {Identity{"ATI&F VID ", &s.vendor}, Identity{"ATI&F MID ", &s.modelId},
                            Identity{"ATI&F SN ", &s.serial}, Identity{"ATI&F HW ", &s.hardware}}) {
    if (!BlemoduleStartsWith(command, i.command)) continue;
    std::string value;
    if (!BlemoduleUnquote(command.substr(std::string(i.command).size()), value)) return Error("bad value");
    *i.value = value;
    return kBlemoduleOk;
  }
  static const std::string kPers = "ADV&F PERS {";
  if (BlemoduleStartsWith(command, kPers)) {
    const std::string hex = command.substr(kPers.size());
    // 28 digits and the closing brace make 29 characters; the loop below stops short of the brace.
    if (hex.size() != 29 || hex.back() != '}') return Error("bad value");
    for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return Error("bad value");
    }
    s.personalization = hex.substr(0, 28);
    return kBlemoduleOk;
  }
  if (command == "BT ADDR") return s.address + "\r\n" + kBlemoduleOk;
  if (BlemoduleStartsWith(command, "BT ADDR ")) return Error("read only");
  struct Text {
    const char* command;
    std::string* value;
  };
  // The bare command reads and the command with a blank and a quoted text writes. All checks come
  // before the assignment, so an error keeps the old text. For a PIN the length is judged first:
  // "12a" is a bad length, "12345a" a bad value.
  for (const Text& t : {Text{"BT FNAME", &s.name}, Text{"BT PIN", &s.pin}}) {
    const std::string head = t.command;
    if (command == head) return "\"" + *t.value + "\"\r\n" + kBlemoduleOk;
    if (!BlemoduleStartsWith(command, head + " ")) continue;
    std::string value;
    if (!BlemoduleUnquote(command.substr(head.size() + 1), value)) return Error("bad value");
    if (t.value == &s.pin) {
      // An empty PIN takes the PIN away.
      if (!value.empty() && value.size() != 6) return Error("bad length");
      for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return Error("bad value");
      }
    } else if (value.size() > 20) {
      return Error("bad length");
    }
    *t.value = value;
    return kBlemoduleOk;
  }
  // Without a radio switch both RADIO forms fall through to "unknown command".
  if (command == "BT RADIO" && s.radioSwitch) return std::string(s.radio ? "ON" : "OFF") + "\r\n" + kBlemoduleOk;
  if ((command == "BT&F RADIO ON" || command == "BT&F RADIO OFF") && s.radioSwitch) {
    s.radio = command == "BT&F RADIO ON";
    return kBlemoduleOk;
  }
  return Error("unknown command");
}

}  // namespace ferrox::sim
