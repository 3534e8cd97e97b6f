// Which driver a communication slot holds: its version file read back.
#include <pellard/exception.h>

#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"
#include "tessanlib/ports/driver/DriverVersionFile.h"

namespace tessanlib {

bool ReadInstalledDriverInfo(const CTPLUploadTarget& target, int slot, pellard::ustring& name,
                             pellard::ustring& version, pellard::ustring& description, pellard::ustring& id) {
  name.clear();
  version.clear();
  description.clear();
  id.clear();
  try {
    corvel::CZqvReceiverMate mate(target.GetReceiver(), target.GetCancelEvent(), 0u, 5u);
    // A slot without the file makes the receiver answer with an error.
    mate.GetComScriptInfo(slot, L"version");
    std::vector<std::uint8_t> bytes;
    DownloadDataFromReceiver(
        target, pellard::ustring::format(L"/%ls/script/version", corvel::zqv::ComSlotToPathText(slot)), bytes);
    const DriverVersionInfo info =
        ParseDriverVersionFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    name = info.name;
    version = info.version;
    description = info.description;
    id = info.id;
  } catch (const pellard::CCommException&) {
    return false;
  }
  return true;
}

}  // namespace tessanlib
