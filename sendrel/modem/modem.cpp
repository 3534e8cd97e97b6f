#include "sendrel/modem/modem.h"

#include "pellard/exception.h"
#include "pellard/variant.h"
#include "pellard/wait.h"
#include "rcvlib/mate/commodemid.h"
#include "rcvlib/zqv/convert.h"
#include "sendrel/modem/commandmodeswitch.h"
#include "sendrel/modem/modemescapefunction.h"
#include "sendrel/modem/modemparameter.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/modem/parameterpass.h"

namespace corvel {

namespace {

constexpr const wchar_t* kModemCategory = L"ModemBase";
constexpr std::uint32_t kInternalError = 1359;
constexpr std::uint32_t kNotCreated = 20;
constexpr std::uint32_t kNotOpen = 21;
constexpr std::uint32_t kModemCancelled = 1223;

[[noreturn]] void ModemFail(const char* function, std::uint32_t code, const wchar_t* what) {
  throw pellard::CWinException(__FILE__, __LINE__, function, kModemCategory, code, what);
}

// A value of the set converted to the type; false when the set or the value is missing or does
// not convert.
bool ModemValueOf(const std::shared_ptr<IPropertySet>& set, const wchar_t* id, pellard::VARTYPE vt, pellard::Variant& v) {
  return set && set->GetValueById(id, &v) && pellard::VariantChangeType(pellard::LCID_EN_US, vt, v, 0);
}

bool ModemIsSerial(zqv::EDev port) { return port >= zqv::DEV_SER_A && port <= zqv::DEV_SER_D; }

}  // namespace

CModem::CModem(EModemType type) : m_type(type), m_parameters(std::make_shared<CPropertySet>()) {}

CModem::~CModem() {
  try {
    CModem::Close(false);
  } catch (const pellard::CStdException&) {
  }
}

bool CModem::Subscribe(const INoticePtr& notice, unsigned event) { return m_notifier.Subscribe(notice, event); }

bool CModem::Unsubscribe(const INoticePtr& notice, unsigned event) { return m_notifier.Unsubscribe(notice, event); }

std::shared_ptr<const IDeviceDescription> CModem::GetDeviceDescription() const {
  pellard::CLocker lock(this);
  return m_description;
}

pellard::ustring CModem::GetIdentification() const {
  pellard::CLocker lock(this);
  return m_identification;
}

std::shared_ptr<IPort> CModem::GetPort() const { return m_port; }

std::shared_ptr<IReceiver> CModem::GetReceiver() const { return m_receiver; }

int CModem::GetState() {
  pellard::CLocker lock(m_operationLock);
  return m_state;
}

void CModem::SetState(int state) {
  pellard::CLocker lock(m_operationLock);
  m_state = state;
}

void CModem::Attach(std::shared_ptr<IPort> port, std::shared_ptr<IReceiver> receiver,
                    std::shared_ptr<const IDeviceDescription> description) {
  pellard::CLocker lock(m_operationLock);
  m_port = std::move(port);
  m_receiver = std::move(receiver);
  {
    pellard::CLocker objectLock(this);
    m_description = std::move(description);
  }
  m_state = STATE_CLOSED;
}

const CModem::MODEMINFO& CModem::GetModemInfo() const {
  pellard::CLocker lock(this);
  if (!m_info) {
    auto storage = std::make_unique<unsigned char[]>(sizeof(MODEMINFO));
    MODEMINFO* info = FillModemInfo(storage.get());
    m_info = std::make_shared<MODEMINFO>(std::move(*info));
    info->~MODEMINFO();
  }
  return *m_info;
}

void CModem::SetIdentificationText(const pellard::ustring& text) {
  constexpr std::wstring_view kTrimmed = L"\r\n ";
  const std::size_t first = text.find_first_not_of(kTrimmed);
  pellard::ustring trimmed;
  if (first != pellard::ustring::npos) {
    trimmed = pellard::ustring(text.substr(first, text.find_last_not_of(kTrimmed) - first + 1));
  }
  pellard::CLocker lock(this);
  m_identification = std::move(trimmed);
}

void CModem::AddParameter(const std::shared_ptr<CModemParameter>& parameter) {
  if (parameter) m_parameters->Add(parameter);
}

void CModem::AddEscapeFunction(const std::shared_ptr<CModemEscapeFunction>& function) {
  if (function) m_functions[function->GetName()] = function;
}

bool CModem::IsSupportedBy(const wchar_t*, bool) const { return false; }

bool CModem::CanBeSecondaryOf(const wchar_t*) const { return false; }

bool CModem::SwitchToPrimary() { return GetState() == STATE_COMMAND; }

bool CModem::SwitchToSecondary() { return GetState() == STATE_SECONDARY; }

// --- open and close ------------------------------------------------------------------------------

void CModem::Open() {
  pellard::CLocker lock(m_operationLock);
  Close(false);
  m_cancel.Reset();
  if (!m_description) ModemFail(__func__, kInternalError, L"no device description");
  if (m_receiver) {
    OpenBehindReceiver();
  } else {
    OpenOnPort();
  }
  m_state = STATE_COMMAND;
}

void CModem::OpenOnPort() {
  if (!m_port) ModemFail(__func__, kInternalError, L"no port");
  m_portSaver = std::make_shared<CSettingsRestorer<IPort>>(m_port);
  if (std::shared_ptr<IPropertySet> host = m_description->GetPortSettings()) m_port->SetSettings(host);
  m_switch = std::make_shared<CCommandModeSwitch>(*this, GetPortBaudRate(m_port));
}

void CModem::OpenBehindReceiver() {
  const std::shared_ptr<IPropertySet> device = m_description->GetDevicePortSettings();
  if (!device) ModemFail(__func__, kInternalError, L"no device port settings");
  pellard::Variant path;
  if (!ModemValueOf(device, L"port", pellard::VT_BSTR, path)) ModemFail(__func__, kInternalError, L"no \"port\"");
  m_receiverPort = zqv::MakeDevFromPath(path.bstrVal());
  m_receiverSaver = std::make_shared<CSettingsRestorer<IReceiver>>(m_receiver, 0);
  // The receiver runs before the mate speaks: a suspended receiver would leave every command of
  // the port saver without its reply.
  if (std::shared_ptr<IPropertySet> host = m_description->GetPortSettings()) m_port->SetSettings(host);
  m_receiver->Resume();
  if (!m_receiver->IsOpen()) m_receiver->Open(nullptr, IReceiver::INIT_PARAMETERS{});
  m_mate = std::make_shared<CZqvReceiverMate>(m_receiver, 1, 5);
  m_receiverPortSaver = std::make_shared<CSettingsRestorer<CZqvReceiverMate>>(m_mate, zqv::CUR_TERM, m_receiverPort);
  unsigned rate = kDefaultRate;
  SetUpReceiverPort(rate);
  try {
    m_switch = std::make_shared<CCommandModeSwitch>(*this, rate);
  } catch (const pellard::CStdException&) {
    m_receiver->Resume();
    ModemFail(__func__, kNotCreated, L"the modem does not answer");
  }
}

void CModem::SetUpReceiverPort(unsigned& rate) {
  const std::shared_ptr<IPropertySet> device = m_description->GetDevicePortSettings();
  if (m_mate->GetTerminalPort() == m_receiverPort) ModemFail(__func__, kNotCreated, L"the modem's port is the terminal port");
  pellard::Variant value;
  if (ModemValueOf(device, L"rate", pellard::VT_UI4, value)) rate = value.ulVal();
  PowerModemPort();
  m_mate->QuietPort(zqv::CUR_TERM);
  m_mate->QuietPort(m_receiverPort);
  m_mate->ReleasePort(m_receiverPort);
  m_mate->SetPortSettings(zqv::CUR_TERM, m_receiverPort, kEndText, device);
  if (pellard::MsgSleep(kJoinSettleMs, &m_cancel)) ModemFail(__func__, kModemCancelled, L"cancelled");
  m_receiver->Purge(IReceiver::PURGE_INPUT);
  m_receiver->Suspend();
}

void CModem::PowerModemPort() { PowerUpPort(*m_mate, m_receiverPort, &m_cancel); }

void CModem::PowerUpPort(CZqvReceiverMate& mate, zqv::EDev port, pellard::CEvent* cancel) {
  // Each switch is made only when it is off; a receiver that refuses is left as it is.
  auto power = [&](auto get, auto set, std::uint32_t settleMs) {
    try {
      if ((mate.*get)()) return;
      (mate.*set)(true);
      if (pellard::MsgSleep(settleMs, cancel)) ModemFail(__func__, kModemCancelled, L"cancelled");
    } catch (const pellard::CCommException&) {
    }
  };
  if (port == zqv::DEV_MODEM_A) {
    power(&CZqvReceiverMate::GetPowerBoardRadioMode, &CZqvReceiverMate::SetPowerBoardRadioMode, kModemPowerMs);
    return;
  }
  if (port != zqv::DEV_SER_A && port != zqv::DEV_SER_D) return;
  bool arvex = false;
  try {
    arvex = mate.IsArvexQ4();
  } catch (const pellard::CCommException&) {
  }
  if (!arvex) return;
  if (port == zqv::DEV_SER_A) {
    power(&CZqvReceiverMate::GetUhfPower, &CZqvReceiverMate::SetUhfPower, kPortPowerMs);
  } else {
    power(&CZqvReceiverMate::GetCellPower, &CZqvReceiverMate::SetCellPower, kPortPowerMs);
  }
}

bool CModem::Close(bool abandon) {
  // The event first: an operation of another thread that holds the lock while it waits for the
  // device ends its wait and lets the lock go.
  m_cancel.Set();
  pellard::CLocker lock(m_operationLock);
  const bool wasOpen = m_state != STATE_CLOSED;
  if (abandon && m_switch) m_switch->Disarm();
  m_switch.reset();
  bool result = true;
  if (m_receiver && m_mate) {
    try {
      EndPassThrough();
      // Only a modem that was in command mode is known well enough to be recorded.
      if (!abandon && wasOpen) RecordSlot();
    } catch (const pellard::CStdException&) {
      result = false;
    }
  }
  if (abandon) {
    // The device side stays as the modem left it; the receiver still gets its open and running
    // state back, so it is never left suspended behind a pass-through.
    if (m_receiverPortSaver) m_receiverPortSaver->SetRestore(false);
    if (m_portSaver) m_portSaver->SetRestore(false);
  }
  ReleaseSavers();
  m_state = STATE_CLOSED;
  return result;
}

void CModem::EndPassThrough() {
  m_receiver->Resume();
  m_mate->SendRaw(kEndText);
}

void CModem::RecordSlot() {
  if (!ModemIsSerial(m_receiverPort)) return;
  CComModemId slot(m_mate, zqv::DevToComIndex(m_receiverPort));
  slot.SetPort(m_receiverPort);
  const std::uint32_t rate = zqv::BaudRateToValue(m_mate->GetPortRate(m_receiverPort).Get());
  switch (m_type) {
    case TYPE_RADIO:
      slot.SetModel1(GetId());
      slot.SetRate1(rate);
      if (GetModemInfo().sameRateSecondary) slot.SetRate2(rate);
      break;
    case TYPE_GSM:
    case TYPE_CDMA:
      slot.SetModel2(GetId());
      slot.SetRate2(rate);
      break;
  }
  slot.Write();
}

void CModem::ReleaseSavers() {
  m_receiverPortSaver.reset();
  m_mate.reset();
  m_receiverSaver.reset();
  m_portSaver.reset();
}

// --- command mode and parameters -----------------------------------------------------------------

bool CModem::VerifyCommandMode() {
  pellard::CLocker lock(m_operationLock);
  if (m_state != STATE_COMMAND || !m_switch) return false;
  try {
    if (m_switch->IsAnswering()) return true;
    m_switch->Enter();
    return m_switch->IsAnswering();
  } catch (const pellard::CStdException&) {
    return false;
  }
}

void CModem::SetProgress(int percent) {
  {
    pellard::CLocker lock(this);
    m_progress = percent;
  }
  m_notifier.Notify(EVENT_PROGRESS);
}

void CModem::AddResponse(const pellard::ustring& text) {
  {
    pellard::CLocker lock(this);
    m_responses += text;
  }
  m_notifier.Notify(EVENT_PROGRESS);
}

int CModem::GetProgress() const {
  pellard::CLocker lock(this);
  return m_progress;
}

pellard::ustring CModem::GetResponses() {
  pellard::CLocker lock(this);
  pellard::ustring responses;
  responses.swap(m_responses);
  return responses;
}

void CModem::BeginPass(bool) {
  if (m_state != STATE_COMMAND) ModemFail(__func__, kNotOpen, L"the modem is not open");
  BeginOperation();
  SetProgress(0);
  RequireAnswering(__func__);
}

void CModem::RequireAnswering(const char* function) {
  if (!VerifyCommandMode()) ModemFail(function, kNotCreated, L"the modem does not answer");
}

std::shared_ptr<IPropertySet> CModem::ReadParameters() {
  pellard::CLocker lock(m_operationLock);
  BeginPass(false);
  CModemStream stream(m_port, &m_cancel);
  OnStreamOpened(stream);
  CModemParameterPass::Read(*m_parameters, stream, m_cancel, [this](int p) { SetProgress(p); }, [this] { RequireAnswering("ReadParameters"); });
  OnParametersDone(stream);
  return m_parameters;
}

void CModem::WriteParameters(const std::shared_ptr<IPropertySet>&) {
  pellard::CLocker lock(m_operationLock);
  BeginPass(true);
  CModemStream stream(m_port, &m_cancel);
  OnStreamOpened(stream);
  CModemParameterPass::Write(*m_parameters, stream, m_cancel, [this](int p) { SetProgress(p); });
  OnParametersDone(stream);
}

std::shared_ptr<IPropertySet> CModem::EscapeFunction(const wchar_t* name,
                                                     const std::shared_ptr<IPropertySet>& arguments, int* reboot) {
  pellard::CLocker lock(m_operationLock);
  if (m_state != STATE_COMMAND) ModemFail(__func__, kNotOpen, L"the modem is not open");
  if (!name) {
    auto list = std::make_shared<CPropertySet>();
    for (const auto& [id, function] : m_functions) {
      list->Add(std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_EMPTY, 0,
                                            static_cast<std::uint8_t>(function->GetCode())));
    }
    return list;
  }
  const auto found = m_functions.find(pellard::ustring(name));
  if (found == m_functions.end()) {
    throw pellard::CWinException(PELLARD_HERE, L"Escape", 1, pellard::ustring(name));
  }
  if (!arguments) return found->second->GetModemArguments(*this);
  return found->second->ExecuteOnModem(arguments, *this, reboot);
}

