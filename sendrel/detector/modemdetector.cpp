/*
 * Finds which registered modem is attached to a handheld's port or to a port of a receiver, by
 * bringing it into command mode and judging its answer to identify commands. Start runs the search
 * on a worker thread, which takes one of two paths; both choose candidates for each line setting
 * with Select and leave the talking to TryModels. Result, error and the names being tried are
 * shared with callers under the object's lock, while events are sent outside it. The stop event
 * cuts the guarded waits short, and a stopped search ends as a failure.
 */
#include "sendrel/detector/modemdetector.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "corvel/IPortAddr.h"
#include "pellard/clock.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/restorer.h"
#include "rcvlib/portmate/portmate.h"
#include "rcvlib/zqv/convert.h"
#include "sendrel/bluetooth/bluetoothsmartmodem.h"
#include "sendrel/modem/commandmodeswitch.h"
#include "sendrel/modem/escapescript.h"

namespace corvel {

namespace {

constexpr const wchar_t* kModemdetectorCategory = CModemDetector::kCategory;
// Margin added to computed line times, both for write limits and for guard pauses.
constexpr std::uint32_t kSlackMs = 120;
constexpr std::uint32_t kSettleMs = 500;
constexpr std::uint32_t kModemdetectorAnswerMs = 500;
constexpr const char* kModemdetectorLineEnd = "\r\n";
constexpr const wchar_t* kEndText = CModem::kEndText;

// The order is the order of the scan, fastest first, and the first rate that finds a modem ends
// it.
constexpr std::array<unsigned, 23> kPortRates = {921600, 460800, 230400, 153600, 128000, 115200, 57600, 56000,
                                                 38400,  19200,  14400,  9600,   7200,   4800,   2400,  1800,
                                                 1200,   600,    300,    150,    134,    110,    75};
constexpr std::array<unsigned, 14> kReceiverRates = {921600, 460800, 230400, 153600, 115200, 57600, 38400,
                                                     19200,  9600,   4800,   2400,   1200,   600,   300};

// Relies on the four serial ports having consecutive values.
bool ModemdetectorIsSerial(zqv::EDev port) { return port >= zqv::DEV_SER_A && port <= zqv::DEV_SER_D; }

std::uint32_t BaudBit(unsigned baud) {
  for (const auto& row : pellard::kBaudRateMasks) {
    if (row.rate == baud) return row.mask;
  }
  // A rate missing from the table is judged as if it were 115200.
  return pellard::BAUD_115200;
}
// The bit values of the data size field in the Windows COMMPROP structure; a size not listed
// counts as 8 bits.
std::uint16_t DataBit(unsigned bits) {
  switch (bits) {
    case 5: return 0x1;
    case 6: return 0x2;
    case 7: return 0x4;
    case 16: return 0x10;
    default: return 0x8;
  }
}
// Indexed by the DCB parity code, from 0 for none to 4 for space. Parity starts at 0x100 and stop
// bits end at 0x4, so both share the one stopParity word without overlap.
std::uint16_t ParityBit(unsigned parity) {
  constexpr std::uint16_t bits[] = {0x100, 0x200, 0x400, 0x800, 0x1000};
  return parity < std::size(bits) ? bits[parity] : 0x100;
}
// Takes the DCB code, not a count: 0 is one stop bit, 1 is one and a half, 2 is two.
std::uint16_t StopBit(unsigned stops) { return stops == 1 ? 0x2 : stops == 2 ? 0x4 : 0x1; }

// Every part must fit. For 9600 with 8, 0, 0 a model needs the 9600 bit, 0x8 in dataBits, and both
// 0x100 and 0x1 in stopParity.
bool Accepts(const CModem::PORT_CAPABILITIES& c, unsigned baud, unsigned bits, unsigned parity, unsigned stops) {
  return (c.baudRates & BaudBit(baud)) && (c.dataBits & DataBit(bits)) && (c.stopParity & ParityBit(parity)) &&
         (c.stopParity & StopBit(stops));
}

// On a missing or unconvertible value out keeps what it held.
bool UInt(const std::shared_ptr<IPropertySet>& set, const wchar_t* id, std::uint32_t& out) {
  pellard::Variant v;
  if (!set->GetValueById(id, &v) || !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0)) {
    return false;
  }
  out = v.ulVal();
  return true;
}

// Zero initialisation supplies no parity and one stop bit; 28 is the size of the Windows DCB.
pellard::DCB ModemdetectorFrame(unsigned baud, bool rtscts) {
  pellard::DCB dcb{};
  dcb.DCBlength = 28;
  dcb.BaudRate = baud;
  dcb.ByteSize = 8;
  dcb.fOutxCtsFlow = rtscts ? 1 : 0;
  return dcb;
}

// The function name is a parameter because __func__ in here would name this helper.
[[noreturn]] void ModemdetectorFail(const char* function, std::uint32_t code, const wchar_t* what) {
  throw pellard::CWinException(__FILE__, __LINE__, function, kModemdetectorCategory, code, what);
}

}  // namespace

