#include "sendrel/dialect/sodrin2commands.h"

#include "pellard/exception.h"
#include "pellard/wait.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/dialect/dialect.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::Sodrin2 {

namespace {

constexpr const wchar_t* kSodrin2commandsSource = L"Sodrin2";
constexpr std::uint32_t kSodrin2commandsBadArgument = 87;
constexpr std::uint32_t kBadReply = 1359;
constexpr std::uint32_t kSodrin2commandsCancelled = 1223;
constexpr int kOrders = 49;

// The argument a command takes: its Id, type and where its options come from.
enum class Options { None, Bands, Orders, Grid };
struct Argument {
  const wchar_t* id;
  pellard::VARTYPE vt;
  Options options;
};
constexpr Argument kSodrin2commandsBand{L"Band", pellard::VT_UI1, Options::Bands};
constexpr Argument kOrder{L"Order", pellard::VT_UI1, Options::Orders};
constexpr Argument kFrequency{L"Frequency", pellard::VT_UI2, Options::Grid};
constexpr Argument kEnable{L"Enable", pellard::VT_BOOL, Options::None};

struct Grid {
  double start;
  double end;
  double step;
};
constexpr Grid kGrids[] = {{450, 470, 0.0125}, {430, 450, 0.0125}, {410, 430, 0.0125}, {155, 175, 0.0125}, {155, 175, 0.01}};
constexpr const wchar_t* kBandTexts[] = {L"UHF460", L"UHF440", L"UHF420", L"VHF160", L"VHF160_20"};

std::vector<CModemParameter::ValueEntry> EntriesOf(Options options, int band) {
  std::vector<CModemParameter::ValueEntry> entries;
  if (options == Options::Bands) {
    for (int i = 0; i < static_cast<int>(std::size(kBandTexts)); ++i) {
      entries.push_back({pellard::Variant::Int(i), kBandTexts[i], L"", 0});
    }
  } else if (options == Options::Orders) {
    for (int i = 0; i < kOrders; ++i) entries.push_back({pellard::Variant::Int(i), pellard::ustring::i64toa(i), L"", 0});
  } else if (options == Options::Grid) {
    entries = FrequencyGrid(band);
  }
  return entries;
}

std::shared_ptr<CProperty> Sodrin2commandsMake(const Argument& argument, int band = 0) {
  if (argument.options == Options::None) {
    return std::make_shared<CProperty>(argument.id, CProperty::ACCESS_FULL, argument.vt, 0, 0, pellard::Variant::Int(0));
  }
  const auto entries = EntriesOf(argument.options, band);
  auto property = std::make_shared<CModemParameter>(0, argument.id, CProperty::ACCESS_FULL, argument.vt, 0, 0, entries, true);
  property->SetValue(pellard::Variant::Int(0), pellard::LCID_EN_US);
  return property;
}

std::shared_ptr<IPropertySet> Template(std::initializer_list<const Argument*> arguments) {
  auto set = std::make_shared<CPropertySet>();
  for (const Argument* argument : arguments) set->Add(Sodrin2commandsMake(*argument));
  return set;
}

// The arguments' values as numbers, in order; 87 before anything goes out when one is missing.
std::vector<int> Numbers(const std::shared_ptr<IPropertySet>& arguments, std::initializer_list<const Argument*> wanted) {
  std::vector<int> numbers;
  for (const Argument* argument : wanted) {
    pellard::Variant v;
    if (!arguments || !arguments->GetValueById(argument->id, &v) ||
        !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_INT, v, 0)) {
      throw pellard::CWinException(PELLARD_HERE, kSodrin2commandsSource, kSodrin2commandsBadArgument, argument->id);
    }
    // true is -1 as a VARIANT number: the modem takes 1.
    numbers.push_back(argument->vt == pellard::VT_BOOL ? (v.intVal() != 0 ? 1 : 0) : v.intVal());
  }
  return numbers;
}

// Runs fn with a stream on the modem under its operation lock.
template <class Fn>
void WithStream(CModem& modem, Fn&& fn) {
  pellard::CLocker lock(modem.GetOperationLock());
  modem.BeginOperation();
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Clear();
  fn(stream);
}

void Set(CModem& modem, const pellard::ustring& command) {
  WithStream(modem, [&](CModemStream& stream) { dialect::SendSetCommand(kSodrin2commandsSource, stream, command); });
}

pellard::ustring Sodrin2commandsLine(const wchar_t* key, const std::vector<int>& numbers) {
  pellard::ustring line = pellard::ustring(L"set,modem/uhf/") + key;
  for (const int n : numbers) line += L"," + pellard::ustring::i64toa(n);
  return line;
}

void Pause(CModem& modem, std::uint32_t ms) {
  if (pellard::Sleep(ms, &modem.GetCancelEvent())) {
    throw pellard::CWinException(PELLARD_HERE, kSodrin2commandsSource, kSodrin2commandsCancelled, L"cancelled");
  }
}

}  // namespace

std::vector<CModemParameter::ValueEntry> FrequencyGrid(int band) {
  const Grid& grid = band >= 1 && band <= 4 ? kGrids[band] : kGrids[0];
  std::vector<CModemParameter::ValueEntry> entries;
  int index = 0;
  // The sum stays just below the end after the last full step: the end is the last entry.
  for (double mhz = grid.start; mhz < grid.end; mhz += grid.step, ++index) {
    entries.push_back({pellard::Variant::Int(index), pellard::ustring::format(L"%.4f", mhz), L"", 0});
  }
  return entries;
}

