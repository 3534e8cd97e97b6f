// Device search for one transport: serial devices, Bluetooth and Bluetooth LE devices.
//
// Start begins a search on the locator's own thread; each address found is queued and announced
// with event 1, and every search ends with event 8, always the last event of a search (also when
// Stop or the time-out ends it). Clients take the queued addresses with GetNext, usually on their
// own thread after a posted notice. A device found twice is queued twice; clients merge by
// physical name. Locators raise no other event (clients treat a 9 like a 1).
//
// Thread safety: every operation may be called from any thread.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/INotifier.h"
#include "corvel/IPortAddr.h"

namespace corvel {

class IPortLocator : public INotifier {
 public:
  enum EEvent : unsigned {
    EVENT_FOUND = 1,
    EVENT_ENDED = 8,
  };
  // Start options.
  enum EStartOption : unsigned {
    START_FIRST_SEARCH = 2,  // the first search of a dialog: stored devices may be shown first
  };

  ~IPortLocator() override = default;
  // Subscribe / Unsubscribe (INotifier).

  // The transport searched (IPortAddr::EPortType); locators that search through a connected
  // device give their own numbers (the receiver-side Bluetooth locator gives 6).
  virtual int GetType() const = 0;
  // False when the machine cannot search this transport (no adapter, no driver).
  virtual bool IsAvailable() const = 0;

  // Three operations the system does not call; the defaults answer empty.
  virtual std::shared_ptr<const IPortAddr> GetSelectedAddress() const { return {}; }
  virtual void SetSelectedAddress(const std::shared_ptr<const IPortAddr>& address) { (void)address; }
  virtual std::shared_ptr<const IPortAddr> CompleteAddress(const std::shared_ptr<const IPortAddr>& address,
                                                           unsigned options) {
    (void)address;
    (void)options;
    return {};
  }

  // timeoutMs -1: until Stop or the transport's own end of search. A running search is stopped
  // first (its event 8 comes before the new search's events).
  virtual void Start(int timeoutMs, unsigned options) = 0;
  // Ends a running search and waits for its event 8; does nothing when none runs.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  // Takes the oldest queued address; false (and out emptied) when none is queued.
  virtual bool GetNext(std::shared_ptr<const IPortAddr>& out) = 0;

  // A locator for the transport: driver 1, or 3 for the second Bluetooth LE locator. Empty when
  // there is no locator for it.
  static std::shared_ptr<IPortLocator> CreateInstance(int transport, unsigned driver = 1);

 protected:
  // The search itself, on the locator's worker thread.
  virtual std::uint32_t Run() { return 0; }
};

using IPortLocatorPtr = std::shared_ptr<IPortLocator>;

}  // namespace corvel
