// CModem: the base of every modem and radio driver. It owns what all models share: the
// connection bookkeeping, Open and Close with the saving and restoring of port settings, the
// switch into and out of command mode, the parameter passes over a modem stream, the function
// table, progress and cancellation. A model supplies its identity record (MODEMINFO), its
// identification test, its parameters and its functions.
//
// On a handheld port, Open saves the port's settings, gives it the description's host settings
// and enters command mode. Behind a receiver, Open records the receiver's open and suspended
// state and the settings of its terminal port and of the modem's port, powers the modem's port
// when it is off (3000 ms for serial A or D of an "ARVEX_Q4" or "PLS3", 8000 ms for the internal
// modem), frees both ports, joins them in a pass-through ended by "#OFF#", waits 500 ms, purges
// and suspends the receiver, and enters command mode. Close writes the exit command, ends the
// pass-through, records the modem in the port's communication slot, gives the saved ports back in
// reverse order and the receiver its recorded state, and restores the handheld port.
//
// Close with abandon (a device gone or restarting) writes no exit command and no slot record and
// leaves the device side as it is, but still ends the pass-through and gives the receiver its
// recorded open and running state, so the receiver is never left suspended with its ports joined.
//
// Locks: the operation lock (recursive) serialises Open, Close, GetState, VerifyCommandMode, the
// parameter passes and the functions; the object lock guards progress, responses and the
// description. Close sets the cancel event before it takes the operation lock, so a Close from
// another thread ends the wait of an operation under way instead of waiting for it.
//
// Errors: as IModem says; a failed Open keeps what it made until the next Open, Close or the
// destructor.
//
// Thread safety: as IModem.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "corvel/IModem.h"
#include "pellard/event.h"
#include "pellard/lock.h"
#include "pellard/ustring.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/restorer.h"
#include "rcvlib/notifier/notifier.h"
#include "rcvlib/props/propertyset.h"
#include "rcvlib/zqv/tables.h"

namespace corvel {

class CCommandModeSwitch;
class CModemEscapeFunction;
class CModemParameter;
class CModemStream;

class CModem : public IModem, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  enum EModemType : int {
    TYPE_RADIO = 0,
    TYPE_GSM = 1,
    TYPE_CDMA = 2,
  };

  // The fixed identity of one model; built once by FillModemInfo, then only copied.
  struct MODEMINFO {
    pellard::ustring id;  // "Vendor|Model"
    pellard::ustring manufacturer;
    pellard::ustring model;
    std::string identifyCommand;  // may be empty (the model then cannot be opened)
    std::string escapeSequence;   // an escape script
    std::string exitCommand;
    unsigned guardTimeBefore = 0;  // ms, 0: none
    unsigned guardTimeAfter = 0;
    bool sameRateSecondary = false;  // the secondary module runs at the radio's port rate
  };

  struct PORT_CAPABILITIES {
    std::uint32_t first = 2;
    std::uint32_t baudRates = 0;     // BAUD_ bits
    std::uint16_t dataBits = 0;      // DATABITS_ bits
    std::uint16_t stopParity = 0;    // STOPBITS_ and PARITY_ bits
    std::uint8_t rtsCts = 0;
  };

  static constexpr const wchar_t* kEndText = L"#OFF#";
  static constexpr std::uint32_t kJoinSettleMs = 500;
  static constexpr std::uint32_t kPortPowerMs = 3000;
  static constexpr std::uint32_t kModemPowerMs = 8000;
  static constexpr unsigned kDefaultRate = 300;

  explicit CModem(EModemType type);
  ~CModem() override = 0;

