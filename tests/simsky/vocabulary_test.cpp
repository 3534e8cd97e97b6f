// The simulated receiver's own wire vocabulary against the client's frame cutter, through the
// bytes: every id it speaks, framed with the checksum its table gives, is cut whole, with its
// body, from a stream of text and other frames; a frame with its checksum broken is not taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/lib/frames.h"
#include "simulator/lib/wire/vocabulary.h"
#include "tavrin/wyn/dispatcher.h"

namespace {

using ferrox::sim::wire::Checksum;

std::string Name(const ferrox::sim::wire::MessageRow& row) {
  return std::string{row.first, row.second};
}

TEST(WireVocabulary, EveryIdIsCutWholeByTheClient) {
  for (const auto& row : ferrox::sim::wire::Messages()) {
    const std::string id = Name(row);
    const std::string body =
        row.checksum == Checksum::kText ? "XY,1,2,3" : std::string("\x01\x00\xFF\x7F", 4);
    const std::string stream =
        "some text\r\n" + ferrox::sim::Frame(id, body) + ferrox::sim::Frame("PG", "after");
    corvel::CZQVMessageDispatcher cutter;
    cutter.Feed(std::vector<std::uint8_t>(stream.begin(), stream.end()), false);
    std::uint16_t cut = 0;
    std::vector<std::uint8_t> payload;
    ASSERT_TRUE(cutter.ExtractMessage(cut, payload)) << id;
    EXPECT_EQ(cut, ferrox::sim::wire::Id(row.first, row.second)) << id;
    EXPECT_EQ(std::string(payload.begin(), payload.end()), body) << id;
    ASSERT_TRUE(cutter.ExtractMessage(cut, payload)) << id << ": the next frame follows on";
    EXPECT_EQ(cut, ferrox::sim::wire::Id('P', 'G')) << id;
  }
}

TEST(WireVocabulary, ABrokenChecksumIsNotTaken) {
  for (const auto& row : ferrox::sim::wire::Messages()) {
    if (row.checksum == Checksum::kNone) continue;
    const std::string id = Name(row);
    std::string frame = ferrox::sim::Frame(id, "abcd");
    frame.back() = static_cast<char>(frame.back() ^ 0x01);
    corvel::CZQVMessageDispatcher cutter;
    cutter.Feed(std::vector<std::uint8_t>(frame.begin(), frame.end()), false);
    std::uint16_t cut = 0;
    std::vector<std::uint8_t> payload;
    EXPECT_FALSE(cutter.ExtractMessage(cut, payload) && cut == ferrox::sim::wire::Id(row.first, row.second))
        << id;
  }
}

}  // namespace
