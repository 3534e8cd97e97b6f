// A settings file of any bytes, matched against the shipped dictionary and written as the import
// writes it, through a receiver that takes every command: every line the writing composes is one
// command as the receiver reads it (one unit, one command, no tag, no checksum, no line end),
// whatever the file's values hold.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "simulator/lib/commandline.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/ReceiverAccessor.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/Variable.h"

namespace {

// The simulated receiver's identity, so the dictionary's current forms apply; a list parameter
// prints ten items, so every element a file names has its place.
class TakingAccessor final : public MIVO2JSON::ReceiverAccessor {
 public:
  bool Execute(const std::string& command, std::string& reply) override {
    const auto units = ferrox::sim::SplitUnits(command);
    if (units.size() != 1 || ferrox::sim::SplitLine(command).size() != 1) __builtin_trap();
    if (command.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) __builtin_trap();
    const ferrox::sim::CommandItem item = ferrox::sim::ParseItem(units.front());
    if (!item.tag.empty() || item.hasChecksum || item.text != command) __builtin_trap();
    if (command == "print,/par/rcv/ver/main") {
      reply = "4.2.1 Jan,15,2024";
    } else if (command == "print,/par/rcv/model") {
      reply = "ARVEX_Q4";
    } else if (command == "print,/par/rcv/ver/board") {
      reply = "MBS_2.1";
    } else if (command.rfind("print,", 0) == 0) {
      reply = "{a,b,c,d,e,f,g,h,i,j}";
    } else {
      reply.clear();
    }
    return true;
  }
};

void SelectAll(MIVO2JSON::Element& e) {
  e.SetSelected(true);
  if (auto* o = dynamic_cast<MIVO2JSON::Object*>(&e)) {
    for (const auto& child : o->GetChildren()) SelectAll(*child);
  }
}

const MIVO2JSON::Dictionary& Shipped() {
  static const auto dictionary = [] {
    auto d = std::make_unique<MIVO2JSON::Dictionary>();
    pellard::ustring error;
    if (!d->Load(pellard::ustring::fromUtf8(FERROX_FUZZ_DICTIONARY), error)) __builtin_trap();
    return d;
  }();
  return *dictionary;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document file;
  if (!MIVO2JSON::ParseSettingsText(text, file)) return 0;
  const std::shared_ptr<MIVO2JSON::Object> root = Shipped().CopySubtree("/Receiver");
  if (!root) __builtin_trap();
  MIVO2JSON::Object::FromJSON(*root, file, true, true);
  SelectAll(*root);
  TakingAccessor accessor;
  MIVO2JSON::Object::WriteToReceiver(*root, accessor, nullptr, nullptr);
  return 0;
}