  // --- IModem --------------------------------------------------------------------------------
  bool Subscribe(const INoticePtr& notice, unsigned event) override;
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override;
  std::shared_ptr<const IDeviceDescription> GetDeviceDescription() const override;
  int GetType() const override { return m_type; }
  pellard::ustring GetId() const override { return GetModemInfo().id; }
  pellard::ustring GetManufacturer() const override { return GetModemInfo().manufacturer; }
  pellard::ustring GetModel() const override { return GetModemInfo().model; }
  pellard::ustring GetIdentification() const override;
  bool IsDetectable() const override { return true; }
  bool HasSecondaryModem() const override { return false; }
  std::shared_ptr<IPort> GetPort() const override;
  std::shared_ptr<IReceiver> GetReceiver() const override;
  int GetState() override;
  void Open() override;
  bool Close(bool abandon) override;
  bool SwitchToPrimary() override;
  bool SwitchToSecondary() override;
  bool VerifyCommandMode() override;
  std::shared_ptr<IPropertySet> ReadParameters() override;
  void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) override;
  std::shared_ptr<IPropertySet> EscapeFunction(const wchar_t* name, const std::shared_ptr<IPropertySet>& arguments,
                                               int* reboot) override;
  pellard::ustring GetResponses() override;
  int GetProgress() const override;
  void Cancel() override { m_cancel.Set(); }
  void ResetCancel() override { m_cancel.Reset(); }

  // --- what every model supplies -------------------------------------------------------------
  // A new, unattached object of the same model.
  virtual CModem* Clone() const = 0;
  virtual void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const = 0;
  // Constructs the model's record in the storage and returns it.
  virtual MODEMINFO* FillModemInfo(void* storage) const = 0;
  // 0 the answer is this model's, 1 another device's, 2 not complete yet.
  virtual int CheckIdentification(const std::string& answer) const = 0;
  // Empty unless CheckIdentification gives 0; else "UID", "Manufacturer", "Model", ...
  virtual std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const = 0;
  // Takes the identification out of the whole answer (SetIdentificationText).
  virtual void SetIdentification(const pellard::ustring& answer) = 0;

  // --- hooks with a base behaviour -----------------------------------------------------------
  virtual void BeginOperation() { m_cancel.Reset(); }
  virtual void OnStreamOpened(CModemStream&) {}
  virtual void OnParametersDone(CModemStream&) {}
  // Whether the model can sit in or behind the receiver model ("EXT": the handheld's own port).
  virtual bool IsSupportedBy(const wchar_t* receiverModel, bool any) const;
  virtual bool CanBeSecondaryOf(const wchar_t* primaryId) const;
  virtual int GetReceiverPortId() const { return m_receiverPort; }

  // --- for the factory and the drivers -------------------------------------------------------
  void Attach(std::shared_ptr<IPort> port, std::shared_ptr<IReceiver> receiver,
              std::shared_ptr<const IDeviceDescription> description);
  const MODEMINFO& GetModemInfo() const;
  std::string GetIdentifyCommand() const { return GetModemInfo().identifyCommand; }
  std::string GetEscapeSequence() const { return GetModemInfo().escapeSequence; }
  std::string GetExitCommand() const { return GetModemInfo().exitCommand; }
  unsigned GetGuardTimeBefore() const { return GetModemInfo().guardTimeBefore; }
  unsigned GetGuardTimeAfter() const { return GetModemInfo().guardTimeAfter; }
  void SetIdentificationText(const pellard::ustring& text);
  pellard::CCriticalSection& GetOperationLock() { return m_operationLock; }
  pellard::CEvent& GetCancelEvent() { return m_cancel; }
  void ClearParameters() { m_parameters->Clear(); }
  void AddParameter(const std::shared_ptr<CModemParameter>& parameter);
  void ClearEscapeFunctions() { m_functions.clear(); }
  void AddEscapeFunction(const std::shared_ptr<CModemEscapeFunction>& function);
  // Raises 20 unless the device answers (VerifyCommandMode): a driver that asks the device for
  // its lists before the parameters are read makes sure first, so a line gone dead costs one
  // reply's time and not one per list.
  void RequireAnswering(const char* function);
  // Makes the host side follow a new port rate of the device.
  bool ChangePortSettings(unsigned baud, bool rtscts, bool keepFlow);
  // The state for a driver's own path switching (held under the operation lock).
  void SetState(int state);
  // Appends the device's answers to what GetResponses returns and raises event 1, so a window
  // shows them while a function still runs.
  void AddResponse(const pellard::ustring& text);
  // Switches the power of a receiver port's modem on when it is off (3000 ms for serial A or D of
  // an "ARVEX_Q4" or "PLS3", 8000 ms for the internal modem); a receiver that refuses is left as
  // it is. A set cancel event (may be null) ends the wait with 1223.
  static void PowerUpPort(CZqvReceiverMate& mate, zqv::EDev port, pellard::CEvent* cancel);

 protected:
  // The progress of a pass or a model's function (percent); raises event 1.
  void SetProgress(int percent);

 private:
  void OpenOnPort();
  void OpenBehindReceiver();
  void SetUpReceiverPort(unsigned& rate);
  void PowerModemPort();
  // Ends the pass-through: the receiver resumed and "#OFF#" sent raw.
  void EndPassThrough();
  void RecordSlot();
  void ReleaseSavers();
  void BeginPass(bool writing);

  int m_state = STATE_CLOSED;
  const EModemType m_type;
  std::shared_ptr<CPropertySet> m_parameters;
  std::map<pellard::ustring, std::shared_ptr<CModemEscapeFunction>> m_functions;
  std::shared_ptr<IPort> m_port;
  std::shared_ptr<IReceiver> m_receiver;
  zqv::EDev m_receiverPort = zqv::DEV_NULL;
  std::shared_ptr<const IDeviceDescription> m_description;
  pellard::CEvent m_cancel;
  CNotifier m_notifier;
  mutable pellard::CCriticalSection m_operationLock;
  std::shared_ptr<CZqvReceiverMate> m_mate;
  std::shared_ptr<CSettingsRestorer<IPort>> m_portSaver;
  std::shared_ptr<CSettingsRestorer<IReceiver>> m_receiverSaver;
  std::shared_ptr<CSettingsRestorer<CZqvReceiverMate>> m_receiverPortSaver;
  std::shared_ptr<CCommandModeSwitch> m_switch;
  pellard::ustring m_identification;
  pellard::ustring m_responses;
  int m_progress = 0;
  mutable std::shared_ptr<MODEMINFO> m_info;
};

}  // namespace corvel
