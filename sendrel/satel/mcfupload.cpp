#include "sendrel/satel/mcfupload.h"

#include <string>

#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/library.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/slcommands.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::EASy_35W_SURV {

namespace {

constexpr unsigned kUploading = 109;
constexpr unsigned kFilter = 114;
constexpr unsigned kExtension = 115;
constexpr unsigned kMcfuploadOk = 118;
constexpr unsigned kInvalidFile = 119;
constexpr pellard::VARTYPE kBytes = pellard::VT_ARRAY | pellard::VT_UI1;

bool IsBytes(const pellard::Variant& v) { return v.vt() == kBytes; }

// The answer to one command, tried while the radio stays silent.
pellard::ustring Ask(CModemStream& stream, const pellard::ustring& command) {
  return SATELLINE_3AS::Query(stream, command, L"\r").trim();
}

bool Accepted(CModemStream& stream, const pellard::ustring& command) {
  return SATELLINE_3AS::IsAnswer(Ask(stream, command), L"OK");
}

void Require(CModemStream& stream, const pellard::ustring& command) {
  const pellard::ustring answer = Ask(stream, command);
  if (!SATELLINE_3AS::IsAnswer(answer, L"OK")) {
    throw pellard::CCommException(__FILE__, __LINE__, __func__, L"Satel", command, answer, L"Modem");
  }
}

double Mhz(std::uint32_t hz) { return static_cast<double>(hz) * 0.000001; }

}  // namespace

bool ReadMCFFile(const pellard::Variant& file, pellard::ustring& callSign, std::vector<MCF_CHANNEL>& channels) {
  channels.clear();
  if (!IsBytes(file)) return false;
  const auto& bytes = file.parray();
  return sendrel::ParseMCFDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                   callSign, channels);
}

std::shared_ptr<IPropertySet> CUploadChannels::GetModemArguments(CModem&) {
  auto file = std::make_shared<CProperty>(L"File", CProperty::ACCESS_FULL, kBytes, 0, 0);
  file->SetDefaultExtension(LoadSendrelString(kExtension));
  file->SetFileFilter(LoadSendrelString(kFilter));
  auto set = std::make_shared<CPropertySet>();
  set->Add(file);
  return set;
}

std::shared_ptr<IPropertySet> CUploadChannels::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                              CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  pellard::Variant file;
  if (!arguments || !arguments->GetValueById(L"File", &file) || !IsBytes(file)) {
    throw pellard::CWinException(__FILE__, __LINE__, __func__, L"Satel", 87, L"File is to be the file's bytes");
  }
  modem.AddResponse(LoadSendrelString(kUploading) + L"\r\n");
  pellard::ustring callSign;
  std::vector<MCF_CHANNEL> channels;
  bool valid = false;
  try {
    valid = ReadMCFFile(file, callSign, channels);
  } catch (const pellard::ComError&) {
    // A value that is no number of its field: the file is as unusable as one that does not parse,
    // and the connection to the radio is not at fault.
    valid = false;
  }
  // A control character in the call sign would end the setting and start a command of its own.
  if (!valid || !SATELLINE_3AS::IsPlainText(callSign)) return SATELLINE_3AS::ReturnValue(LoadSendrelString(kInvalidFile));

  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  // The radio's answer to the call sign tells nothing the later commands would not.
  Ask(stream, callSign.empty() ? pellard::ustring(L"SL@C=0,15,") : L"SL@C=1,15," + callSign);
  Require(stream, L"SL$C=0");
  unsigned accepted = 0;
  int first = 0;
  std::vector<int> refused;
  for (const MCF_CHANNEL& c : channels) {
    const pellard::ustring split =
        pellard::ustring::format(L"SL$L=I%02u,N%d,FT%f,FR%f,W%.1f,P%u", accepted, static_cast<int>(c.nNumber),
                                 Mhz(c.nTXFrequency), Mhz(c.nRXFrequency), c.nSpacing * 0.001, c.nPower);
    const pellard::ustring single =
        pellard::ustring::format(L"SL$L=I%02u,N%d,F%f,W%.1f,P%u", accepted, static_cast<int>(c.nNumber),
                                 Mhz(c.nTXFrequency), c.nSpacing * 0.001, c.nPower);
    if (Accepted(stream, split) || Accepted(stream, single)) {
      if (accepted++ == 0) first = c.nNumber;
    } else {
      refused.push_back(c.nNumber);
      modem.AddResponse(pellard::ustring::format(L"Channel %d was refused by the radio.\r\n", c.nNumber));
    }
  }
  Require(stream, pellard::ustring::format(L"SL$C=%u", accepted));
  if (accepted) Require(stream, pellard::ustring::format(L"SL$D=%d", first));
  Require(stream, L"SL$M=1");
  Require(stream, L"SL**>");
  pellard::ustring result = LoadSendrelString(kMcfuploadOk);
  for (std::size_t i = 0; i < refused.size(); ++i) {
    result += pellard::ustring::format(i == 0 ? L"; refused: %d" : L", %d", refused[i]);
  }
  return SATELLINE_3AS::ReturnValue(result);
}

}  // namespace corvel::EASy_35W_SURV
