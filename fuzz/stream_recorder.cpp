// The stream recorder against any received bytes: the file holds the stream without the replies
// to the program's own commands, never more than came in, the recorded count is the file's size,
// and the bytes arriving in pieces of any size make the same file as arriving at once.
//
// Input: a byte choosing the piece size (1 to 64), then the received bytes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pellard/ustring.h"
#include "tavrin/wyn/recorder.h"
#include "temp_folder.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A recorder whose writes are kept in memory, as its file would hold them (the file stays empty).
class MemoryRecorder final : public corvel::CZQVFileRecorder {
 public:
  std::vector<std::uint8_t> written;

 protected:
  std::size_t WriteSome(const std::uint8_t* data, std::size_t size) override {
    written.insert(written.end(), data, data + size);
    return size;
  }
};

// Records the stream fed in pieces of at most `piece` bytes; what the file got.
std::vector<std::uint8_t> Record(const std::uint8_t* data, std::size_t size, std::size_t piece) {
  static const ferrox::fuzz::TempFolder folder("fuzz_recorder");
  static const pellard::ustring file = pellard::ustring::fromUtf8(folder.File("stream.wyn"));
  MemoryRecorder recorder;
  recorder.Create(file.c_str());
  for (std::size_t at = 0; at < size; at += piece) {
    const std::size_t n = std::min(piece, size - at);
    recorder.Feed(std::deque<std::uint8_t>(data + at, data + at + n), false);
    recorder.Flush(false);
  }
  recorder.Close();
  Check(recorder.GetRecordedBytes() == recorder.written.size());
  return recorder.written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 64 + 1;
  ++data;
  --size;
  const std::vector<std::uint8_t> whole = Record(data, size, size ? size : 1);
  Check(whole.size() <= size);
  Check(Record(data, size, piece) == whole);
  return 0;
}
