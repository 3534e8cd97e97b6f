/*
 * Lists the modem models the simulator can play and starts them. FindPeer and ParseModemPair turn
 * typed names into rows of one constant table; StartModem checks a setup against its row, loads
 * the row's profile if no state was given, lets the row's make function build the device, and then
 * sets the line rate and the faults. The make functions differ in how they read the state, but all
 * hand back the device behind CHostedModem, so a caller deals with its wire alone. StartBehind
 * uses the same path for a second device on a cable. Failures come back as null or false with a
 * reason in error.
 */
#include "simulator/lib/modems/peertable.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <variant>

#include "pellard/variant.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/bluetooth/silentbluetoothsmartmodem.h"
#include "simulator/lib/modems/arwest/simarwestradio.h"
#include "simulator/lib/modems/statejson.h"
#include "simulator/lib/paramtree.h"
#include "simulator/lib/modems/blemodule.h"
#include "simulator/lib/modems/cellular/cellmodule.h"
#include "simulator/lib/modems/dialect/simdialectradio.h"
#include "simulator/lib/modems/ptypeer.h"
#include "simulator/lib/modems/simbootloader.h"
#include "simulator/lib/modems/simsatelradio.h"

namespace ferrox::sim {

namespace {

// A device object and the wire it speaks on.
template <class Device>
class CHosted final : public CHostedModem {
 public:
  explicit CHosted(std::unique_ptr<Device> device) : m_device(std::move(device)) {}
  // The reference lives as long as this object, which owns the device.
  ISimWire& Wire() override {
    // A device either is a wire itself or holds one. The test has to be "if constexpr": the branch
    // not taken is dropped, so a device of the first sort needs no Wire() of its own.
    if constexpr (std::is_base_of_v<ISimWire, Device>) return *m_device;
    else return m_device->Wire();
  }