CModemDetector::CModemDetector(std::shared_ptr<IPort> port, unsigned flags, std::shared_ptr<const IModem> primary,
                               Registry registry)
    : m_port(std::move(port)), m_primary(std::move(primary)), m_flags(flags), m_registry(std::move(registry)) {
  // Tests the member, since the parameter has been moved from.
  if (!m_port) ModemdetectorFail(__func__, 87, L"no port");
}

CModemDetector::CModemDetector(std::shared_ptr<IReceiver> receiver, zqv::EDev modemPort, unsigned flags,
                               std::shared_ptr<const IModem> primary, Registry registry)
    : m_receiver(std::move(receiver)),
      m_primary(std::move(primary)),
      m_modemPort(modemPort),
      m_flags(flags),
      m_registry(std::move(registry)) {
  if (!m_receiver) ModemdetectorFail(__func__, 87, L"no receiver");
  m_port = m_receiver->GetPort();
}

CModemDetector::~CModemDetector() {
  try {
    Stop();
  } catch (const pellard::CStdException&) {
    // A destructor cannot report; the worker has been told to stop.
  }
}

bool CModemDetector::Start() {
  // The old worker must be joined before the event is reset: reset first, it could miss its stop
  // and write into the fields cleared below.
  Stop();
  m_stop.Reset();
  {
    pellard::CLocker lock(this);
    m_result = CDeviceDescription();
    m_error.reset();
    m_trying.clear();
  }
  // weak_from_this gives null for an object not held by a shared_ptr, where shared_from_this would
  // throw.
  m_thread.Start(weak_from_this().lock(), [this]() -> std::uint32_t {
    Run();
    return 0;
  });
  return true;
}

void CModemDetector::Stop() { m_thread.StopAndJoin(m_stop); }

// An error of the worker is raised here, on the caller's thread, and wins over any result.
// Otherwise the caller gets a copy that later tries do not change.
std::shared_ptr<const IDeviceDescription> CModemDetector::GetResults() const {
  pellard::CLocker lock(this);
  if (m_error) m_error->Throw();
  return std::make_shared<CDeviceDescription>(m_result);
}

// Also called with an empty info at the start of a try, so observers learn which settings are
// being asked. Host and device are cloned because the search goes on using its own objects; either
// may be null.
void CModemDetector::SetResult(std::shared_ptr<IPropertySet> info, const std::shared_ptr<IPropertySet>& host,
                               const std::shared_ptr<IPropertySet>& device) {
  {
    pellard::CLocker lock(this);
    m_result = CDeviceDescription(IDeviceDescription::CLASS_MODEM, std::move(info), host ? host->Clone() : nullptr,
                                  device ? device->Clone() : nullptr);
  }
  // Outside the lock: a subscriber may read the result at once.
  m_notifier.Notify(EVENT_PROGRESS);
}

void CModemDetector::Run() {
  try {
    if (m_port) m_port->SetOption(1, 1);
    const bool found = m_receiver ? DetectThroughReceiver() : DetectOnPort();
    if (!found) {
      // Finding nothing is turned into an exception, so it takes the same way to the caller as a
      // real failure.
      throw pellard::CCommException(PELLARD_HERE, kModemdetectorCategory, {}, CCommandModeSwitch::kNotDetected, L"Modem");
    }
  } catch (const pellard::CStdException& e) {
    {
      pellard::CLocker lock(this);
      // Stored before the event, so a subscriber that calls GetResults at once meets the error.
      // The clone outlives this handler.
      m_error = e.Clone();
    }
    m_notifier.Notify(EVENT_FAILED);
  }
  // Sent after success and after failure alike; a failed run therefore gives EVENT_FAILED and then
  // EVENT_DONE.
  m_notifier.Notify(EVENT_DONE);
}

