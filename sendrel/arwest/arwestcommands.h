// The ArWest radios' functions:
//   "UploadCCXFile"      a configuration file ("CCXFile": its bytes, as the file dialog reads a
//                        ".ccx") goes to the radio by XMODEM after "XMOD CFGDN"; the radio's
//                        status after the transfer is the result ("Status", "ReturnValue") or,
//                        when it is not "@00", the reply error with the radio's own message. On
//                        success the radio restarts on its user configuration ("BOOT CFG 1").
//   "BootConfiguration"  the radio restarts on its "Factory" (0) or "User" (1) configuration.
// Either sets the reboot flag once the radio was told to restart; the caller reconnects.
//
// The echo is switched off first, so that the radio's start request is the first byte that
// comes back; the XMODEM sender waits for it (at most kStartMs) and drops any that repeat.
//
// Errors: pellard::CWinException 87 for a missing argument or one that is not a byte array, 1460
// when the radio does not ask for the file, leaves a block unanswered or gives no status, 1359
// for a block it refuses ten times; pellard::CCommException for an error status; 1223 on cancel.
//
// Thread safety: run under the modem's operation lock (CModem::EscapeFunction).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pellard/ustring.h"
#include "sendrel/modem/modemescapefunction.h"

namespace corvel {
class CModemStream;
}

namespace corvel::arwest {

// What the configuration uploads of the family share.
// The template of a file argument: a byte array with the default extension and the file filter
// of the library's strings.
std::shared_ptr<IPropertySet> FileTemplate(const wchar_t* id, unsigned extension, unsigned filter);
// A read-only text result.
std::shared_ptr<IProperty> TextResult(const wchar_t* id, const pellard::ustring& value);
// The bytes of the argument id (a byte array); 87 when the set, the item or its bytes are missing.
std::vector<std::uint8_t> FileArgument(const std::shared_ptr<IPropertySet>& arguments, const wchar_t* id);
// Sends the bytes by XMODEM once the radio asks (at most CUploadCCXFileCmd::kStartMs; 1460), a
// block refused ten times 1359, then the end of transmission (its answer not judged).
void SendConfiguration(CModem& modem, const std::vector<std::uint8_t>& bytes);
// The radio's closing words up to "@" (CR, LF and NAK trimmed) and the status after it up to CR
// LF, each within CUploadCCXFileCmd::kStatusMs (1460).
void ReadUploadStatus(CModemStream& stream, pellard::ustring& status, pellard::ustring& code);

class CUploadCCXFileCmd : public CModemEscapeFunction {
 public:
  static constexpr std::uint32_t kStartMs = 5000;
  static constexpr std::uint32_t kStatusMs = 5000;
  static constexpr std::uint32_t kRebootMs = 10000;
  CUploadCCXFileCmd() : CModemEscapeFunction(L"UploadCCXFile", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CBootCfgCmd : public CModemEscapeFunction {
 public:
  CBootCfgCmd() : CModemEscapeFunction(L"BootConfiguration", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

}  // namespace corvel::arwest
