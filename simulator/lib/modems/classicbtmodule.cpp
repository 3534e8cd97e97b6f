/*
 * Answers three plain text commands, "ati", "print," and "set,", on a port brought to the module's
 * rate. A CSimModem owns the wire and hands each line to OnLine, which reads or changes the state
 * and fills in the answer to go back. OnLine, GetState and Lines share m_mutex, so a caller gets
 * whole copies while the wire runs.
 */
#include "simulator/lib/modems/classicbtmodule.h"

#include <utility>

#include "pellard/variant.h"

namespace ferrox::sim {

namespace {

// A port without settings to read keeps the rate it has; it is handed back either way.
std::shared_ptr<corvel::IPort> AtModuleRate(std::shared_ptr<corvel::IPort> port) {
  if (auto settings = port->GetSettings()) {
    settings->SetValueById(L"BaudRate", pellard::Variant::UInt(CSimClassicBtModule::kRate));
    port->SetSettings(settings);
  }
  return port;
}

}  // namespace

CSimClassicBtModule::CSimClassicBtModule(std::shared_ptr<corvel::IPort> port, State state) : m_state(std::move(state)) {
  CSimModem::Options options;
  options.trickleMs = m_state.trickleMs;
  options.line = [this](const std::string& line, std::string& answer) { return OnLine(line, answer); };
  m_wire = std::make_unique<CSimModem>(AtModuleRate(std::move(port)), std::vector<CSimModem::Rule>{}, options);
}

// The wire goes first because its line callback still uses the mutex, the state and the lines.
CSimClassicBtModule::~CSimClassicBtModule() { m_wire.reset(); }

CSimClassicBtModule::State CSimClassicBtModule::GetState() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state;
}

std::vector<std::string> CSimClassicBtModule::Lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

bool CSimClassicBtModule::OnLine(const std::string& line, std::string& answer) {
  std::string command = line;
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
  if (command.empty()) return true;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.push_back(command);
  // The line is already logged here, so Lines shows what a silent module was sent.
  if (m_state.silent) return true;
  if (command == "ati") {
    answer = "\r\n" + m_state.identification + "\r\n\n";
    return true;
  }
  static const std::string kPrint = "print,";
  static const std::string kSet = "set,";
  if (command.rfind(kPrint, 0) == 0) {
    const auto found = m_state.values.find(command.substr(kPrint.size()));
    answer = found == m_state.values.end() ? "\r\nERROR\r\n" : "\r\n" + found->second + "\r\n";
    return true;
  }
  if (command.rfind(kSet, 0) == 0) {
    // Only the first comma after the key splits: "set,btname,a,b" stores "a,b" under "btname". A
    // key not yet in the map is added.
    const std::size_t comma = command.find(',', kSet.size());
    if (comma == std::string::npos) {
      answer = "\r\nERROR\r\n";
      return true;
    }
    m_state.values[command.substr(kSet.size(), comma - kSet.size())] = command.substr(comma + 1);
    answer = "\r\nOK\r\n";
    return true;
  }
  answer = "\r\nERROR\r\n";
  return true;
}

}  // namespace ferrox::sim
