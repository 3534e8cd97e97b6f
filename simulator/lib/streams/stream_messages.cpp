/*
 * Hands the pump eight wide-string names in list order, with one RegisterMessage call each.
 */
#include "simulator/lib/streams/stream_messages.h"

namespace ferrox::sim {

void RegisterStreamMessages(CEpochPump& pump) {
  for (const wchar_t* name :
       {L"wyn/DL", L"wyn/Bs", L"wyn/LB", L"wyn/S1", L"wyn/S2", L"wyn/CL", L"wyn/BD", L"wyn/LC"})
    pump.RegisterMessage(name);
}

}  // namespace ferrox::sim
