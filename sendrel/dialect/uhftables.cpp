#include "sendrel/dialect/uhftables.h"

namespace corvel::dialect::uhf {

unsigned BaudOfCode(unsigned code) {
  constexpr unsigned kRates[] = {115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200, 14400};
  return code < std::size(kRates) ? kRates[code] : 115200;
}

}  // namespace corvel::dialect::uhf
