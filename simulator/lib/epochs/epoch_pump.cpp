#include "simulator/lib/epochs/epoch_pump.h"

#include <utility>

namespace ferrox::sim {

namespace {

// What the epoch stream composes (epoch_bodies.h) and the sky's almanacs and UTC parameters,
// under the receiver's message names.
constexpr const wchar_t* kMessages[] = {
    L"wyn/RT", L"wyn/ET", L"wyn/EE", L"wyn/RD", L"wyn/SI", L"wyn/NN", L"wyn/SS", L"wyn/EC", L"wyn/E1",
    L"wyn/E2", L"wyn/E3", L"wyn/EL", L"wyn/AZ", L"wyn/TC", L"wyn/rS", L"wyn/rd", L"wyn/rD", L"wyn/rL",
    L"wyn/XS", L"wyn/V3", L"wyn/V5", L"wyn/PI", L"wyn/PO", L"wyn/PV", L"wyn/PG", L"wyn/DP", L"wyn/SG",
    L"wyn/TT", L"wyn/OO", L"wyn/TO", L"wyn/DO", L"wyn/ha", L"wyn/XX", L"wyn/RK", L"wyn/BL", L"wyn/AB",
    L"wyn/AV", L"wyn/GA", L"wyn/NA", L"wyn/LA", L"wyn/BA", L"wyn/WA", L"wyn/QA", L"wyn/IA", L"wyn/UO",
};

}  // namespace

CEpochPump::CEpochPump(CSimReceiver& receiver, std::wstring port, std::uint64_t startMs,
                       std::uint32_t startTimeOfDay)
    : m_receiver(receiver), m_port(std::move(port)), m_stream(startMs, startTimeOfDay) {
  for (const wchar_t* name : kMessages) RegisterMessage(name);
}

void CEpochPump::RegisterMessage(std::wstring_view name) {
  const std::wstring path = L"/msg/" + std::wstring(name);
  if (!m_receiver.GetValue(path)) m_receiver.SetValue(path, L"{1.00,0.00,0,0x0}");
}

std::size_t CEpochPump::Pump(std::uint64_t nowMs) {
  std::lock_guard lock(m_pumping);
  m_stream.SetOutputs(m_receiver.GetValue(L"/par/out/" + m_port).value_or(L"{}"));
  std::string out;
  m_stream.Advance(nowMs, out);
  if (!out.empty()) m_receiver.EmitRaw(out);
  return out.size();
}

}  // namespace ferrox::sim
