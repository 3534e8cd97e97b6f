// Malformed receiver data never raises in the status, base distance and short-term base
// listeners: the input is a run of messages, each a message id chosen by one byte, a length byte
// and that many body bytes.
#include <cstddef>
#include <cstdint>

#include "corvel/IBaseDistanceListener.h"
#include "corvel/IShortTermBaseListener.h"
#include "corvel/IStatusListener.h"

namespace {

constexpr std::uint16_t Id(char a, char b) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(a) | (static_cast<unsigned char>(b) << 8));
}

constexpr std::uint16_t kIds[] = {
    Id('~', '~'), Id(':', ':'), Id('|', '|'), Id('R', 'D'), Id('P', 'O'), Id('P', 'V'), Id('P', 'G'),
    Id('D', 'P'), Id('S', 'G'), Id('P', 'I'), Id('T', 'T'), Id('O', 'O'), Id('T', 'O'), Id('D', 'O'),
    Id('V', '3'), Id('V', '5'), Id('h', 'a'), Id('S', 'I'), Id('N', 'N'), Id('S', 'S'), Id('E', 'C'),
    Id('E', '1'), Id('E', '2'), Id('E', '3'), Id('E', 'L'), Id('A', 'Z'), Id('T', 'C'), Id('X', 'X'),
    Id('R', 'K'), Id('r', 'd'), Id('r', 'D'), Id('r', 'L'), Id('r', 'S'), Id('X', 'S'), Id('B', 'L'),
    Id('A', 'B'), Id('A', 'V'),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto status = corvel::IStatusListener::CreateInstance(4, 0, 0, 0, {});
  auto distance = corvel::IBaseDistanceListener::CreateInstance(4, 0);
  auto shortTerm = corvel::IShortTermBaseListener::CreateInstance(4);
  corvel::IListener* const listeners[] = {status.get(), distance.get(), shortTerm.get()};
  std::size_t at = 0;
  while (at + 2 <= size) {
    const std::uint16_t id = kIds[data[at] % std::size(kIds)];
    std::size_t length = data[at + 1];
    at += 2;
    if (length > size - at) length = size - at;
    for (corvel::IListener* l : listeners) l->OnMessage(id, length ? data + at : nullptr, length);
    at += length;
  }
  corvel::IStatusListener::STATUS record;
  while (status->GetNextStatus(record)) {
  }
  return 0;
}
