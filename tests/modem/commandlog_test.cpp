// What ferrox-simmodem prints of its host's bytes: lines a person can read, secrets masked,
// binary data shown as hex in bounded pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/lib/modems/commandlog.h"

namespace {

TEST(ModemCommandLog, LinesArePrintableBoundedAndKeepNoSecret) {
  struct Case {
    std::vector<std::string> pieces;  // as the wire hands them over
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"AT", "I\r", "\n"}, {"ATI"}},
      // Commands without a line end end where the device answers (the empty piece).
      {{"SL%D?", "", "SL!H", "?", "", ""}, {"SL%D?", "SL!H?"}},
      {{"\r\n\r\n+++\r\nATO\r\n"}, {"+++", "ATO"}},
      {{"BT PIN \"4711\"\r\n"}, {"BT PIN ***"}},
      {{"AT+CPIN=1234\r\n"}, {"AT+CPIN=***"}},
      {{std::string("\x01\x02\xFE\\", 4) + "\r"}, {"\\x01\\x02\\xFE\\x5C"}},
      {{std::string(200, 'x')}, {std::string(ferrox::sim::CModemCommandLog::kMaxLine, 'x')}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> printed;
    ferrox::sim::CModemCommandLog log([&](std::string line) { printed.push_back(std::move(line)); });
    for (const std::string& piece : c.pieces) log.Add(piece);
    EXPECT_EQ(printed, c.lines) << c.pieces.front();
  }
}

}  // namespace
