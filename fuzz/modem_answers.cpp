// The radio and cellular drivers' answer readers against any answers: the AT engine's split of a
// multi-command answer, its clean-up and its exchange; the parameter dialect's strict, tolerant
// and list reads and sets; the "@NN" exchange and channel map; the SL query, setting and save.
// Each ends with a result or one of the library's own errors, and what it gives stays within
// the bytes it got.
//
// Input: a reader byte, then (for the exchanges) the replies, each a length byte and that many
// bytes, handed out one per write the reader makes on an in-memory link whose device end answers
// on the writer's own thread; for the split and the clean-up, the answer text itself. Time is
// virtual and jumps to the next deadline when nothing else can happen, so every reply bound,
// retry and silence passes at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jump_clock.h"
#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "scripted_link.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/cellular/cellmodem.h"
#include "sendrel/dialect/dialect.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/slprotocol.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr const wchar_t* kSource = L"Fuzz";

// The answer as a driver's stream decodes it: UTF-8, broken sequences replaced.
pellard::ustring TextOf(const std::uint8_t* data, std::size_t size) {
  return pellard::ustring::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
}

// The pure readers, on the answer text.
void SplitReplies(const pellard::ustring& answer) {
  std::vector<corvel::CCellModem::ReplyItem> items;
  corvel::CCellModem::SplitReplies(answer, items);
  std::size_t length = 0;
  for (const auto& item : items) {
    Check(item.error == 0 || item.error == 1);
    length += item.text.size();
  }
  Check(length <= answer.size());
}

void CleanReply(const pellard::ustring& answer) {
  // A command with a name (found or not in the answer) and one without.
  for (const wchar_t* command : {L"AT+CSQ", L"AT+COPS?", L"AT^SCFG=\"Radio/Band\"", L"ATI"}) {
    Check(corvel::CCellModem::CleanReply(command, answer).size() <= answer.size());
  }
}

// The exchanges, on the stream over the link.
using Exchange = void (*)(corvel::CModemStream& stream);

constexpr Exchange kExchanges[] = {
    [](corvel::CModemStream& stream) {
      pellard::ustring reply;
      corvel::CCellModem::SendCommand(stream, L"AT+CSQ", L"+CSQ:", L"\r\n", reply);
      corvel::CCellModem::SendCommand(stream, L"AT+CGMI", nullptr, nullptr, reply);
    },
    [](corvel::CModemStream& stream) { corvel::CCellModem::EchoOff(stream); },
    [](corvel::CModemStream& stream) { corvel::dialect::SendSetCommand(kSource, stream, L"set,modem/uhf/ch,1"); },
    [](corvel::CModemStream& stream) { (void)corvel::dialect::QueryParameter(kSource, stream, L"print,modem/uhf/ch"); },
    [](corvel::CModemStream& stream) { corvel::dialect::SendTolerantSet(kSource, stream, L"set,modem/fh/net,1"); },
    [](corvel::CModemStream& stream) {
      pellard::ustring value;
      const auto reply = corvel::dialect::QueryTolerant(kSource, stream, L"print,modem/fh/net", value);
      Check(reply != corvel::dialect::TolerantReply::NoValue || value.empty());
    },
    [](corvel::CModemStream& stream) {
      (void)corvel::dialect::QueryFirstLine(kSource, stream, L"print,modem/uhf/ver");
    },
    [](corvel::CModemStream& stream) {
      for (const auto& line : corvel::dialect::ReadList(kSource, stream, L"print,modem/uhf/getdclf")) {
        Check(line.find(L'\r') == pellard::ustring::npos);
        Check(!line.empty());
      }
    },
    [](corvel::CModemStream& stream) {
      const pellard::ustring reply = corvel::arwest::Exchange(stream, L"LINK RFSW");
      corvel::arwest::CheckReply(reply, L"LINK RFSW");
    },
    [](corvel::CModemStream& stream) { corvel::arwest::EchoOff(stream); },
    [](corvel::CModemStream& stream) {
      std::uint16_t maxPower = 0;
      Check(corvel::arwest::ReadChannelMap(stream, maxPower).size() <= corvel::arwest::kChannels);
    },
    [](corvel::CModemStream& stream) {
      (void)corvel::SATELLINE_3AS::Query(stream, L"SL&F?", L"\r\n");
      (void)corvel::SATELLINE_3AS::Query(stream, L"SL%V?", L"\r");
    },
    [](corvel::CModemStream& stream) { corvel::SATELLINE_3AS::Setting(stream, L"SL&F=438.12500"); },
    [](corvel::CModemStream& stream) { corvel::SATELLINE_3AS::Save(stream); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const auto clock = std::make_shared<ferrox::fuzz::JumpClock>();
  static const pellard::ScopedClock scope(clock);
  static ferrox::fuzz::ScriptedLink* const link = new ferrox::fuzz::ScriptedLink;
  constexpr unsigned kPure = 2;
  const unsigned reader = data[0] % (kPure + std::size(kExchanges));
  ++data;
  --size;
  if (reader == 0) {
    SplitReplies(TextOf(data, size));
    return 0;
  }
  if (reader == 1) {
    CleanReply(TextOf(data, size));
    return 0;
  }
  link->Start(data, size);
  {
    pellard::CEvent cancel;
    corvel::CModemStream stream(link->system, &cancel);
    try {
      kExchanges[reader - kPure](stream);
    } catch (const pellard::CStdException&) {
      // A refusal or a silence: the readers' own errors.
    }
  }
  link->Stop();
  return 0;
}
