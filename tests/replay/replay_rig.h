// Captured receiver streams played into a real receiver object: the receiver sits on the system end
// of an in-memory port pair, the simulated receiver on the peer end plays the capture's bytes and
// answers the one empty command whose reply proves that every byte before it went through the
// session. Captures and their dumps live in tests/data/<area>/<name>.wyn and .txt.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "corvel/IListener.h"
#include "support/file_bytes.h"
#include "support_sim/session_rig.h"

namespace ferrox::test {

inline std::filesystem::path DataFile(const std::string& area, const std::string& name, const char* extension) {
  return std::filesystem::path(FERROX_TEST_DATA_DIR) / area / (name + extension);
}

class ReplayRig {
 public:
  ReplayRig() {
    m_rig.Open();
    m_session = m_rig.NewSession();
  }

  void Attach(const std::shared_ptr<corvel::IListener>& listener) { m_session->AddListener(listener); }

  // Plays the bytes; true once the session has passed all of them on.
  bool Play(const std::string& bytes) {
    m_rig.m_sim.EmitRaw(bytes);
    return Exec(*m_session, L"").status == 0;
  }

 private:
  PairRig m_rig;
  std::shared_ptr<corvel::ISession> m_session;
};

}  // namespace ferrox::test