 private:
  std::unique_ptr<Device> m_device;
};

// One key of a state file and where its value goes.
struct StateField {
  const char* key;
  // Points into a state object of the caller, which must stay in place until ReadState returns.
  // The type held here also decides which JSON type the key accepts.
  std::variant<std::string*, bool*> target;
};

// Reads a state file's JSON object into the fields; a key the device does not know, or a value
// of the wrong type, is an error.
bool ReadState(const std::string& json, std::initializer_list<StateField> fields, std::string& error) {
  // An empty text is not JSON but is accepted here: the fields keep their defaults.
  if (json.empty()) return true;
  rapidjson::Document doc;
  if (!ParseStateObject(json, doc, "the device's state", error)) return false;
  // Values are written as the keys come, so after an error the fields before it are already
  // changed and the caller has to throw the state away, as MakeBle does.
  for (auto member = doc.MemberBegin(); member != doc.MemberEnd(); ++member) {
    const std::string key = member->name.GetString();
    const StateField* field = nullptr;
    for (const StateField& candidate : fields) {
      if (key == candidate.key) field = &candidate;
    }
    if (!field) {
      std::string known;
      for (const StateField& candidate : fields) known += std::string(known.empty() ? "" : ", ") + candidate.key;
      // The list is empty for a model that passes no fields, such as the boot loader; there any
      // key ends in this error.
      error = "unknown key \"" + key + "\" (" + (known.empty() ? std::string("this model has none") : known) + ")";
      return false;
    }
    const rapidjson::Value& value = member->value;
    // get_if gives null when the variant holds the other type. Its result points to the stored
    // pointer, hence the two stars where the value is written.
    if (auto* text = std::get_if<std::string*>(&field->target)) {
      if (!value.IsString()) {
        error = "\"" + key + "\" is to be a text";
        return false;
      }
      **text = value.GetString();
    } else if (auto* flag = std::get_if<bool*>(&field->target)) {
      if (!value.IsBool()) {
        error = "\"" + key + "\" is to be true or false";
        return false;
      }
      **flag = value.GetBool();
    }
  }
  return true;
}

std::unique_ptr<CHostedModem> MakeBle(const PeerRow&, const ModemSetup& setup, std::string& error) {
  BleModuleState state;
  // The list holds addresses inside state, so state may be moved into the device only after this
  // call.
  if (!ReadState(setup.state,
                 {{"address", &state.address}, {"name", &state.name}, {"pin", &state.pin},
                  {"radio", &state.radio}, {"serial", &state.serial}, {"hardware", &state.hardware},
                  {"firmware", &state.firmware}, {"vendor", &state.vendor}},
                 error))
    return nullptr;
  auto device = setup.port ? std::make_unique<CSimBleModule>(setup.port, std::move(state))
                           : std::make_unique<CSimBleModule>(std::move(state));
  return std::make_unique<CHosted<CSimBleModule>>(std::move(device));
}

std::unique_ptr<CHostedModem> MakeBootLoader(const PeerRow& row, const ModemSetup& setup, std::string& error) {
  // With no fields to fill, this lets an empty state or an empty JSON object through and refuses
  // any key.
  if (!ReadState(setup.state, {}, error)) return nullptr;
  CSimBootLoader::Options options;
  // The rate goes in at construction as well; StartModem works out the same one, asked rate before
  // the row's, when it sets the wire.
  options.rate = setup.rate ? setup.rate : row.rate;
  auto device = setup.port ? std::make_unique<CSimBootLoader>(setup.port, std::move(options))
                           : std::make_unique<CSimBootLoader>(std::move(options));
  return std::make_unique<CHosted<CSimBootLoader>>(std::move(device));
}

// The SL radio: its state is the whole profile (values, units, channels).
std::unique_ptr<CHostedModem> MakeSatelSl(const PeerRow&, const ModemSetup& setup, std::string& error) {
  CSimSatelRadio::Options options;
  // An empty text would not parse as JSON, so it is replaced by an object without keys.
  // ParseSlProfile gives the reason in error when it returns nothing.
  options.sl = CSimSatelRadio::ParseSlProfile(setup.state.empty() ? std::string("{}") : setup.state, error);
  if (!options.sl) return nullptr;
  // Faults count blocks from 1 and this option counts from 0: "nak:3" gives 2. The option is left
  // alone when no nak is given.
  if (const unsigned block = NakBlock(setup.faults)) options.programFaultAt = static_cast<int>(block - 1);
  auto device = setup.port ? std::make_unique<CSimSatelRadio>(setup.port, std::move(options))
                           : std::make_unique<CSimSatelRadio>(std::move(options));
  return std::make_unique<CHosted<CSimSatelRadio>>(std::move(device));
}

// The "@NN" radios: the state is the whole profile; a radio without one listens in command mode
// from the start, as a firmware loader finds it.
std::unique_ptr<CHostedModem> MakeArWest(const PeerRow&, const ModemSetup& setup, std::string& error) {
  CSimArWestRadio::Options options;
  if (!setup.state.empty()) {
    auto state = CSimArWestRadio::ParseProfile(setup.state, error);
    if (!state) return nullptr;
    options.state = std::move(*state);
  } else {
    options.commandMode = true;
  }
  // Counted from 0 as well, so "nak:1" refuses packet 0.
  if (const unsigned block = NakBlock(setup.faults)) options.nakPacket = static_cast<int>(block - 1);
  auto device = setup.port ? std::make_unique<CSimArWestRadio>(setup.port, std::move(options), setup.second)
                           : std::make_unique<CSimArWestRadio>(std::move(options), setup.second);
  return std::make_unique<CHosted<CSimArWestRadio>>(std::move(device));
}

// A cellular module: the row's id picks its face, the state is the family's profile.
std::unique_ptr<CHostedModem> MakeCellular(const PeerRow& row, const ModemSetup& setup, std::string& error) {
  // Looked up by the full id, maker included. A row added to kPeers with this make function needs
  // a face under the same id, or it fails when it is started, not when it is built.
  const CellFace* face = FindCellFace(row.id);
  if (!face) {
    error = "no simulated module for " + std::string(row.id);
    return nullptr;
  }
  std::optional<CSimCellModule::State> state = CSimCellModule::ParseState(setup.state, error);
  if (!state) return nullptr;
  auto device = setup.port ? std::make_unique<CSimCellModule>(setup.port, *face, std::move(*state))
                           : std::make_unique<CSimCellModule>(*face, std::move(*state));
  // A module keeps its line rate: a host at another one is garbled.
  device->SetRate(row.rate);
  return std::make_unique<CHosted<CSimCellModule>>(std::move(device));
}

// The parameter dialect's radios: the state is the whole profile.
std::unique_ptr<CHostedModem> MakeDialect(const PeerRow&, const ModemSetup& setup, std::string& error) {
  // Without keys the profile leaves the fields of State at their defaults, such as the escape
  // "++++" and the guard of 150 ms.
  auto state = CSimDialectRadio::ParseProfile(setup.state.empty() ? std::string("{}") : setup.state, error);
  if (!state) return nullptr;
  // Only the arm that is chosen runs, so the state is moved once. setup.second may be null: the
  // radio then plays the stub for the device behind it.
  auto device = setup.port ? std::make_unique<CSimDialectRadio>(setup.port, std::move(*state), setup.second)
                           : std::make_unique<CSimDialectRadio>(std::move(*state), setup.second);
  return std::make_unique<CHosted<CSimDialectRadio>>(std::move(device));
}

// The length comes from sizeof and not from a search for the terminator, so a zero byte inside the
// data does not cut it short.
constexpr std::string_view kHandshake(corvel::CC2541_Silent::CBluetoothSmartModem::kHandshake,
                                      sizeof(corvel::CC2541_Silent::CBluetoothSmartModem::kHandshake));
constexpr std::string_view kHandshakeAnswer(corvel::CC2541_Silent::CBluetoothSmartModem::kHandshakeAnswer,
                                            sizeof(corvel::CC2541_Silent::CBluetoothSmartModem::kHandshakeAnswer));

// After the make function come the profile's file name (empty: none is read), the line rate,
// whether the model carries a second device and whether it takes uploads. StartModem refuses a
// second device or a nak fault by these two flags, so a make function that ignores either needs
// false there. The inner braces hold the escape text, its guard in milliseconds, a command and a
// text to find in the answer.
constexpr PeerRow kPeers[] = {
    {"Orvanta|CC2541_BLE", &MakeBle, "cc2541_ble.json", CSimBleModule::kRate, false, false, "PLC6",
     {"+++", CSimBleModule::kGuardMs, "ATI\r\n", "PID"}},
    {"Orvanta|CC2541_BLE_S", &MakeBootLoader, "", 115200, false, true, "PLC6", {"", 0, kHandshake, kHandshakeAnswer}},
    {"Satel|SATELLINE-3AS", &MakeSatelSl, "satel-3as.json", 9600, false, false, "HZ5",
     {"SL+++", 1000, "SL%D?\r", "SATELLINE-3AS"}},
    {"Satel|EASy-35W_SURV", &MakeSatelSl, "easy35w-surv.json", 9600, false, false, "HZ5",
     {"\33\33\33\33Q\t\t\t\t\tSL+++", 1000, "SL%V?\r", "V06.24."}},
    {"Orvanta|Quessa_SURV", &MakeSatelSl, "quessa.json", 38400, false, true, "HZ5",
     {"\33\33\33\33Q\t\t\t\t\tSL+++", 1000, "SL%V?\r", "V06.25."}},
    {"Satel|SATELLINE_M3-TR4", &MakeSatelSl, "satel-m3tr4.json", 9600, false, false, "Arvex Q5",
     {"+\t+\t+\t", 1000, "SL%D?\r", "M3-TR4"}},
    {"Satel|SATEL_TR4+", &MakeSatelSl, "satel-tr4plus.json", 9600, false, false, "Arvex Q5",
     {"+\t+\t+\t", 1000, "SL%D?\r", "SATEL-TR4+"}},
    {"Satel|EASy-35W", &MakeSatelSl, "easy35w.json", 9600, false, false, "HZ5",
     {"\33\33\33\33Q\t\t\t\t\tSL+++", 1000, "SL%V?\r", "V06.24."}},
    {"Satel|SATELLINE_M3-R3", &MakeSatelSl, "satel-m3r3.json", 9600, false, false, "ARVEX_Q4",
     {"+\t+\t+", 1000, "SL%D?\r", "M3-R3"}},
    {"Orvanta|Soren2", &MakeArWest, "soren2.json", 9600, true, true, "WQ2", {"++++", 70, "ATI\r\n", "Soren Radio II"}},
    {"ArWest|AW401", &MakeArWest, "arwest-aw401.json", 9600, true, true, "HZ5", {"++++", 100, "ATI\r\n", "AW401"}},
    {"ArWest|AW435", &MakeArWest, "arwest-aw435.json", 9600, false, true, "", {"++++", 100, "ATI\r\n", "AW435Tc"}},
    {"Orvanta|VIMBRA_UHF", &MakeDialect, "vimbra-uhf.json", 9600, false, false, "WQ-7",
     {"++++", 150, "ATI\r\n", "Modem Vimbra UHF"}},
    {"Orvanta|Tolvan+", &MakeDialect, "tolvan-plus.json", 9600, true, false, "WQ2",
     {"++++", 0, "ATI\r\n", "TolvanPlus"}},
    {"Orvanta|VIMBRA_FH", &MakeDialect, "vimbra-fh.json", 9600, false, false, "WQ-7",
     {"++++", 0, "ATI\r\n", "Modem Vimbra FH "}},
    {"Orvanta|Tamsel", &MakeDialect, "tamsel.json", 9600, false, false, "", {"++++", 150, "ATI\r\n", "Modem Tamsel "}},
    {"Orvanta|Sodrin1", &MakeDialect, "uhf460.json", 115200, false, false, "WQ2",
     {"++++", 500, "ATI\r\n", "Modem UHF460 "}},
    {"Orvanta|Sodrin2", &MakeDialect, "sodrin2.json", 9600, true, false, "WQ2",
     {"++++", 150, "ATI\r\n", " Sodrin2 "}},
    {"Orvanta|ODC_RX_UHF", &MakeDialect, "ondrel-rx-uhf.json", 9600, false, false, "WQ-7",
     {"++++", 150, "ATI\r\n", "Modem Ondrel Rx"}},
    {"Orvanta|ODC_RX_FH", &MakeDialect, "ondrel-rx-fh.json", 9600, false, false, "WQ-7",
     {"++++", 0, "ATI\r\n", "Mode: FH"}},
    {"Cinterion|HC25", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI\r\n", "HC25"}},
    {"Cinterion|HC28", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI\r\n", "HC28"}},
    {"Cinterion|PHS8", &MakeCellular, "cellular.json", 115200, false, false, "ARVEX_Q4",
     {"", 0, "ATI\r\n", "PHS8"}},
    {"Motorola|C24", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI7\r\n", "C24"}},
    {"Motorola|G24", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI7\r\n", "G24"}},
    {"Motorola|H24", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI7\r\n", "H24"}},
    {"Wavecom|Q24/G", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI0\r\n", "WAVECOM"}},
    {"Wavecom|Q26/G", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI0\r\n", "WAVECOM"}},
    {"Wavecom|Q24/C", &MakeCellular, "cellular.json", 115200, false, false, "", {"", 0, "ATI0\r\n", "WAVECOM"}},
    {"Wavecom|Q26Elite", &MakeCellular, "cellular.json", 115200, false, false, "",
     {"", 0, "ATI0\r\n", "WAVECOM"}},
    {"Orvanta|K77RX/UE866-EU", &MakeCellular, "cellular.json", 115200, false, false, "",
     {"", 0, "ATI4\r\n", "UE866-EU"}},
    {"Orvanta|K77RX/UE866-N3G", &MakeCellular, "cellular.json", 115200, false, false, "",
     {"", 0, "ATI4\r\n", "UE866-N3G"}},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Compares whole names, so "EASy-35W" does not match the row of "EASy-35W_SURV".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Binary mode keeps the bytes as they are in the file. False means it could not be opened; an
// empty file gives true and an empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

std::span<const PeerRow> PeerTable() { return kPeers; }

// Takes the whole id or the part after the bar, in any case: "satel|easy-35w" and "easy-35w" find
// the same row. The first match wins, so two makers with the same model name could be told apart
// by the whole id alone. The row is part of a constant table and the pointer stays valid for the
// whole run.
const PeerRow* FindPeer(std::string_view model) {
  for (const PeerRow& row : kPeers) {
    const std::size_t bar = row.id.find('|');
    if (EqualNoCase(row.id, model) || (bar != std::string_view::npos && EqualNoCase(row.id.substr(bar + 1), model)))
      return &row;
  }
  return nullptr;
}

// Gives whole ids, a form that FindPeer takes back as it is.
std::string KnownModels() {
  std::string list;
  for (const PeerRow& row : kPeers) list += std::string(list.empty() ? "" : ", ") + std::string(row.id);
  return list;
}

// Exact matches alone count. ModemRates reads the same table, so the rates it lists are the ones
// accepted here.
bool IsModemRate(unsigned rate) {
  for (const LineSpeed& row : LineSpeeds()) {
    if (row.rate == rate) return true;
  }
  return false;
}

std::string ModemRates() {
  std::string list;
  for (const LineSpeed& row : LineSpeeds()) list += (list.empty() ? "" : ", ") + std::to_string(row.rate);
  return list;
}

std::string ProfileDir() { return CParamTree::DataFile("radios"); }

// Splits at the first colon: "Soren2:CC2541_BLE" gives the radio's row and the Bluetooth module's
// row, "Soren2" alone gives its row and null. An id with a colon in it could not be typed here.
// first and second are written on success and left untouched on an error.
bool ParseModemPair(std::string_view text, const PeerRow*& first, const PeerRow*& second, std::string& error) {
  const std::size_t colon = text.find(':');
  const std::string_view names[2] = {text.substr(0, colon),
                                     colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1)};
  const PeerRow* rows[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    // Tells a missing colon from one with nothing behind it: "Soren2:" goes on to look up an empty
    // name and fails as an unknown model.
    if (i == 1 && colon == std::string_view::npos) break;
    rows[i] = FindPeer(names[i]);
    if (!rows[i]) {
      error = "unknown model \"" + std::string(names[i]) + "\" (known: " + KnownModels() + ")";
      return false;
    }
  }
  // The flag matters for the first device; the second is not asked whether it could carry another.
  if (rows[1] && !rows[0]->carriesSecond) {
    std::string carriers;
    for (const PeerRow& row : kPeers) {
      if (row.carriesSecond) carriers += std::string(carriers.empty() ? "" : ", ") + std::string(row.id);
    }
    error = std::string(rows[0]->id) + " carries no second device (models that do: " +
            (carriers.empty() ? std::string("none yet") : carriers) + ")";
    return false;
  }
  first = rows[0];
  second = rows[1];
  return true;
}

std::unique_ptr<CHostedModem> StartModem(const PeerRow& row, const ModemSetup& setup, std::string& error) {
  // Both checks come before the profile is read or a device is built, so a setup that does not fit
  // its row costs nothing and leaves nothing behind.
  if (NakBlock(setup.faults) && !row.takesUploads) {
    error = std::string(row.id) + " takes no uploads: nak does not apply";
    return nullptr;
  }
  if (setup.second && !row.carriesSecond) {
    error = std::string(row.id) + " carries no second device";
    return nullptr;
  }
  // setup is const, so the profile's text goes into a copy, and that copy is what the make
  // function sees.
  ModemSetup given = setup;
  // A state given by the caller replaces the profile file as a whole; the two are not merged.
  if (given.state.empty() && !row.profile.empty()) {
    const std::string path = ProfileDir() + "/" + std::string(row.profile);
    if (!ReadFile(path, given.state)) {
      error = "cannot read the profile " + path;
      return nullptr;
    }
  }
  std::unique_ptr<CHostedModem> modem;
  // An exception from building the device becomes an error text here, so callers have one way of
  // failure to handle.
  try {
    modem = row.make(row, given, error);
  } catch (const std::exception& e) {
    error = std::string(row.id) + ": " + e.what();
    return nullptr;
  }
  if (!modem) {
    // The make functions give the bare reason; the model's id is put in front here, once for all
    // of them.
    error = std::string(row.id) + ": " + error;
    return nullptr;
  }
  // An asked rate goes before the row's. With no rate asked, no port given and a wire that reports
  // 0, the wire is left at 0.
  const unsigned rate = setup.rate ? setup.rate : row.rate;
  // A device with a rate of its own keeps it unless one is asked for; on a cable the device's
  // end takes the rate in any case.
  if (setup.rate || setup.port || modem->Wire().Rate() != 0) modem->Wire().SetRate(rate);
  modem->Wire().SetFaults(setup.faults);
  return modem;
}

std::unique_ptr<CHostedModem> StartBehind(const PeerRow& row, const std::shared_ptr<corvel::IPort>& farEnd,
                                          const std::shared_ptr<corvel::IPort>& nearEnd, std::string& error) {
  // No state, rate, faults or further device are set, so the device starts from its row's profile
  // at its row's rate.
  ModemSetup setup;
  setup.port = farEnd;
  auto modem = StartModem(row, setup, error);
  // Returns before the near end is touched, so a failed start leaves its settings as they were.
  if (!modem) return nullptr;
  auto settings = nearEnd->GetSettings();
  // The near end has to run at the device's rate, or the bytes between them would arrive garbled.
  // A wire that reports 0 has no rate to copy, so the row's is used. The other settings stay as
  // GetSettings gave them.
  settings->SetValueById(L"BaudRate", pellard::Variant::UInt(modem->Wire().Rate() ? modem->Wire().Rate() : row.rate));
  nearEnd->SetSettings(settings);
  return modem;
}

}  // namespace ferrox::sim