// Keeps registry order, which later decides who wins when several models accept one answer. With a
// primary modem set, only the pairing with it is asked, not the support by the host.
CModemDetector::Candidates CModemDetector::Select(const Capable& capable, const Context& context) const {
  Candidates candidates;
  const pellard::ustring primary = m_primary ? m_primary->GetId() : pellard::ustring();
  for (unsigned i = 0; i < m_registry->GetCount(); ++i) {
    auto model = m_registry->GetSharedAt(i);
    CModem::PORT_CAPABILITIES caps;
    model->GetPortCapabilities(caps);
    // An empty function means no line settings to check, as for ports that are not serial.
    if (capable && !capable(caps)) continue;
    if (!model->IsDetectable()) continue;
    const bool fits = m_primary ? model->CanBeSecondaryOf(primary.c_str())
                                : model->IsSupportedBy(context.model.c_str(), context.extBoard);
    if (fits) candidates.push_back(std::move(model));
  }
  return candidates;
}

pellard::ustring CModemDetector::GetTrying() const {
  pellard::CLocker lock(this);
  return m_trying;
}

void CModemDetector::SetTrying(const Candidates& models) {
  pellard::ustring makers;
  std::set<pellard::ustring> named;
  for (const auto& model : models) {
    const pellard::ustring maker = model->GetManufacturer();
    // Makers are listed once, in order of first appearance: models of Motorola, Motorola and Telit
    // give "Motorola, Telit".
    if (maker.empty() || !named.insert(maker).second) continue;
    if (!makers.empty()) makers += L", ";
    makers += maker;
  }
  // The text is built before locking, so readers wait only for the move.
  pellard::CLocker lock(this);
  m_trying = std::move(makers);
}

void CModemDetector::Pause(std::uint32_t ms) {
  // A set stop event raises 1223, the Windows code ERROR_CANCELLED, which unwinds the whole try.
  if (pellard::Sleep(ms, &m_stop)) ModemdetectorFail(__func__, 1223, L"stopped");
}

void CModemDetector::Write(const std::string& bytes, unsigned timeoutMs, unsigned flags) {
  CPortMate mate(m_port.get());
  if (!mate.Write(bytes.data(), static_cast<unsigned>(bytes.size()), timeoutMs, flags)) {
    ModemdetectorFail(__func__, 1460, L"the port did not take the bytes in time");
  }
}

// --- a handheld port -------------------------------------------------------------------------------

bool CModemDetector::DetectOnPort() {
  const auto address = m_port ? m_port->GetAddress() : nullptr;
  if (!address) ModemdetectorFail(__func__, 87, L"no port address");
  // Puts the port's settings back on every way out, exceptions included.
  CSettingsRestorer<IPort> restorer(m_port);
  const Context context;
  // Other port types have no rate or frame to scan, so a single try at the current rate is all
  // there is.
  if (GetPortType(*address) != IPortAddr::Serial) {
    const Candidates candidates = Select(nullptr, context);
    if (candidates.empty() || Stopped()) return false;
    return TryModels(candidates, GetPortBaudRate(m_port), nullptr, nullptr);
  }
  // The port's present settings go first, as they may hold a frame, such as 7 bits with parity,
  // that the scan below never tries.
  if (const auto settings = m_port->GetSettings()) {
    std::uint32_t rate = 0, bits = 0, parity = 0, stops = 0;
    if (UInt(settings, L"BaudRate", rate) && UInt(settings, L"ByteSize", bits) && UInt(settings, L"Parity", parity) &&
        UInt(settings, L"StopBits", stops) && TryPortSettings(context, rate, bits, parity, stops)) {
      return true;
    }
  }
  // A module behind a radio on this port is reached through the radio's routed line, which runs
  // at the line's own rate: another rate on the handheld's side reaches nothing but the radio.
  if (m_primary) return false;
  // The scan uses 8 data bits, no parity and one stop bit only.
  for (unsigned rate : kPortRates) {
    if (TryPortSettings(context, rate, 8, 0, 0)) return true;
  }
  return false;
}

