#include "sendrel/satel/slcommands.h"

#include <cmath>
#include <cwchar>
#include <set>

#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/slparameters.h"

namespace corvel::SATELLINE_3AS {

namespace {

constexpr std::uint32_t kSlcommandsAnswerMs = 1000;

// Everything the radio sends within a second.
pellard::ustring Collect(CModemStream& stream) {
  pellard::ustring reply;
  pellard::ustring matched;
  stream.ReadUntil(reply, matched, nullptr, kSlcommandsAnswerMs, false);
  return reply;
}

// A limit or spacing answer in Hz; 0 for silence or what is no number.
std::uint32_t Hz(CModemStream& stream, const wchar_t* query, double scale) {
  const pellard::ustring answer = Query(stream, query, L"\r");
  wchar_t* end = nullptr;
  const double value = std::wcstod(answer.c_str(), &end) * scale;
  if (end == answer.c_str() || !(value > 0) || value >= 4294967296.0) return 0;
  return static_cast<std::uint32_t>(value + 0.5);
}

void NoArgument(const char* function, const wchar_t* what) {
  throw pellard::CWinException(__FILE__, __LINE__, function, L"Satel", 87, what);
}

// The radio keeps channel frequencies in MHz with five decimals (10 Hz). The argument is a float,
// which near 400 MHz resolves only about 30 Hz, so several 10 Hz steps read as the same float. The
// channel rasters (6.25, 10, 12.5, 20, 25 kHz) all lie on 1.25 kHz, so a float that is one of those
// points is taken as it; otherwise the nearest 10 Hz step that reads back as the very same float.
// What is finer than the float can tell apart is refused rather than rounded away.
pellard::ustring ChannelSetting(float mhz) {
  for (const double step : {1250.0, 10.0}) {
    const double hz = std::round(static_cast<double>(mhz) * 1e6 / step) * step;
    if (static_cast<float>(hz / 1e6) != mhz) continue;
    const auto tens = static_cast<long long>(hz / 10 + 0.5);
    return pellard::ustring::format(L"SL!F=%lld.%05lld", tens / 100000, tens % 100000);
  }
  throw pellard::CWinException(
      __FILE__, __LINE__, __func__, L"Satel", 87,
      pellard::ustring::format(L"%.7g MHz cannot be sent: the radio takes a channel frequency in MHz with at most "
                               L"five decimals",
                               static_cast<double>(mhz)));
}

}  // namespace

std::shared_ptr<IPropertySet> ReturnValue(const pellard::ustring& text) {
  auto set = std::make_shared<CPropertySet>();
  set->Add(std::make_shared<CProperty>(L"ReturnValue", CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0,
                                       pellard::Variant(text)));
  return set;
}

std::vector<CModemParameter::ValueEntry> BuildFrequencyOptions(std::uint32_t low1, std::uint32_t high1,
                                                               std::uint32_t low2, std::uint32_t high2,
                                                               std::uint32_t spacing, const SoftVersion& version) {
  if (version.Above(3, 58)) {
    if (spacing == 12500 || spacing == 25000) spacing = 6250;
    else if (spacing == 20000) spacing = 10000;
  }
  std::vector<CModemParameter::ValueEntry> options;
  if (spacing == 0) return options;
  std::set<std::uint64_t> frequencies;
  for (const auto& [low, high] : {std::pair{low1, high1}, std::pair{low2, high2}}) {
    for (std::uint64_t f = low; low <= high && f <= high; f += spacing) frequencies.insert(f);
  }
  options.reserve(frequencies.size());
  for (const std::uint64_t f : frequencies) {
    const double mhz = static_cast<double>(f) * 0.000001;
    options.push_back({pellard::Variant::R4(static_cast<float>(mhz)), pellard::ustring::format(L"%.5f", mhz), L"", 0});
  }
  return options;
}

std::shared_ptr<IPropertySet> CAddChannel::GetModemArguments(CModem& modem) {
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  const std::uint32_t low1 = Hz(stream, L"SL!D?", 1e6);
  const std::uint32_t high1 = Hz(stream, L"SL!U?", 1e6);
  const std::uint32_t low2 = Hz(stream, L"SL!W?", 1e6);
  const std::uint32_t high2 = Hz(stream, L"SL!Y?", 1e6);
  const std::uint32_t spacing = Hz(stream, L"SL&W?", 1e3);
  SoftVersion version;
  ReadVersion(stream, version);
  const auto options = BuildFrequencyOptions(low1, high1, low2, high2, spacing, version);
  auto set = std::make_shared<CPropertySet>();
  auto frequency = std::make_shared<CModemParameter>(0, L"Frequency", CProperty::ACCESS_FULL, pellard::VT_R4, 0, 0,
                                                     std::span<const CModemParameter::ValueEntry>(options), true);
  frequency->SetValueForced(pellard::Variant::R4(0));
  set->Add(frequency);
  return set;
}

std::shared_ptr<IPropertySet> CAddChannel::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                          CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  if (!arguments) NoArgument(__func__, L"no arguments");
  pellard::Variant value;
  if (!arguments->GetValueById(L"Frequency", &value)) NoArgument(__func__, L"no Frequency");
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_R4, value, 0) || !(value.fltVal() > 0)) {
    NoArgument(__func__, L"no Frequency");
  }
  const float wanted = value.fltVal();
  const pellard::ustring setting = ChannelSetting(wanted);
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  for (const CModemParameter::ValueEntry& channel : ReadChannels(stream)) {
    pellard::Variant listed = channel.value;
    if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_R4, listed, 0) && listed.fltVal() == wanted) {
      return ReturnValue(L"This frequency is already in the list.");
    }
  }
  stream.WriteLine(setting);
  const auto result = ReturnValue(Collect(stream));
  Save(stream);
  return result;
}

std::shared_ptr<IPropertySet> CDeleteAllChannels::GetModemArguments(CModem&) {
  return std::make_shared<CPropertySet>();
}

std::shared_ptr<IPropertySet> CDeleteAllChannels::ExecuteOnModem(const std::shared_ptr<IPropertySet>&, CModem& modem,
                                                                 int* reboot) {
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  if (reboot) *reboot = 0;
  stream.WriteLine(L"SL!C0");
  const auto result = ReturnValue(Collect(stream));
  Save(stream);
  return result;
}

std::shared_ptr<IPropertySet> CFactoryReset::GetModemArguments(CModem&) { return std::make_shared<CPropertySet>(); }

std::shared_ptr<IPropertySet> CFactoryReset::ExecuteOnModem(const std::shared_ptr<IPropertySet>&, CModem& modem,
                                                            int* reboot) {
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  // The radio may restart whatever it answers: the caller reconnects in any case.
  if (reboot) *reboot = 1;
  stream.Write(L"SL*R>");
  pellard::ustring reply;
  pellard::ustring matched;
  stream.ReadUntil(reply, matched, kRestored, kSaveMs, false);
  if (!IsAnswer(matched, kRestored)) {
    throw pellard::CCommException(__FILE__, __LINE__, __func__, L"Satel", L"SL*R>", matched, L"Modem");
  }
  return nullptr;
}

}  // namespace corvel::SATELLINE_3AS
