// CModemDetector: the modem detector behind corvel::IModemDetector. It walks the models of a
// registry (the process-wide one, or a test's) in index order, groups the candidates of each try
// by escape sequence and sends each distinct identify command once per group; the first model
// that accepts the answer is the result, a corvel::CDeviceDescription of class modem.
//
// Events 1 are delivered after the detector's lock is released, so no subscriber code runs under
// it. A remembered modem of a receiver port that does not answer (it may only be switched off)
// leaves the port's slot as it is; the slot entry is cleared only when the scan then finds a
// modem there. After a Stop the pass-through is still ended and both receiver ports restored,
// through a mate that ignores the stop event.
//
// Thread safety: as corvel::IModemDetector; the object lock guards the result and the error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/lock.h"
#include "pellard/workerthread.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/notifier/notifier.h"
#include "rcvlib/props/propertyset.h"
#include "rcvlib/zqv/tables.h"
#include "sendrel/modem/modem.h"
#include "sendrel/registry/modemregistry.h"

namespace corvel {

class CModemDetector final : public IModemDetector,
                             public pellard::CMultiThreadObject<pellard::CCriticalSection>,
                             public std::enable_shared_from_this<CModemDetector> {
 public:
  static constexpr const wchar_t* kCategory = L"ModemDetector";
  using Registry = std::shared_ptr<const CModemRegistry>;

  CModemDetector(std::shared_ptr<IPort> port, unsigned flags, std::shared_ptr<const IModem> primary,
                 Registry registry = CModemRegistry::Shared());
  CModemDetector(std::shared_ptr<IReceiver> receiver, zqv::EDev modemPort, unsigned flags,
                 std::shared_ptr<const IModem> primary, Registry registry = CModemRegistry::Shared());
  ~CModemDetector() override;
  CModemDetector(const CModemDetector&) = delete;
  CModemDetector& operator=(const CModemDetector&) = delete;

  bool Subscribe(const INoticePtr& notice, unsigned event) override { return m_notifier.Subscribe(notice, event); }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Unsubscribe(notice, event);
  }
  bool Start() override;
  void Stop() override;
  bool IsRunning() const override { return m_thread.IsRunning(); }
  std::shared_ptr<const IDeviceDescription> GetResults() const override;
  pellard::ustring GetTrying() const override;

 private:
  using Candidates = std::vector<std::shared_ptr<const CModem>>;
  using Capable = std::function<bool(const CModem::PORT_CAPABILITIES&)>;
  struct Context {
    pellard::ustring model = L"EXT";  // the receiver's model, "EXT" on a handheld port
    bool extBoard = false;
  };

  void Run();
  bool DetectOnPort();
  bool DetectThroughReceiver();
  Candidates Select(const Capable& capable, const Context& context) const;
  bool TryPortSettings(const Context& context, unsigned rate, unsigned bits, unsigned parity, unsigned stops);
  bool TryReceiverPortSettings(const Candidates& candidates, const Context& context, zqv::EDev terminal,
                               unsigned linkRate, unsigned baud, bool rtscts, CZqvReceiverMate& keeper);
  bool TryModels(const Candidates& candidates, unsigned baud, const std::shared_ptr<IPropertySet>& host,
                 const std::shared_ptr<IPropertySet>& device);
  void SetResult(std::shared_ptr<IPropertySet> info, const std::shared_ptr<IPropertySet>& host,
                 const std::shared_ptr<IPropertySet>& device);
  void SetTrying(const Candidates& models);
  // A pause that a Stop ends at once, raising 1223.
  void Pause(std::uint32_t ms);
  void Write(const std::string& bytes, unsigned timeoutMs, unsigned flags = 0);
  bool Stopped() const { return m_stop.IsSet(); }

  std::shared_ptr<IPort> m_port;
  std::shared_ptr<IReceiver> m_receiver;
  std::shared_ptr<const IModem> m_primary;
  zqv::EDev m_modemPort = zqv::DEV_NULL;
  const unsigned m_flags;
  const Registry m_registry;
  pellard::CEvent m_stop;
  CNotifier m_notifier;
  CDeviceDescription m_result;
  pellard::ustring m_trying;
  pellard::ExceptionPtr m_error;
  pellard::CWorkerThread m_thread{kCategory};
};

}  // namespace corvel
