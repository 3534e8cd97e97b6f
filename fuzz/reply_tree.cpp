// The parameter cache's reply parser on hostile input: any reply to any request must be stored or
// refused without crashing, hanging or growing without bound, and every query after it must work.
//
// Input: the first byte picks the request, the rest (UTF-8) is the reply; a "\n" in the rest
// splits off a path that is then invalidated and queried.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "tavrin/firmwarecache.h"

namespace {

constexpr const wchar_t* kRequests[] = {
    L"list,/par/dev",       L"list,/dev/usb", L"print,/par/pos:on",       L"list,/par/antdb/ids/id",
    L"print,/par/out/a:on", L"list,dev",      L"set,/par/pos/elev,{a=1}", L"print,/par/x",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const wchar_t* request = kRequests[data[0] % (sizeof kRequests / sizeof kRequests[0])];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = rest.find('\n');
  const pellard::ustring reply = pellard::ustring::fromUtf8(rest.substr(0, split));
  const pellard::ustring path = split == std::string_view::npos
                                    ? pellard::ustring(L"/par/dev/ser")
                                    : pellard::ustring::fromUtf8(rest.substr(split + 1));

  corvel::CFirmwareCache cache;
  cache.Update(request, reply);
  pellard::ustring found;
  cache.Find(request, found);
  // What the cache answers is itself a reply it must take (or refuse) without harm.
  corvel::CFirmwareCache again;
  again.Update(request, found);
  std::vector<pellard::ustring> names;
  cache.GetDirectChildrenNames(path, names);
  cache.GetRawParameterValue(path);
  cache.Invalidate(path);
  cache.Delete(pellard::ustring(L"list,") + path);
  cache.Find(request, found);
  return 0;
}
