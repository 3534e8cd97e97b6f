// XML data files: any bytes load or are refused (never a crash); a loaded document saved and
// loaded again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pellard/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pellard::xml::Document doc;
  if (!doc.loadBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (!doc.documentElement().isNull()) __builtin_trap();  // a failed load leaves it empty
    return 0;
  }
  const std::string saved = doc.toBytes();
  pellard::xml::Document again;
  if (!again.loadBytes(saved) || again.toBytes() != saved) __builtin_trap();
  return 0;
}
