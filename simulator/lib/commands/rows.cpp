#include <span>

#include "simulator/lib/commands/refpoints.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/ppp/pppconnection.h"
#include "simulator/lib/files/copyjob.h"

namespace ferrox::sim {

namespace {

bool IsOn(std::wstring_view args) {
  return args == L"/par/sleep,on";
}
bool IsOff(std::wstring_view args) {
  return args == L"power,off";
}

constexpr DispatchRow kCommandRows[] = {
    {L"", L"", &HandleEmpty},
    {L"init", L"", &HandleInit},
    {L"set", L"power,", &HandlePowerDown, &IsOff},
    {L"set", L"/par/sleep,", &HandlePowerDown, &IsOn},
    {L"set", L"", &HandleExclusivePower, &SwitchesExclusivePowerOn},
    {L"set", L"", &HandleUpdateIntervalSet, &IsUpdateIntervalSet},
    {L"set", L"", &ppp::HandleManual, &ppp::IsManual},
    {L"print", L"", &ppp::HandleState, &ppp::IsState},
    {L"print", L"", &HandleElcCalibrationPrint, &IsElcCalibrationValue},
    {L"copy", L"", &HandleCopy},
    {L"print", L"", &HandleCopyStatus, &IsCopyStatus},
    {L"print", L"", &HandleRinexStatePrint, &IsRinexState},
    {L"print", L"", &HandlePrint},
    {L"list", L"", &HandleList},
    {L"set", L"", &HandleReferencePointSet, &IsReferencePointSet},
    {L"set", L"", &HandleReferencePointCommand, &IsReferencePointCommand},
    {L"set", L"", &HandleInquiryRun, &IsInquiryRun},
    {L"set", L"", &HandleElcCalibrationMode, &IsElcCalibrationMode},
    {L"set", L"", &HandleRinexStart, &IsRinexStart},
    {L"set", L"", &HandleSet},
};

}  // namespace

std::span<const DispatchRow> PlainRows() {
  return kCommandRows;
}

}  // namespace ferrox::sim