namespace {

std::shared_ptr<IPropertySet> FactoryResetArguments(CModem&) { return std::make_shared<CPropertySet>(); }

std::shared_ptr<IPropertySet> FactoryResetRun(const std::shared_ptr<IPropertySet>&, CModem& modem,
                                                            int* reboot) {
  if (reboot) *reboot = 1;
  WithStream(modem, [&](CModemStream& stream) {
    dialect::SendSetCommand(kSodrin2commandsSource, stream, L"set,modem/uhf/default", dialect::kFlashWriteMs);
  });
  return nullptr;
}

std::shared_ptr<IPropertySet> SetBandArguments(CModem&) { return Template({&kSodrin2commandsBand}); }

std::shared_ptr<IPropertySet> SetBandRun(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                                       int* reboot) {
  if (reboot) *reboot = 0;
  const auto numbers = Numbers(arguments, {&kSodrin2commandsBand});
  WithStream(modem, [&](CModemStream& stream) {
    dialect::SendSetCommand(kSodrin2commandsSource, stream, Sodrin2commandsLine(L"swmodemfreqimg", numbers));
    // The modem restarts on the new band; it is back when it answers the escape.
    for (int attempt = 0; attempt < kSetBandTries; ++attempt) {
      Pause(modem, modem.GetGuardTimeBefore());
      stream.Write(L"++++");
      Pause(modem, modem.GetGuardTimeAfter());
      pellard::ustring reply;
      pellard::ustring matched;
      if (stream.ReadUntil(reply, matched, L"OK\r\n", kSetBandAnswerMs, false) >= 0) break;
    }
  });
  // A modem that did not answer is restarting all the same: the caller reconnects.
  if (reboot) *reboot = 1;
  return nullptr;
}

std::shared_ptr<IPropertySet> AddChannelArguments(CModem& modem) {
  int band = 0;
  WithStream(modem, [&](CModemStream& stream) {
    const pellard::ustring text = dialect::QueryParameter(kSodrin2commandsSource, stream, L"print,modem/uhf/swmodemfreqimg");
    for (const wchar_t c : text) {
      if (c < L'0' || c > L'9' || band > 1000) break;
      band = band * 10 + (c - L'0');
    }
  });
  auto set = std::make_shared<CPropertySet>();
  set->Add(Sodrin2commandsMake(kOrder));
  set->Add(Sodrin2commandsMake(kFrequency, band));
  return set;
}

std::shared_ptr<IPropertySet> AddChannelRun(const std::shared_ptr<IPropertySet>& arguments,
                                                          CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  Set(modem, Sodrin2commandsLine(L"addch", Numbers(arguments, {&kOrder, &kFrequency})));
  return nullptr;
}

std::shared_ptr<IPropertySet> DelChannelArguments(CModem&) { return Template({&kOrder}); }

std::shared_ptr<IPropertySet> DelChannelRun(const std::shared_ptr<IPropertySet>& arguments,
                                                          CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  Set(modem, Sodrin2commandsLine(L"delch", Numbers(arguments, {&kOrder})));
  return nullptr;
}

std::shared_ptr<IPropertySet> SetChannelFCSArguments(CModem&) { return Template({&kOrder, &kEnable}); }

std::shared_ptr<IPropertySet> SetChannelFCSRun(const std::shared_ptr<IPropertySet>& arguments,
                                                             CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  Set(modem, Sodrin2commandsLine(L"fcsfreq", Numbers(arguments, {&kOrder, &kEnable})));
  return nullptr;
}

std::shared_ptr<IPropertySet> GetChannelFCSArguments(CModem&) { return Template({&kOrder}); }

std::shared_ptr<IPropertySet> GetChannelFCSRun(const std::shared_ptr<IPropertySet>& arguments,
                                                             CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  const auto numbers = Numbers(arguments, {&kOrder});
  pellard::ustring text;
  WithStream(modem, [&](CModemStream& stream) {
    // The query's second number is not the command's to choose: 0.
    text = dialect::QueryParameter(kSodrin2commandsSource, stream,
                                   L"print,modem/uhf/fcsfreq," + pellard::ustring::i64toa(numbers[0]) + L",0");
  });
  const std::size_t at = text.find(L"FCS:");
  if (at == std::wstring::npos) throw pellard::CWinException(PELLARD_HERE, kSodrin2commandsSource, kBadReply, text);
  const pellard::ustring flag(text.substr(at + 4));
  bool enabled = false;
  if (pellard::CompareNoCase(flag.substr(0, 6), L"Enable") == 0) {
    enabled = true;
  } else if (pellard::CompareNoCase(flag.substr(0, 7), L"Disable") != 0) {
    throw pellard::CWinException(PELLARD_HERE, kSodrin2commandsSource, kBadReply, text);
  }
  auto result = std::make_shared<CPropertySet>();
  result->Add(std::make_shared<CProperty>(L"ReturnValue", CProperty::ACCESS_READ_ONLY, pellard::VT_BOOL, 0, 0,
                                          pellard::Variant::Bool(enabled)));
  return result;
}

struct CommandRow {
  const wchar_t* name;
  CTableEscapeFunction::Arguments arguments;
  CTableEscapeFunction::Run run;
};
constexpr CommandRow kCommands[] = {
    {L"FactoryReset", &FactoryResetArguments, &FactoryResetRun},
    {L"SetBand", &SetBandArguments, &SetBandRun},
    {L"AddChannel", &AddChannelArguments, &AddChannelRun},
    {L"DelChannel", &DelChannelArguments, &DelChannelRun},
    {L"SetChannelFCS", &SetChannelFCSArguments, &SetChannelFCSRun},
    {L"GetChannelFCS", &GetChannelFCSArguments, &GetChannelFCSRun},
};

}  // namespace

void AddCommands(CModem& modem) {
  for (const CommandRow& row : kCommands) {
    modem.AddEscapeFunction(std::make_shared<CTableEscapeFunction>(row.name, row.arguments, row.run));
  }
}

}  // namespace corvel::Sodrin2
