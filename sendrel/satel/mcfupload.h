// "UploadMCFFile": a channel file (".mcf", radiofiles/McfFile.h, as Ferrox's own channel-file
// editor writes it) replaces the survey radio's channel list, default channel, channel mode and
// call sign, and the radio stores them:
//   "SL@C=1,15,BASE1" (or "SL@C=0,15," without a call sign), "SL$C=0", one
//   "SL$L=I00,N1,FT445.125000,FR445.125000,W12.5,P500" per channel (a radio that refuses that
//   form gets "SL$L=I00,N1,F445.125000,W12.5,P500"), "SL$C=n", "SL$D=first", "SL$M=1", "SL**>".
// A channel the radio refuses in both forms is skipped; the result names it ("OK; refused: 3")
// and so do the responses. A file that does not read, fails its check value or carries a call
// sign with a control character gives "Invalid file format" and nothing is sent.
//
// Errors: pellard::CWinException 87 for a "File" argument that is not a byte array;
// pellard::CCommException (the command, the answer, "Modem") when "SL$C", "SL$D", "SL$M" or
// "SL**>" is not answered "OK", and nothing after it is sent.
//
// Thread safety: runs under the modem's operation lock (CModem::EscapeFunction).
#pragma once

#include <memory>
#include <vector>

#include "pellard/variant.h"
#include "sendrel/modem/modemescapefunction.h"
#include "sendrel/radiofiles/McfFile.h"

namespace corvel::EASy_35W_SURV {

using MCF_CHANNEL = sendrel::MCF_CHANNEL;

// The channel file in a byte array (VT_ARRAY | VT_UI1); false for anything that is not a valid,
// consistent file. pellard::ComError for a value that does not convert to its field.
bool ReadMCFFile(const pellard::Variant& file, pellard::ustring& callSign, std::vector<MCF_CHANNEL>& channels);

class CUploadChannels : public CModemEscapeFunction {
 public:
  CUploadChannels() : CModemEscapeFunction(L"UploadMCFFile", 0) {}
  // "File": the file's bytes, chosen with the ".mcf" filter.
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

}  // namespace corvel::EASy_35W_SURV
