/*
 * Adds AddModemPaths to the receiver, then names the model, fills in the leaves of port "ble/a"
 * one path at a time, and gives its output entry an empty object.
 */
#include "simulator/lib/modems/blehosts.h"

#include "simulator/lib/modems/modempaths.h"

namespace ferrox::sim {

void MakeArvexQ7(CSimReceiver& receiver) {
  AddModemPaths(receiver);
  receiver.SetValue(L"/par/rcv/model", L"Arvex Q7");
  struct Leaf {
    const wchar_t* name;
    const wchar_t* value;
  };
  for (const Leaf& leaf : {Leaf{L"echo", L"/dev/null"}, Leaf{L"dup", L"/dev/null"}, Leaf{L"ewrap", L"off"},
                           Leaf{L"eoff", L"\"\""}, Leaf{L"imode", L"cmd"}}) {
    receiver.SetValue(std::wstring(L"/par/dev/ble/a/") + leaf.name, leaf.value);
  }
  receiver.SetValue(L"/par/out/dev/ble/a", L"{}");
}

}  // namespace ferrox::sim
