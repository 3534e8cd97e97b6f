// CSimBootLoader: the CC254x serial boot loader on a pty of its own (the Silent model, or the
// module after "BOOT UPDATE" seen from its line). It listens only at its rate (115200 unless told
// otherwise) and can send its answers in pieces; the protocol and its faults are
// CSimBootLoaderCore's.
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "simulator/lib/modems/bootloadercore.h"
#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimBootLoader final : public CSimPtyPeer {
 public:
  using Request = CSimBootLoaderCore::Request;
  struct Options {
    unsigned rate = 115200;  // 0: any
    std::size_t piece = 0;   // answers in pieces of this many bytes (0: whole)
    std::uint32_t pieceGapMs = 20;
    CSimBootLoaderCore::Faults faults{};
  };

  explicit CSimBootLoader(Options options);
  // On the port (open), as behind a simulated receiver's serial port.
  CSimBootLoader(std::shared_ptr<corvel::IPort> port, Options options);
  CSimBootLoader() : CSimBootLoader(Options()) {}
  ~CSimBootLoader() override;

  std::vector<Request> Requests() const;
  std::vector<std::uint8_t> Flash() const;
  bool Enabled() const;

 private:
  void OnBytes(std::string_view bytes) override;

  const Options m_options;
  CSimBootLoaderCore m_core;
};

}  // namespace ferrox::sim