bool CModemDetector::TryPortSettings(const Context& context, unsigned rate, unsigned bits, unsigned parity,
                                     unsigned stops) {
  const Candidates candidates = Select(
      [&](const CModem::PORT_CAPABILITIES& c) { return Accepts(c, rate, bits, parity, stops); }, context);
  // With nobody to ask at this setting the port is not touched.
  if (candidates.empty()) return false;
  const auto settings = m_port->GetSettings();
  if (!settings || Stopped()) return false;
  struct Item {
    const wchar_t* id;
    pellard::Variant value;
  };
  // These settings are essential: if one is refused, the try is given up. CTS flow control is off
  // and RTS held on, so a modem without handshake lines cannot block the output.
  const Item first[] = {{L"BaudRate", pellard::Variant::UInt(rate)},
                        {L"ByteSize", pellard::Variant(static_cast<std::uint8_t>(bits))},
                        {L"Parity", pellard::Variant(static_cast<std::uint8_t>(parity))},
                        {L"StopBits", pellard::Variant(static_cast<std::uint8_t>(stops))},
                        {L"fOutxCtsFlow", pellard::Variant::UInt(0)},
                        {L"fRtsControl", pellard::Variant::UInt(1)}};
  for (const Item& item : first) {
    if (!settings->SetValueById(item.id, item.value)) return false;
  }
  // Results are ignored here, as a port may lack some of these settings.
  for (const wchar_t* id : {L"fParity", L"fOutxDsrFlow", L"fDtrControl", L"fDsrSensitivity", L"fTXContinueOnXoff",
                            L"fOutX", L"fInX", L"fErrorChar", L"fNull", L"fAbortOnError"}) {
    settings->SetValueById(id, pellard::Variant::UInt(0));
  }
  try {
    m_port->SetSettings(settings);
    return TryModels(candidates, rate, settings, nullptr);
  } catch (const pellard::CWinException& e) {
    // 87 means that the port refuses this combination, so the scan moves on. Other codes, such as
    // 1223 after a stop, end the search.
    if (e.GetErrorCode() != 87) throw;
    return false;
  }
}

// --- one try -----------------------------------------------------------------------------------------

bool CModemDetector::TryModels(const Candidates& candidates, unsigned baud, const std::shared_ptr<IPropertySet>& host,
                               const std::shared_ptr<IPropertySet>& device) {
  // What the try asks is there before its start is told.
  SetTrying(candidates);
  SetResult(std::make_shared<CPropertySet>(), host, device);
  // Models with the same escape sequence share one switch to command mode.
  struct Group {
    unsigned before = 0;
    unsigned after = 0;
    Candidates members;
  };
  std::map<std::string, Group> groups;  // by the escape's bytes, unsigned order
  for (const auto& model : candidates) {
    Group& g = groups[model->GetEscapeSequence()];
    // The longest guard time serves all members: 1000 and 1200 ms give 1200, and the pause with
    // its slack lasts 1320 ms.
    g.before = std::max(g.before, model->GetGuardTimeBefore());
    g.after = std::max(g.after, model->GetGuardTimeAfter());
    g.members.push_back(model);
  }
  auto T = [baud](unsigned n) { return CEscapeScript::CharTime(baud, n); };
  for (const auto& [escape, group] : groups) {
    if (Stopped()) ModemdetectorFail(__func__, 1223, L"stopped");
    // The guard times end on a Stop: a person who stops waits for no more of the try.
    Write(kModemdetectorLineEnd, T(2) + kSlackMs);
    if (group.before) Pause(group.before + kSlackMs);
    CEscapeScript::Run(*m_port, m_stop, baud, escape);
    if (group.after) Pause(group.after + kSlackMs);
    // If the modem was already in command mode, the escape characters stand on its command line;
    // the line end closes that line before the identify command.
    Write(kModemdetectorLineEnd, T(2) + kSlackMs);
    Pause(kSettleMs);
    std::string drained;
    // The drained bytes are dropped, so replies to the escape are not mistaken for an identity. A
    // false return skips the group before anything is asked.
    if (!CEscapeScript::ReadUntilQuiet(*m_port, baud, drained, m_stop)) continue;
    std::set<std::string> sent;
    for (const auto& member : group.members) {
      const std::string identify = member->GetIdentifyCommand();
      // Models with the same identify command cause one transmission, and those without one are
      // not asked for themselves.
      if (identify.empty() || !sent.insert(identify).second) continue;
      const auto length = static_cast<unsigned>(identify.size());
      Write(identify, T(length) + kSlackMs, CPortMate::FLAG_TAB_PAUSES);
      const std::uint64_t sentAt = pellard::NowMs();
      const std::uint64_t answerMs = T(length) + kModemdetectorAnswerMs;
      // Silence and a running answer have separate limits. If T(length) is 40 and T(320) is 3000,
      // silence ends the listening after 540 ms, while an answer that has begun may run on to 3000
      // ms.
      const std::uint64_t listenMs = std::max<std::uint64_t>(answerMs, T(320));
      std::string answer;
      for (;;) {
        std::string chunk;
        if (!CEscapeScript::ReadUntilQuiet(*m_port, baud, chunk, m_stop)) {
          // A stop ends the listening at once; the next group then raises 1223.
          if (Stopped() || (answer.empty() && pellard::NowMs() - sentAt >= answerMs)) break;
        }
        // Judged again after each chunk, so an identity split over several reads is recognised as
        // soon as it is complete.
        answer += chunk;
        // Only models that would have sent this very command may judge its answer; the first to
        // accept it wins.
        for (const auto& judge : group.members) {
          if (judge->GetIdentifyCommand() != identify) continue;
          auto info = judge->CreateIdentityProperties(answer);
          if (!info) continue;
          SetResult(std::move(info), host, device);
          // With FLAG_COMMAND_MODE the modem stays in command mode for the caller; otherwise it is
          // sent back to data mode.
          if (!(m_flags & FLAG_COMMAND_MODE)) {
            CModem::MODEMINFO exitInfo = judge->GetModemInfo();
            Write(exitInfo.exitCommand, CPortMate::kNoLimit, CPortMate::FLAG_TAB_PAUSES);
            // The port takes new settings at once (the restorer's, the next try's): let the
            // command leave the line first.
            pellard::Sleep(T(static_cast<unsigned>(exitInfo.exitCommand.size())) + kSlackMs);
          }
          return true;
        }
        if (pellard::NowMs() - sentAt >= listenMs) break;
      }
    }
  }
  return false;
}

