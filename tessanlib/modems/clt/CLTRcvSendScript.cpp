#include "tessanlib/modems/clt/CLTRcvSendScript.h"

#include <corvel/INotice.h>
#include <corvel/IPropertySet.h>
#include <pellard/exception.h>
#include <pellard/file.h>
#include <pellard/wait.h>

#include <algorithm>
#include <vector>

namespace {

using namespace tessanlib::clt;

constexpr wchar_t kCLTRcvSendScriptCategory[] = L"CLTRcvSendScript";
constexpr unsigned kCLTRcvSendScriptTimedOut = 1460;
constexpr unsigned kDefaultBaud = 9600;
constexpr std::uint64_t kBitsPerByte = 10;

unsigned BaudRate(corvel::IPort& port) {
  pellard::Variant baud;
  const auto settings = port.GetSettings();
  if (!settings || !settings->GetValueById(L"BaudRate", &baud) ||
      !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, baud, 0) || baud.ulVal() == 0) {
    return kDefaultBaud;
  }
  return baud.ulVal();
}

}  // namespace

CLTRcvSendScript::CLTRcvSendScript(qwl::Window* parent, int& exitCode, const Arguments& arguments)
    : m_frame(parent, exitCode, arguments) {}

std::uint32_t CLTRcvSendScript::WriteBoundMs(std::size_t bytes, unsigned baud) {
  const std::uint64_t lineMs = (bytes * kBitsPerByte * 1000 + baud - 1) / std::max(baud, 1u);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(lineMs + kWriteSlackMs, pellard::INFINITE - 1));
}

int CLTRcvSendScript::Run() {
  m_frame.ExitCode() = EXIT_SUCCESS_CODE;
  const auto file = m_frame.Argument(L"f");
  if (!file) {
    m_frame.ExitCode() = EXIT_NO_SCRIPT_ARGUMENT;
    return kRunFailed;
  }
  bool folder = false;
  if (!pellard::CFile::FileExists(*file, &folder) || folder) {
    m_frame.ExitCode() = EXIT_SCRIPT_MISSING;
    return kRunFailed;
  }
  return m_frame.Run([&] {
    m_frame.OpenPort();
    m_frame.Connect();
    try {
      m_frame.Receiver()->Suspend();
    } catch (const pellard::CStdException&) {
      m_frame.Fail(EXIT_NO_RECEIVER);
    }
    Send();
  });
}

void CLTRcvSendScript::Send() {
  std::vector<std::uint8_t> bytes = pellard::CFile::ReadAll(*m_frame.Argument(L"f"));
  corvel::IPort& port = *m_frame.Port();
  const unsigned baud = BaudRate(port);
  const auto notice = corvel::INoticeOverlapped::CreateInstance();
  port.Subscribe(notice, corvel::IPort::EVENT_OUTPUT);
  struct Unsubscribe {
    corvel::IPort& port;
    const std::shared_ptr<corvel::INoticeOverlapped>& notice;
    ~Unsubscribe() {
      try {
        port.Unsubscribe(notice, 0);
      } catch (const pellard::CStdException&) {
      }
    }
  } unsubscribe{port, notice};
  std::size_t sent = 0;
  std::size_t last = 0;
  while (sent < bytes.size()) {
    const unsigned accepted = port.Write(bytes.data() + sent, static_cast<unsigned>(bytes.size() - sent));
    // A full queue takes nothing until some output has gone (an output event of an earlier write
    // may have ended the last wait before that): wait for the next one as long as the last write
    // may take.
    if (accepted != 0) {
      sent += accepted;
      last = accepted;
    }
    if (pellard::WaitFor(*notice, WriteBoundMs(last, baud)) != pellard::WAIT_OBJECT_0) {
      throw pellard::CWinException(PELLARD_HERE, kCLTRcvSendScriptCategory, kCLTRcvSendScriptTimedOut, L"the port did not finish its output");
    }
  }
  // The end of the script must be on the line before the port is let go: what the queue and the
  // device's buffer still hold is at most the last write.
  if (!port.Drain(WriteBoundMs(last, baud))) {
    throw pellard::CWinException(PELLARD_HERE, kCLTRcvSendScriptCategory, kCLTRcvSendScriptTimedOut, L"the port did not finish its output");
  }
}
