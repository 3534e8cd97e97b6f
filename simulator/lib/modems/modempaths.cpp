/*
 * Gives a simulated receiver the parameters that hosting a modem needs. Presets go in where the
 * tree has no value, then the modem port is ensured and takes the line settings it lacks from
 * serial B. MakePlc6 does this first and then writes its own two values over whatever is there.
 */
#include "simulator/lib/modems/modempaths.h"

#include <string>

#include "simulator/lib/ports/portstate.h"

namespace ferrox::sim {

namespace {

struct Preset {
  const wchar_t* path;
  // Quotes inside a literal, as in the "id" rows, are part of the value.
  const wchar_t* value;
};

constexpr Preset kPresets[] = {
    {L"/par/pwr/pb/vq/mode", L"off"},
    {L"/par/modem/a/port", L"/dev/null"},   {L"/par/modem/a/mode", L"off"},  {L"/par/modem/a/state", L"stopped"},
    {L"/par/modem/b/port", L"/dev/null"},   {L"/par/modem/b/mode", L"off"},  {L"/par/modem/b/state", L"stopped"},
    {L"/par/modem/c/port", L"/dev/null"},   {L"/par/modem/c/mode", L"off"},  {L"/par/modem/c/state", L"stopped"},
    {L"/par/modem/d/port", L"/dev/null"},   {L"/par/modem/d/mode", L"off"},  {L"/par/modem/d/state", L"stopped"},
    {L"/par/com/a/mode", L"off"},           {L"/par/com/a/cur/state", L"stopped"},
    {L"/par/com/a/id", L"\"/dev/ser/a\""},  {L"/par/com/b/mode", L"off"},
    {L"/par/com/b/cur/state", L"stopped"},  {L"/par/com/b/id", L"\"/dev/ser/b\""},
    {L"/par/com/c/mode", L"off"},           {L"/par/com/c/cur/state", L"stopped"},
    {L"/par/com/c/id", L"\"/dev/modem/a\""}, {L"/par/com/d/mode", L"off"},
    {L"/par/com/d/cur/state", L"stopped"},  {L"/par/com/d/id", L"\"/dev/ser/d\""},
    {L"/par/out/dev/modem/a", L"{}"},
};

}  // namespace

void AddModemPaths(CSimReceiver& receiver) {
  for (const Preset& p : kPresets) {
    // Because present values stay, a second call changes none of these.
    if (!receiver.GetValue(p.path)) receiver.SetValue(p.path, p.value);
  }
  receiver.EnsurePort(L"dev/modem/a", L"dev/ser/b");
  // A receiver tree that knows the port only as a stream (its input modes) gets the line settings
  // a modem's driver sets there.
  for (const std::wstring& name : PortSettingNames()) {
    const std::wstring path = L"/par/dev/modem/a/" + name;
    if (receiver.GetValue(path)) continue;
    // A setting that serial B lacks as well is left out.
    if (auto value = receiver.GetValue(L"/par/dev/ser/b/" + name)) receiver.SetValue(path, *value);
  }
}

void MakePlc6(CSimReceiver& receiver) {
  AddModemPaths(receiver);
  // Set without a look at the tree, so a test that wants another model sets it after this call.
  receiver.SetValue(L"/par/rcv/model", L"PLC6");
  receiver.SetValue(L"/par/spc/ble/reset", L"off");
}

}  // namespace ferrox::sim
