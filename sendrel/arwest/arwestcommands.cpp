#include "sendrel/arwest/arwestcommands.h"

#include <algorithm>

#include "pellard/exception.h"
#include "pellard/translator.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "rcvlib/xmodem/xmodem.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/library.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::arwest {

namespace {

constexpr const wchar_t* kRebooting = L"Rebooting in progress.";
constexpr std::uint32_t kArwestcommandsBadArgument = 87;
constexpr std::uint32_t kRefused = 1359;
constexpr std::uint32_t kArwestcommandsTimeout = 1460;

[[noreturn]] void ArwestcommandsBadArgument(const char* function, const wchar_t* what) {
  throw pellard::CWinException(__FILE__, __LINE__, function, kCategory, kArwestcommandsBadArgument, what);
}

// Tells the radio to restart on the configuration and waits for its word (silence is no error).
void Boot(CModemStream& stream, unsigned configuration) {
  stream.WriteLine(pellard::ustring::format(L"BOOT CFG %u", configuration));
  pellard::ustring reply;
  pellard::ustring matched;
  stream.ReadUntil(reply, matched, kRebooting, CUploadCCXFileCmd::kRebootMs, false);
}

}  // namespace

std::shared_ptr<IProperty> TextResult(const wchar_t* id, const pellard::ustring& value) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0, pellard::Variant(value));
}

std::shared_ptr<IPropertySet> FileTemplate(const wchar_t* id, unsigned extension, unsigned filter) {
  const pellard::CTranslator& t = pellard::CTranslatorInstance::Ref();
  auto file = std::make_shared<CProperty>(id, CProperty::ACCESS_FULL,
                                          static_cast<pellard::VARTYPE>(pellard::VT_ARRAY | pellard::VT_UI1), 0, 0);
  file->SetDefaultExtension(LoadSendrelString(extension));
  file->SetFileFilter(t.Xlate(LoadSendrelString(filter)));
  auto set = std::make_shared<CPropertySet>();
  set->Add(file);
  return set;
}

std::vector<std::uint8_t> FileArgument(const std::shared_ptr<IPropertySet>& arguments, const wchar_t* id) {
  if (!arguments) ArwestcommandsBadArgument(__func__, L"no arguments");
  pellard::Variant file;
  if (!arguments->GetValueById(id, &file)) ArwestcommandsBadArgument(__func__, L"no file argument");
  if (file.vt() != (pellard::VT_ARRAY | pellard::VT_UI1)) ArwestcommandsBadArgument(__func__, L"the file argument holds no file bytes");
  return file.parray();
}

void ReadUploadStatus(CModemStream& stream, pellard::ustring& status, pellard::ustring& code) {
  pellard::ustring matched;
  stream.ReadUntil(status, matched, L"@", CUploadCCXFileCmd::kStatusMs, true);
  stream.ReadUntil(code, matched, L"\r\n", CUploadCCXFileCmd::kStatusMs, true);
  status.trim(L"\r\n\x15");
}

void SendConfiguration(CModem& modem, const std::vector<std::uint8_t>& bytes) {
  CXMODEM sender(modem.GetPort(), &modem.GetCancelEvent(), CXMODEM::START_ON_REQUEST, CUploadCCXFileCmd::kStartMs);
  sender.Reset();
  for (std::size_t sent = 0; sent < bytes.size();) {
    const auto left = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - sent, sender.GetBlockSize()));
    const unsigned n = sender.SendBlock(bytes.data() + sent, left);
    if (n == 0) throw pellard::CWinException(__FILE__, __LINE__, __func__, kCategory, kRefused, L"block refused");
    sent += n;
  }
  // The status that follows tells the outcome; an EOT left unanswered says nothing more.
  try {
    sender.SendEndOfTransmission(false);
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() != kArwestcommandsTimeout) throw;
  }
}

std::shared_ptr<IPropertySet> CUploadCCXFileCmd::GetModemArguments(CModem&) {
  return FileTemplate(L"CCXFile", 110, 111);
}

std::shared_ptr<IPropertySet> CUploadCCXFileCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                                 CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  const std::vector<std::uint8_t> bytes = FileArgument(arguments, L"CCXFile");
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Clear();
  modem.OnStreamOpened(stream);
  stream.Clear();
  stream.WriteLine(L"XMOD CFGDN");
  SendConfiguration(modem, bytes);
  stream.Clear();
  pellard::ustring status;
  pellard::ustring code;
  ReadUploadStatus(stream, status, code);
  if (std::wcstol(code.c_str(), nullptr, 10) != 0) {
    status.replace(L"Saving File", L"");
    status.trim(L"\r\n");
    throw pellard::CCommException(__FILE__, __LINE__, __func__, kCategory, L"XMOD CFGDN", status, L"Modem");
  }
  auto results = std::make_shared<CPropertySet>();
  results->Add(TextResult(L"Status", status));
  results->Add(TextResult(L"ReturnValue", code));
  Boot(stream, 1);
  if (reboot) *reboot = 1;
  return results;
}

std::shared_ptr<IPropertySet> CBootCfgCmd::GetModemArguments(CModem&) {
  COptionSet options(pellard::VT_UI1, true);
  options.AddOption(pellard::Variant::Int(0), L"Factory", L"", 0);
  options.AddOption(pellard::Variant::Int(1), L"User", L"", 0);
  auto set = std::make_shared<CPropertySet>();
  set->Add(std::make_shared<CProperty>(L"Configuration", CProperty::ACCESS_FULL, pellard::VT_UI1, 0, 0,
                                       pellard::Variant::Int(0), options));
  return set;
}

std::shared_ptr<IPropertySet> CBootCfgCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                           CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  pellard::Variant value;
  if (!arguments || !arguments->GetValueById(L"Configuration", &value)) ArwestcommandsBadArgument(__func__, L"no Configuration");
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI1, value, 0)) {
    ArwestcommandsBadArgument(__func__, L"Configuration holds no number");
  }
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  Boot(stream, value.bVal());
  if (reboot) *reboot = 1;
  return nullptr;
}

}  // namespace corvel::arwest
