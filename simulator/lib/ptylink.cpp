#include "simulator/lib/ptylink.h"

#include "corvelport/pty.h"
#include "corvelport/serialconfig.h"

namespace ferrox::sim {

namespace {

// What waits for a reader of the pty: beyond it output is lost, so a program that opens the line
// late does not read a backlog of old epochs.
constexpr std::size_t kPtyOutputLimit = 64u << 10;

}  // namespace

CSimPtyLink::CSimPtyLink(CSimReceiver& receiver, std::wstring port)
    : CSimFdLink(receiver, std::move(port), Overflow::Lose, kPtyOutputLimit),
      m_pty(std::make_unique<corvel::CPty>()) {
  Start(m_pty->MasterFd());
}

CSimPtyLink::~CSimPtyLink() {
  Stop();
}

const std::string& CSimPtyLink::SlavePath() const {
  return m_pty->SlavePath();
}

std::uint32_t CSimPtyLink::LineRate() const {
  return corvel::detail::GetActualSpeed(m_pty->MasterFd());
}

void CSimPtyLink::CutLine() {
  m_pty->CloseMaster();
}

}  // namespace ferrox::sim