// --- behind a receiver -------------------------------------------------------------------------------

bool CModemDetector::DetectThroughReceiver() {
  try {
    if (!m_receiver->IsOpen()) {
      m_receiver->Open(nullptr, IReceiver::INIT_PARAMETERS{});
    }
    // The mate that puts the receiver back ignores the stop event, so a stopped run still ends the
    // pass-through and restores both ports.
    auto keeper = std::make_shared<CZqvReceiverMate>(m_receiver, 0, 5);
    CSettingsRestorer<CZqvReceiverMate> restorer(keeper, zqv::CUR_TERM, m_modemPort);
    const zqv::EDev terminal = keeper->GetTerminalPort();
    // A port the receiver port table does not know (0) cannot hold a modem: nothing to ask.
    if (terminal == m_modemPort || m_modemPort == zqv::DEV_NULL) return false;
    Context context;
    context.model = keeper->GetModel();
    context.extBoard = keeper->HasExtBoard();

    // Power switched on for a try stays on: the user is about to use the device.
    CModem::PowerUpPort(*keeper, m_modemPort, nullptr);
    keeper->QuietPort(terminal);
    keeper->QuietPort(m_modemPort);
    keeper->ReleasePort(m_modemPort);

    // A terminal port that is not serial has no rate of its own, so 115200 stands in. The lower of
    // the two ends then counts.
    unsigned linkRate = ModemdetectorIsSerial(terminal) ? zqv::BaudRateToValue(keeper->GetPortRate(terminal).Get()) : 115200;
    linkRate = std::min(linkRate, GetPortBaudRate(m_port));

    if (!ModemdetectorIsSerial(m_modemPort)) {
      const Candidates candidates = Select(nullptr, context);
      if (candidates.empty() || Stopped()) return false;
      // No scan here; the 9600 still enters the timing as an upper bound and appears in the
      // described frame.
      return TryReceiverPortSettings(candidates, context, terminal, linkRate, 9600, false, *keeper);
    }

    // The remembered modem; its entry is cleared only once the scan finds a modem on this port,
    // since a remembered modem that does not answer may only be switched off.
    std::unique_ptr<CComModemId> slot;
    bool second = false;
    try {
      slot = std::make_unique<CComModemId>(keeper, zqv::DevToComIndex(m_modemPort));
      // The second entry is used when a primary modem is set or the first entry is empty. The flag
      // lives outside the try block because the clearing below must hit the same entry.
      second = m_primary || slot->GetModel1().empty();
      const pellard::ustring model = second ? slot->GetModel2() : slot->GetModel1();
      const std::uint32_t rate = second ? slot->GetRate2() : slot->GetRate1();
      const auto remembered = model.empty() ? nullptr : m_registry->FindSharedById(model.c_str());
      if (remembered) {
        const Candidates one = Select(nullptr, context);
        // A remembered modem must still pass the normal selection, for instance as a secondary of
        // the primary.
        if (std::find(one.begin(), one.end(), remembered) != one.end()) {
          CModem::PORT_CAPABILITIES caps;
          remembered->GetPortCapabilities(caps);
          if (!Stopped() &&
              TryReceiverPortSettings({remembered}, context, terminal, linkRate, rate, caps.rtsCts != 0, *keeper)) {
            return true;
          }
        }
      }
    } catch (const pellard::CCommException&) {
      // Without a usable entry the scan still runs, and the clearing below is skipped.
      slot.reset();
    }

    for (unsigned rate : kReceiverRates) {
      for (bool rtscts : {true, false}) {
        // Candidates are split by their use of RTS/CTS, so the receiver's port is set to the
        // handshake that the models asked really use.
        const Candidates candidates = Select(
            [&](const CModem::PORT_CAPABILITIES& c) { return Accepts(c, rate, 8, 0, 0) && (c.rtsCts != 0) == rtscts; },
            context);
        if (candidates.empty()) continue;
        if (Stopped()) return false;
        if (!TryReceiverPortSettings(candidates, context, terminal, linkRate, rate, rtscts, *keeper)) continue;
        // Restoring the ports would take away the line on which the modem was just left in command
        // mode.
        if (m_flags & FLAG_COMMAND_MODE) restorer.SetRestore(false);
        if (slot) {
          try {
            if (second) {
              slot->SetModel2(L"");
              slot->SetRate2(0);
            } else {
              slot->SetModel1(L"");
              slot->SetRate1(0);
            }
            // The old entry named another setup than the one found. A failure to clear it is
            // swallowed, as the modem has been found all the same.
            slot->Write();
          } catch (const pellard::CCommException&) {
          }
        }
        return true;
      }
    }
    return false;
  } catch (const pellard::CStdException&) {
    // The locals of the try block are already destroyed here, so the restorer has finished its
    // work before the event is reset.
    m_stop.Reset();
    throw;
  }
}

