#include "simulator/lib/ports/portstate.h"

#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

const std::vector<std::wstring>& PortSettingNames() {
  static const std::vector<std::wstring> names = {L"rate",  L"bits", L"parity", L"stops", L"rtscts", L"rts",
                                                  L"imode", L"echo", L"dup",    L"ewrap", L"eoff",   L"open"};
  return names;
}

const std::vector<std::wstring>& SimulatedPorts() {
  static const std::vector<std::wstring> ports = {L"dev/ser/a", L"dev/ser/b", L"dev/ser/c",
                                                  L"dev/ser/d", L"dev/usb/a", L"dev/tcp/a"};
  return ports;
}

std::map<std::wstring, std::wstring> SnapshotPorts(const CSimReceiver& receiver,
                                                   const std::vector<std::wstring>& ports) {
  std::map<std::wstring, std::wstring> state;
  auto take = [&](const std::wstring& path) {
    if (auto value = receiver.GetValue(path)) state[path] = *value;
  };
  for (const std::wstring& port : ports) {
    for (const std::wstring& name : PortSettingNames()) take(L"/par/" + port + L"/" + name);
    take(L"/par/out/" + port);
  }
  for (const wchar_t* power :
       {L"/par/pwr/cell", L"/par/pwr/uhf", L"/par/pwr/switch/1", L"/par/pwr/switch/2"}) {
    take(power);
  }
  return state;
}

}  // namespace ferrox::sim
