// The receiver information worker on its own thread against the simulated receiver over a
// pseudo-terminal, its rows gathered as the list shows them. Time is the pty rig's manual clock:
// a pass follows the last only when the test advances it by the pause.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "simulator/lib/infotrees.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/receiver/ReceiverInfoRows.h"
#include "tessanlib/receiver/ReceiverInfoWorker.h"

namespace ferrox::test {

// The shown rows as text: one line per row, "<level spaces><name> = <value>", icons as "[v]" (valid)
// or "[x]" (not valid) after the name, a blank row as an empty line.
inline std::string ShownText(const std::vector<CReceiverInfoItem>& rows) {
  std::string out;
  for (const CReceiverInfoItem& row : rows) {
    if (row.icon != tessanlib::info::ICON_NONE) {
      out += std::string(static_cast<std::size_t>(row.level) * 2, ' ');
      for (const auto& e : row.name) {
        if (e.kind == tessanlib::info::Element::Kind::Text) {
          out += e.text.toUtf8();
        } else {
          out += e.icon == tessanlib::info::ICON_VALID ? " [v]" : " [x]";
        }
      }
      if (!row.value.empty()) out += " = " + tessanlib::info::CellText(row.value).toUtf8();
    }
    out += "\n";
  }
  return out;
}

class RecordingInfoSink : public IReceiverInfoSink {
 public:
  void PostItem(const CReceiverInfoItem& item, bool added) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (added) {
      m_rows.Add(item);
    } else {
      m_rows.Update(item);
    }
  }
  void SetFileName(const pellard::ustring& name) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fileName = name;
  }
  void PassDone(unsigned pass) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_passes = pass + 1;
    m_changed.notify_all();
  }
  void Failed(const pellard::CStdException& error) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_errors.push_back(error.what());
    m_changed.notify_all();
  }

  // Until `passes` passes have ended or the worker failed; false when neither happens within the
  // hang guard of real time.
  bool WaitForPasses(unsigned passes, unsigned guardMs = 20000) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(guardMs),
                              [&] { return m_passes >= passes || !m_errors.empty(); });
  }
  std::string Shown() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return ShownText(m_rows.Shown());
  }
  std::vector<CReceiverInfoItem> Rows() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rows.Shown();
  }
  pellard::ustring FileName() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fileName;
  }
  std::vector<std::string> Errors() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errors;
  }
  unsigned Passes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passes;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  CReceiverInfoRows m_rows;
  pellard::ustring m_fileName;
  std::vector<std::string> m_errors;
  unsigned m_passes = 0;
};

struct InfoRig {
  explicit InfoRig(sim::InfoTree tree) { sim::LoadInfoTree(pty.sim, tree); }
  ~InfoRig() { Stop(); }

  void Start() {
    worker = std::thread([this] { CReceiverInfoWorker(pty.receiver, stop, sink).Run(); });
  }
  void Stop() {
    stop.Set();
    if (worker.joinable()) worker.join();
  }
  // The next pass, after the first `done` passes.
  bool NextPass(unsigned done) {
    pty.clock->Advance(CReceiverInfoWorker::kPassPauseMs);
    return sink.WaitForPasses(done + 1);
  }

  PtyRig pty;
  RecordingInfoSink sink;
  pellard::CEvent stop;
  std::thread worker;
};

}  // namespace ferrox::test
