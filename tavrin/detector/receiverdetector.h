// CZqvReceiverDetector: the receiver detector behind corvel::IReceiverDetector.
//
// On a handheld port it sends a wake-up sequence and a tagged test command at the port's present
// rate, then at each rate the port offers (serial links), and reads the receiver's identity once
// a test is answered. Behind a port of a connected receiver it bridges that receiver's terminal
// port to the port as a pass-through and tries every frame format there. The result is a
// corvel::CDeviceDescription of class 1.
//
// Thread safety: the factories, Start, Stop, SetPassThroughEscape, IsRunning and GetResult may be
// called from any thread; the detection runs on the detector's own thread. The object lock guards
// the result, the error and the options; m_baudRate and m_rtsCts belong to the detection thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "corvel/IReceiverDetector.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/lock.h"
#include "pellard/workerthread.h"
#include "pellard/ustring.h"
#include "rcvlib/notifier/notifier.h"
#include "rcvlib/props/propertyset.h"
#include "rcvlib/zqv/tables.h"

namespace corvel {

class CZqvReceiverDetector final : public IReceiverDetector,
                                   public pellard::CMultiThreadObject<pellard::CCriticalSection>,
                                   public std::enable_shared_from_this<CZqvReceiverDetector> {
 public:
  // The texts of the detection failures.
  static constexpr const wchar_t* kCategory = L"ZqvReceiverDetector";
  static constexpr const wchar_t* kNotDetected = L"The receiver cannot be detected.";
  static constexpr const wchar_t* kCurrentPort = L"Secondary receiver cannot connect to the current port.";
  static constexpr const wchar_t* kNoSuchPort =
      L"Selected port \"%ls\" does not exist in the receiver \"%ls\".";
  static constexpr const wchar_t* kEscape = L"#EOFF#";

  // Port detection; an empty port raises 87.
  explicit CZqvReceiverDetector(std::shared_ptr<IPort> port);
  // Detection behind the primary receiver's target port; an empty receiver raises 87.
  CZqvReceiverDetector(std::shared_ptr<IReceiver> receiver, zqv::EDev targetPort);
  ~CZqvReceiverDetector() override;
  CZqvReceiverDetector(const CZqvReceiverDetector&) = delete;
  CZqvReceiverDetector& operator=(const CZqvReceiverDetector&) = delete;

  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Unsubscribe(notice, event);
  }
  void Start(bool tuneLink, bool noFiller, unsigned minBaudRate) override;
  void Stop() override;
  void SetPassThroughEscape(const wchar_t* escape) override;
  bool IsRunning() const override;
  std::shared_ptr<const IDeviceDescription> GetResult() const override;

  zqv::EDev GetTargetPort() const;

 private:
  void DetectThread();
  void DetectOnPort();
  void DetectSecondary();
  bool TestLink(const std::shared_ptr<IPropertySet>& portSettings,
                const std::shared_ptr<IPropertySet>& devicePortSettings, int linkType, unsigned tagNumber);
  void SendWakeUp(bool shortFiller);
  unsigned SendFramed(std::wstring_view tag, std::wstring_view body, bool checksum);
  unsigned WriteBytes(const void* data, unsigned length);
  int ReadAvailable(std::string& out);
  // A settings set the result holds while a probe runs, and the set it was copied from.
  struct CopyOf {
    std::weak_ptr<IPropertySet> source;
    std::weak_ptr<IPropertySet> made;
  };
  // With the object lock held: a copy of source for the result, current (the result's present
  // copy) when that was made from the same set.
  static std::shared_ptr<IPropertySet> ProbeCopy(const std::shared_ptr<IPropertySet>& current,
                                                 const std::shared_ptr<IPropertySet>& source, CopyOf& copy);
  void SetResult(std::shared_ptr<IPropertySet> info, std::shared_ptr<IPropertySet> portSettings,
                 std::shared_ptr<IPropertySet> devicePortSettings, bool notify);
  void BuildDescription();
  // Transfer time of n bytes at the current rate.
  unsigned T(unsigned bytes, int linkType) const;
  bool Stopped() const { return m_stopEvent.IsSet(); }
  [[noreturn]] void ThrowNotDetected(const char* function) const;

  std::shared_ptr<IPort> m_port;
  std::shared_ptr<IReceiver> m_receiver;
  zqv::EDev m_targetPort = zqv::DEV_NULL;
  pellard::ustring m_passThroughEscape;
  CNotifier m_notifier;
  pellard::CEvent m_stopEvent;
  pellard::ExceptionPtr m_error;
  std::uint32_t m_baudRate = 0;
  bool m_rtsCts = false;
  bool m_tuneLink = false;
  bool m_noFiller = false;
  std::uint32_t m_minBaudRate = 0;
  CDeviceDescription m_result;
  CopyOf m_portCopy;        // under the object lock, as the result
  CopyOf m_devicePortCopy;  // likewise
  pellard::CWorkerThread m_thread{kCategory};
};

}  // namespace corvel
