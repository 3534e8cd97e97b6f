#include "simulator/lib/ptylink.h"

#include "corvelport/pty.h"

namespace ferrox::sim {

CSimPtyLink::CSimPtyLink(CSimReceiver& receiver, std::wstring port)
    : CSimFdLink(receiver, std::move(port), Overflow::Lose), m_pty(std::make_unique<corvel::CPty>()) {
  Start(m_pty->MasterFd());
}

CSimPtyLink::~CSimPtyLink() {
  Stop();
}

const std::string& CSimPtyLink::SlavePath() const {
  return m_pty->SlavePath();
}

void CSimPtyLink::CutLine() {
  m_pty->CloseMaster();
}

}  // namespace ferrox::sim
