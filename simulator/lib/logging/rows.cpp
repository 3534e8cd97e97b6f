#include "simulator/lib/logging/logcommands.h"

namespace ferrox::sim {

namespace {

constexpr DispatchRow kLoggingRows[] = {
    {L"create", L":", &HandleLogCreate},
    {L"set", L"/cur/file/", &HandleFilePortSet},
    {L"dm", L"/cur/file/", &HandleFilePortStop},
    {L"list", L"\"", &HandleFileExists},
    {L"print", L"", &HandleRotationCount, &IsRotationCount},
    {L"set", L"", &HandleRotationForce, &IsRotationForce},
    {L"event", L"", &HandleEvent},
};

}  // namespace

std::span<const DispatchRow> LoggingRows() {
  return kLoggingRows;
}

}  // namespace ferrox::sim
