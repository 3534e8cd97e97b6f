/*
 * Drives the radio's reset and file upload as text commands exchanged under the modem's operation
 * lock. A reset is one command whose reply is checked. An upload first checks and pads the file,
 * then tells the radio which kind is coming, sends the blocks and reads the closing status, which
 * decides whether the channel step runs before the final save. The file checks come before the
 * lock and the stream, so a file refused here causes no traffic at all.
 */
#include "sendrel/arwest/soren2commands.h"

#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/arwest/arwestcommands.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::Soren2 {

namespace {

constexpr std::size_t kBlock = 128;

[[noreturn]] void BadFile(const char* function, const wchar_t* what) {
  throw pellard::CWinException(__FILE__, __LINE__, function, arwest::kCategory, 87, what);
}

bool Begins(const std::vector<std::uint8_t>& bytes, std::string_view mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

}  // namespace

std::shared_ptr<IPropertySet> CFactoryReset::GetModemArguments(CModem&) {
  return std::make_shared<CPropertySet>();
}

std::shared_ptr<IPropertySet> CFactoryReset::ExecuteOnModem(const std::shared_ptr<IPropertySet>&,
                                                            CModem& modem, int* reboot) {
  // Set before the exchange, so the flag stays 1 even when the command or the check of its reply
  // throws.
  if (reboot) *reboot = 1;
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Clear();
  const pellard::ustring reply = arwest::Exchange(stream, L"RESTORE", arwest::kFlashMs);
  arwest::CheckReply(reply, L"RESTORE");
  return nullptr;
}

std::shared_ptr<IPropertySet> CUploadFileCmd::GetModemArguments(CModem&) {
  return arwest::FileTemplate(L"File", 112, 113);
}

std::shared_ptr<IPropertySet> CUploadFileCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                             CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  std::vector<std::uint8_t> bytes = arwest::FileArgument(arguments, L"File");
  if (bytes.size() > kMaxBytes) BadFile(__func__, L"the file is longer than the radio takes");
  // Rounds up to whole blocks: 130 bytes give 257 / 128 = 2 blocks, so 256 bytes. The limit of
  // 32512 is exactly 254 blocks, so padding cannot push a file past it. An empty file stays empty
  // and matches neither mark below.
  bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, 0);
  const bool country = Begins(bytes, "CCFG");
  const bool dealer = !country && Begins(bytes, "DCFG");
  if (!country && !dealer) BadFile(__func__, L"neither a country nor a dealer configuration");
  const wchar_t* command = country ? L"XMOD DCCFG" : L"XMOD DDCFG";
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Clear();
  // With the echo off the radio's start request is the first byte back.
  modem.OnStreamOpened(stream);
  // Drops what the echo switch left behind, so an old byte is not taken for the radio's start
  // request.
  stream.Clear();
  stream.WriteLine(command);
  arwest::SendConfiguration(modem, bytes);
  stream.Clear();
  pellard::ustring status;
  pellard::ustring code;
  arwest::ReadUploadStatus(stream, status, code);
  if (dealer && code == L"00") {
    for (unsigned channel = 0; channel < kFcsChannels; ++channel) {
      stream.WriteLine(pellard::ustring::format(L"FCS CHANON %u", channel));
      pellard::ustring reply;
      stream.ReadLine(reply, kFcsReplyMs);
      if (reply != L"@00") break;
    }
  }
  arwest::CheckSaved(arwest::Exchange(stream, L"SAVE", arwest::kFlashMs));
  auto results = std::make_shared<CPropertySet>();
  results->Add(arwest::TextResult(L"Status", status));
  results->Add(arwest::TextResult(L"ReturnValue", code));
  return results;
}

}  // namespace corvel::Soren2
