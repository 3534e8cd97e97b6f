// The background task of the cellular profiles page: it learns once which communication slots the
// receiver has (com/a to com/d), then keeps one record per slot current by polling the receiver,
// reads the variables of the slot the page selected on every cycle, and tells the page what
// changed through posted notices (code in wParam, argument in lParam of WM_APP+2):
//   1 SlotChanged    slot index     a record changed; the new one is already stored
//   2 CycleDone      0              a cycle over all slots has ended
//   3 VariableRead   number         one per variable of the selected slot read, ascending, posted
//                                   while they are stored
//   4 VariablesDone  0              the selected slot's variables were read and the selection
//                                   has not changed meanwhile
// A cycle costs four short requests per slot (state, report, profile, script) and one variable
// request for the selected slot. A record's full read (profiles, variables and the installed
// driver's cellular modem) runs for a new record and whenever the page sets its flag again; a
// slot whose reads fail keeps its record, flag included, and the cycle goes on with the next
// slot. While the page is not active no request is sent; the page's refresh event starts a
// cycle at once, otherwise one starts kCycleMs after the last ended. Nothing is reported to the
// user from here.
//
// Thread safety: Run is the worker's body. The shared state is guarded by the page's lock, which
// the task holds only for its short steps, never while a request waits; the page's UI thread may
// hold it across a modal dialog, which pauses the polling.
#pragma once

#include <corvel/IReceiver.h>
#include <pellard/event.h>
#include <pellard/lock.h>
#include <pellard/ustring.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "rcvlib/mate/mate.h"

namespace tessanlib::network {

class CNetworkCellMonitor {
 public:
  enum ENotice : unsigned { SlotChanged = 1, CycleDone = 2, VariableRead = 3, VariablesDone = 4 };
  static constexpr std::uint32_t kCycleMs = 100;
  static constexpr unsigned kMateFlags = 0;
  static constexpr unsigned kMateFactor = 5;

  struct SLOT_INFO {
    bool fullRead = true;
    corvel::zqv::ComState::EComState state = corvel::zqv::ComState::OFF;
    pellard::ustring hardware;
    pellard::ustring report;
    pellard::ustring profile;
    pellard::ustring script;
    std::vector<pellard::ustring> profiles;
    corvel::CZqvReceiverMate::ComVariables variables;
    bool operator==(const SLOT_INFO&) const = default;
  };

  // What the page owns and shares with the task, under the page's lock.
  struct SHARED {
    std::map<int, SLOT_INFO> records;  // by slot index; keys set by the enumeration, never changed afterwards
    int selected = -1;
    bool active = false;
    bool skipVariables = false;
  };

  using Post = std::function<void(unsigned code, std::intptr_t argument)>;
  // The id text of the driver installed in a slot (empty when the slot has none); raises as the
  // receiver requests do.
  using DriverId = std::function<pellard::ustring(int slot)>;

  // stop: the window's stop event (the mates' cancel event); refresh: auto-reset. The driver id
  // defaults to the slot's version file read through the data-transfer path.
  CNetworkCellMonitor(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent& stop, pellard::CEvent& refresh,
                      pellard::CCriticalSection& lock, SHARED& shared, Post post, DriverId driverId = {});

  // Until the stop event (or a failed wait); returns 0.
  std::uint32_t Run();

  // The cellular modem a driver id names (its second entry): "<manufacturer> <model>" when the
  // modem registry knows it, else the model id with "|" and "_" turned to blanks; empty when the
  // id has no second entry.
  static pellard::ustring HardwareText(std::wstring_view driverId);

 private:
  void Enumerate();
  void Cycle();
  // Reads one slot into a copy of its record and stores it when it changed.
  void ReadSlot(corvel::CZqvReceiverMate& mate, int slot);
  void ReadSelectedVariables(corvel::CZqvReceiverMate& mate);
  std::shared_ptr<corvel::CZqvReceiverMate> MakeMate() const;

  std::shared_ptr<corvel::IReceiver> m_receiver;
  pellard::CEvent& m_stop;
  pellard::CEvent& m_refresh;
  pellard::CCriticalSection& m_lock;
  SHARED& m_shared;
  Post m_post;
  DriverId m_driverId;
};

}  // namespace tessanlib::network