bool CModemDetector::TryReceiverPortSettings(const Candidates& candidates, const Context& context,
                                             zqv::EDev terminal, unsigned linkRate, unsigned baud, bool rtscts,
                                             CZqvReceiverMate& keeper) {
  // This mate obeys the stop event, unlike keeper, which is used below to end the pass-through
  // even after a stop.
  CZqvReceiverMate mate(m_receiver, m_stop, 0, 5);
  const auto device = CZqvReceiverMate::GetPortProperties(m_modemPort, ModemdetectorFrame(baud, rtscts), 0xFFFFFFFFu, 0);
  if (ModemdetectorIsSerial(m_modemPort)) {
    try {
      mate.SetPortRate(m_modemPort, zqv::BaudRateFromValue(baud));
      mate.SetPortBits(m_modemPort, zqv::ByteSizeFromDCB(8));
      mate.SetPortParity(m_modemPort, zqv::ParityFromDCB(0));
      mate.SetPortStops(m_modemPort, zqv::STOPBITS_1);
      mate.SetPortRtsCts(m_modemPort, rtscts);
      if (!rtscts) mate.SetPortRts(m_modemPort, true);
    } catch (const pellard::CCommException&) {
      // A receiver that refuses a setting only rules out this combination; the caller goes on to
      // the next.
      return false;
    }
  }
  if (m_modemPort == zqv::DEV_SER_D && CC2541::CBluetoothSmartModem::IsBleHost(context.model.c_str())) {
    try {
      mate.SetBleReset(true);
    } catch (const pellard::CCommException&) {
    }
  }
  // The slowest stretch sets the timing: a link at 115200, a port at 57600 and a modem at 9600
  // give 9600.
  const unsigned timing = std::min({linkRate, GetPortBaudRate(m_port), baud});
  // From here the receiver passes bytes through to the modem until it sees kEndText, so every way
  // out below must send that text and then call Resume.
  mate.SetPortSettings(terminal, m_modemPort, kEndText, nullptr);
  m_receiver->Suspend();
  bool found = false;
  try {
    const auto host = m_port->GetSettings();
    found = TryModels(candidates, timing, host, device);
  } catch (...) {
    // Cleanup errors are caught separately, so that the throw below passes on the original
    // exception.
    try {
      keeper.SendRaw(kEndText);
      m_receiver->Resume();
    } catch (const pellard::CStdException&) {
      // The first error is the one to report.
    }
    throw;
  }
  keeper.SendRaw(kEndText);
  m_receiver->Resume();
  return found;
}

}  // namespace corvel
