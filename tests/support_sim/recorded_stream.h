// What the stream recorder makes of everything a raw listener holds, as the logging page records
// it: the listener is drained into a recorder writing a fresh file, which is closed and read back.
#pragma once

#include <deque>
#include <string>

#include "corvel/IRawListener.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "tavrin/wyn/recorder.h"

namespace ferrox::test {

inline std::string RecordedStream(corvel::IRawListener& raw) {
  const TempDir dir;
  auto recorder = corvel::IZQVFileRecorder::CreateInstance();
  recorder->Create(dir.wide("log.wyn").c_str());
  std::deque<std::uint8_t> bytes;
  raw.GetData(bytes);
  recorder->Feed(bytes, false);
  recorder->Flush(false);
  recorder->Close();
  return ReadWhole(dir.native("log.wyn"));
}

}  // namespace ferrox::test