// --- a new port rate of the device ---------------------------------------------------------------

bool CModem::ChangePortSettings(unsigned baud, bool rtscts, bool keepFlow) {
  pellard::CLocker lock(m_operationLock);
  if (m_receiver && m_mate) {
    m_receiver->Resume();
    m_receiver->Purge(IReceiver::PURGE_INPUT);
    m_mate->SendRaw(kEndText);
    if (ModemIsSerial(m_receiverPort)) {
      m_mate->SetPortRate(m_receiverPort, zqv::BaudRateFromValue(baud));
      if (keepFlow) {
        rtscts = m_mate->GetPortRtsCts(m_receiverPort);
      } else {
        m_mate->SetPortRtsCts(m_receiverPort, rtscts);
      }
    }
    m_mate->SetPortSettings(zqv::CUR_TERM, m_receiverPort, kEndText, nullptr);
    if (pellard::MsgSleep(kJoinSettleMs, &m_cancel)) ModemFail(__func__, kModemCancelled, L"cancelled");
    m_receiver->Purge(IReceiver::PURGE_INPUT);
    m_receiver->Suspend();
    const std::shared_ptr<IPropertySet> device = m_description ? m_description->GetDevicePortSettings() : nullptr;
    if (ModemIsSerial(m_receiverPort) && device) {
      pellard::DCB dcb{};
      dcb.DCBlength = sizeof(pellard::DCB);
      dcb.BaudRate = baud;
      dcb.fOutxCtsFlow = rtscts ? 1 : 0;
      pellard::Variant v;
      dcb.ByteSize = ModemValueOf(device, L"bits", pellard::VT_UI1, v) ? v.bVal() : 8;
      dcb.Parity = ModemValueOf(device, L"parity", pellard::VT_UI1, v) ? v.bVal() : 0;
      dcb.StopBits = ModemValueOf(device, L"stops", pellard::VT_UI1, v) ? v.bVal() : 0;
      auto changed = IDeviceDescription::CreateInstance(
          m_description->GetClassOfDevice(), m_description->GetDeviceInfo(), m_description->GetPortSettings(),
          m_mate->GetPortProperties(m_receiverPort, dcb, 0xFFFFFFFFu));
      pellard::CLocker objectLock(this);
      m_description = std::move(changed);
    }
  } else if (m_port && m_port->GetAddress() && m_port->GetAddress()->GetType() == IPortAddr::Serial) {
    if (std::shared_ptr<IPropertySet> settings = m_port->GetSettings()) {
      settings->SetValueById(L"BaudRate", pellard::Variant::UInt(baud));
      if (!keepFlow) {
        settings->SetValueById(L"fOutxCtsFlow", pellard::Variant::Bool(false));
        settings->SetValueById(L"fRtsControl", pellard::Variant::Int(1));
      }
      m_port->SetSettings(settings);
    }
  }
  if (m_switch) m_switch->SetTimingRate(baud);
  return true;
}

}  // namespace corvel
