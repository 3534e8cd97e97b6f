#include "tavrin/listeners/cpuload_bodies.h"

#include <vector>

namespace corvel::bodies {

ICPULoadListener::CPU_LOAD ParseCL(std::wstring_view text) {
  ICPULoadListener::CPU_LOAD load;
  std::vector<pellard::ustring> items, parts;
  pellard::ustring(text).split(L',', items);
  for (const pellard::ustring& item : items) {
    if (item.split(L':', parts, true) != 2) continue;
    parts[0].trim(L" \t");
    parts[1].trim(L" \t");
    int value = 0;
    pellard::scan(parts[1], L"%d", &value);
    load[parts[0]] = static_cast<std::uint8_t>(value & 0xFF);
  }
  return load;
}

}  // namespace corvel::bodies
