// Where a secret might escape while a test runs: the program's log (switched on at full detail
// into a folder of the watch's own) and stderr. Seen tells whether a text reached either.
//
// Thread safety: build, ask and destroy on one thread; what runs meanwhile may log from any.
#pragma once

#include <gtest/gtest.h>
#include <pellard/log.h>

#include <string>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace ferrox::test {

class SecretWatch {
 public:
  SecretWatch() {
    pellard::CLogFileServer::Ref().Load(pellard::CLogFileServer::kDetailAll, m_folder.wide());
    ::testing::internal::CaptureStderr();
  }
  ~SecretWatch() {
    if (!m_stopped) Stop();
    pellard::CLogFileServer::Ref().Load(pellard::CLogFileServer::kDetailOff, L"");
  }
  SecretWatch(const SecretWatch&) = delete;
  SecretWatch& operator=(const SecretWatch&) = delete;

  // Whether the text reached the log or stderr so far; ends the capture of stderr.
  bool Seen(const std::string& text) {
    if (!m_stopped) Stop();
    const std::string log = ReadWhole(pellard::CLogFileServer::Ref().GetFilePath().toUtf8());
    return m_stderr.find(text) != std::string::npos || log.find(text) != std::string::npos;
  }

 private:
  void Stop() {
    m_stderr = ::testing::internal::GetCapturedStderr();
    m_stopped = true;
  }

  TempDir m_folder;
  std::string m_stderr;
  bool m_stopped = false;
};

}  // namespace ferrox::test
