// The listeners a capture can be replayed into: how to make one, and how to write down every
// record it queued, one line each. A new listener is a row here with its dump; a new capture for
// a listener is a row of the replay table and no code.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "corvel/IListener.h"

namespace ferrox::test {

struct ListenerKind {
  std::string_view name;  // also the folder of its captures under tests/data
  std::shared_ptr<corvel::IListener> (*create)();
  // Every queued record, one line each, oldest first. captureBytes: the length of the capture
  // (for listeners that see every byte, the reply to the closing command included).
  std::vector<std::string> (*dump)(corvel::IListener& listener, std::size_t captureBytes);
};

// The kind of that name; nullptr when there is none.
const ListenerKind* FindListenerKind(std::string_view name);

}  // namespace ferrox::test
