/*
 * Feeds received bytes one by one to the boot loader core, gathers its replies to a whole chunk in
 * one string and sends that in pieces of the configured size.
 */
#include "simulator/lib/modems/simbootloader.h"

namespace ferrox::sim {

CSimBootLoader::CSimBootLoader(Options options) : m_options(std::move(options)), m_core(m_options.faults) {
  SetRate(m_options.rate);
  Begin();
}

CSimBootLoader::CSimBootLoader(std::shared_ptr<corvel::IPort> port, Options options)
    : CSimPtyPeer(std::move(port)), m_options(std::move(options)), m_core(m_options.faults) {
  SetRate(m_options.rate);
  Begin();
}

CSimBootLoader::~CSimBootLoader() {
  // Ends here and not in the base: once this body returns, m_core is destroyed and OnBytes no
  // longer dispatches to this class.
  End();
}

std::vector<CSimBootLoader::Request> CSimBootLoader::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_core.Requests();
}

std::vector<std::uint8_t> CSimBootLoader::Flash() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_core.Flash();
}

bool CSimBootLoader::Enabled() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_core.Enabled();
}

void CSimBootLoader::OnBytes(std::string_view bytes) {
  // At another rate the line carries noise the loader cannot read: the wire keeps it back.
  std::string answer;
  for (char c : bytes) m_core.OnByte(c, answer);
  Send(answer, m_options.piece, m_options.pieceGapMs);
}

}  // namespace ferrox::sim
