// IBootLoaderPeer: the serial boot loader of a simulated module, which answers on the module's
// line once the module has restarted into it ("BOOT UPDATE", or a module that only has its boot
// loader). The module hands it every byte the host sends while it is in there.
//
// Thread safety: called on the simulated module's own thread only.
#pragma once

#include <string>

namespace ferrox::sim {

class IBootLoaderPeer {
 public:
  virtual ~IBootLoaderPeer() = default;
  // One byte from the host; what the loader sends back is appended to answer.
  virtual void OnByte(char c, std::string& answer) = 0;
};

}  // namespace ferrox::sim
