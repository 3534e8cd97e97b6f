#include "tessanlib/network/NetworkCellMonitor.h"

#include <corvel/IModem.h>
#include <corvel/IModemRegistry.h>
#include <pellard/exception.h>
#include <pellard/wait.h>

#include <set>

#include "rcvlib/mate/commodemid.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"

namespace tessanlib::network {

CNetworkCellMonitor::CNetworkCellMonitor(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent& stop,
                                         pellard::CEvent& refresh, pellard::CCriticalSection& lock, SHARED& shared,
                                         Post post, DriverId driverId)
    : m_receiver(std::move(receiver)),
      m_stop(stop),
      m_refresh(refresh),
      m_lock(lock),
      m_shared(shared),
      m_post(std::move(post)),
      m_driverId(std::move(driverId)) {
  if (!m_driverId) {
    m_driverId = [this](int slot) {
      pellard::ustring name, version, description, id;
      ReadInstalledDriverInfo(CTPLUploadTarget(m_receiver, &m_stop), slot, name, version, description, id);
      return id;
    };
  }
}

pellard::ustring CNetworkCellMonitor::HardwareText(std::wstring_view driverId) {
  corvel::zqv::EDev port = corvel::zqv::DEV_NULL;
  pellard::ustring model1, model2;
  std::uint32_t rate1 = 0, rate2 = 0;
  corvel::CComModemId::Parse(driverId, port, model1, rate1, model2, rate2);
  if (model2.empty()) return {};
  const std::shared_ptr<const corvel::IModemRegistry> registry = corvel::IModemRegistry::CreateInstance();
  if (const corvel::IModem* modem = registry ? registry->FindById(model2.c_str()) : nullptr) {
    pellard::ustring text = modem->GetManufacturer();
    const pellard::ustring model = modem->GetModel();
    if (!text.empty() && !model.empty()) text += L" ";
    text += model;
    return text;
  }
  pellard::ustring text = model2;
  for (wchar_t& c : text) {
    if (c == L'|' || c == L'_') c = L' ';
  }
  return text;
}

std::shared_ptr<corvel::CZqvReceiverMate> CNetworkCellMonitor::MakeMate() const {
  return std::make_shared<corvel::CZqvReceiverMate>(m_receiver, m_stop, kMateFlags, kMateFactor);
}

void CNetworkCellMonitor::Enumerate() {
  try {
    const std::set<int> slots = MakeMate()->GetComSlots();
    pellard::CLocker lock(m_lock);
    for (int slot : slots) m_shared.records[slot] = SLOT_INFO{};
  } catch (const pellard::CStdException&) {
    // The records stay as they were (none on the first start); polling still runs.
  }
}

void CNetworkCellMonitor::ReadSlot(corvel::CZqvReceiverMate& mate, int slot) {
  // Once stopping, the cycle's remaining requests end as the cancel would end them, unsent.
  if (m_stop.IsSet()) return;
  try {
    SLOT_INFO copy;
    {
      pellard::CLocker lock(m_lock);
      copy = m_shared.records.at(slot);
    }
    const bool fullRead = copy.fullRead;
    // A stop whose reply was already on its way ends the slot before its next request.
    const auto unlessStopped = [this] {
      if (m_stop.IsSet()) throw pellard::CWinException(PELLARD_HERE, L"NetworkCellPP", 1223, L"stopping");
    };
    copy.state = mate.GetComState(slot);
    unlessStopped();
    copy.report = mate.GetComCurrentReport(slot);
    unlessStopped();
    copy.profile = mate.GetComProfile(slot);
    unlessStopped();
    copy.script = mate.GetComCurrentScript(slot);
    if (copy.fullRead) {
      unlessStopped();
      mate.GetComProfiles(slot, copy.profiles);
      unlessStopped();
      mate.GetComVariables(slot, copy.variables);
      unlessStopped();
      copy.hardware = HardwareText(m_driverId(slot));
      copy.fullRead = false;
    }
    pellard::CLocker lock(m_lock);
    SLOT_INFO& stored = m_shared.records.at(slot);
    // What the page changed while the requests waited stays: a full read it asked for again (the
    // slot's sheet closed) and, unless this read took them fresh, the variables (an edit).
    if (stored.fullRead && !fullRead) copy.fullRead = true;
    if (!fullRead) copy.variables = stored.variables;
    if (!(copy == stored)) {
      stored = std::move(copy);
      m_post(SlotChanged, slot);
    }
  } catch (const pellard::CStdException&) {
    // This slot is left for this cycle: its record, full-read flag included, stays as it was.
  }
}

void CNetworkCellMonitor::ReadSelectedVariables(corvel::CZqvReceiverMate& mate) {
  int selected = -1;
  {
    pellard::CLocker lock(m_lock);
    selected = m_shared.selected;
  }
  if (selected == -1) return;
  try {
    if (m_stop.IsSet()) throw pellard::CWinException(PELLARD_HERE, L"NetworkCellPP", 1223, L"stopping");
    corvel::CZqvReceiverMate::ComVariables variables;
    mate.GetComVariables(selected, variables);
    pellard::CLocker lock(m_lock);
    if (m_shared.skipVariables) {
      // The page changed a variable meanwhile: what was read may be older than its change.
      m_shared.skipVariables = false;
    } else if (auto record = m_shared.records.find(selected); record != m_shared.records.end()) {
      for (const auto& [number, variable] : variables) m_post(VariableRead, number);
      record->second.variables = std::move(variables);
    }
  } catch (const pellard::CStdException&) {
    // The variables stay as they were; whether the selection held is still told.
  }
  pellard::CLocker lock(m_lock);
  if (m_shared.selected == selected) m_post(VariablesDone, 0);
}

void CNetworkCellMonitor::Cycle() {
  std::vector<int> slots;
  {
    pellard::CLocker lock(m_lock);
    if (!m_shared.active) return;
    for (const auto& [slot, record] : m_shared.records) slots.push_back(slot);
  }
  std::shared_ptr<corvel::CZqvReceiverMate> mate;
  try {
    mate = MakeMate();
  } catch (const pellard::CStdException&) {
    return;  // a receiver whose connection has gone: the window base ends the sheet
  }
  for (int slot : slots) ReadSlot(*mate, slot);
  m_post(CycleDone, 0);
  ReadSelectedVariables(*mate);
}

std::uint32_t CNetworkCellMonitor::Run() {
  Enumerate();
  for (;;) {
    Cycle();
    const std::uint32_t woken = pellard::WaitAny({&m_stop, &m_refresh}, kCycleMs);
    if (woken != pellard::WAIT_OBJECT_0 + 1 && woken != pellard::WAIT_TIMEOUT) return 0;
  }
}

}  // namespace tessanlib::network
