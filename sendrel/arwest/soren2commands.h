// The Soren2 radio's own functions (its "BootConfiguration" is the family's):
//   "FactoryReset"  "RESTORE": the radio takes its factory values; the reboot flag is set first.
//   "UploadFile"    a dealer (".dcf", "DCFG...") or country (".ccf", "CCFG...") configuration of at
//                   most 32512 bytes, padded with zero bytes to whole blocks, goes to the radio by
//                   XMODEM after "XMOD DDCFG" or "XMOD DCCFG"; "Status" and "ReturnValue" are the
//                   radio's closing words and status (a status other than "00" is the caller's to
//                   judge). A dealer file taken with "00" switches the FCS channels on ("FCS
//                   CHANON n" from 0 until a reply other than "@00", at most 64); then "SAVE".
//
// The flash writes ("RESTORE", "SAVE") are given arwest::kFlashMs to answer.
//
// Errors: pellard::CWinException 87 for a missing, ill-typed, too long or unknown file, 1460 when
// the radio does not ask for the file, gives no status or leaves "FCS CHANON" unanswered, 1359
// for a block it refuses; pellard::CCommException for an error status to "RESTORE"; 1223 on cancel.
//
// Thread safety: run under the modem's operation lock (CModem::EscapeFunction).
#pragma once

#include <cstdint>
#include <memory>

#include "sendrel/modem/modemescapefunction.h"

namespace corvel::Soren2 {

class CFactoryReset : public CModemEscapeFunction {
 public:
  CFactoryReset() : CModemEscapeFunction(L"FactoryReset", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CUploadFileCmd : public CModemEscapeFunction {
 public:
  static constexpr std::size_t kMaxBytes = 32512;
  static constexpr unsigned kFcsChannels = 64;
  static constexpr std::uint32_t kFcsReplyMs = 5000;
  CUploadFileCmd() : CModemEscapeFunction(L"UploadFile", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

}  // namespace corvel::Soren2
