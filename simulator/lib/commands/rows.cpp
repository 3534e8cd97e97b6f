#include <array>

#include "simulator/lib/commandtable.h"

namespace ferrox::sim {

namespace {

constexpr std::array<DispatchRow, 4> kRows = {{
    {L"", L"", &HandleEmpty},
    {L"print", L"", &HandlePrint},
    {L"list", L"", &HandleList},
    {L"set", L"", &HandleSet},
}};

}  // namespace

std::span<const DispatchRow> PlainRows() {
  return kRows;
}

}  // namespace ferrox::sim
