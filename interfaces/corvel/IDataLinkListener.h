// The status of the receiver's correction data links, epoch by epoch: the DL text (per link: port
// letter, decoder, reference station, delay, message counters, link quality) merged with the Bs
// records of the Bluetooth links (remote address, RSSI, signal quality) into one table keyed by
// the port letter. One table is queued per epoch that brought any link.
//
// The records are plain values: copyable, assignable; a new one is all zeros and empty texts.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextDataLink and Reset on client
// threads, all under the listener's own lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvel/IListener.h"
#include "pellard/ustring.h"

namespace corvel {

class IDataLinkListener : public virtual IListener {
 public:
  struct DATA_LINK {
    struct LINK_STATUS {
      bool valid = false;  // a DL entry filled this part
      char decoder = 0;
      int delay = 0;  // seconds
      int received = 0;
      int corrupted = 0;
      pellard::ustring referenceStation;
      float quality = 0;  // percent
      int mark = 0;       // 1 for the entry's eighth item "D", 2 for "E", else 0
      bool operator==(const LINK_STATUS&) const = default;
    };
    struct BLUETOOTH_STATUS {
      bool valid = false;              // a Bs record filled this part
      pellard::ustring address;        // "00:11:22:33:44:55"
      int rssi = 0;                    // dBm
      unsigned int signalQuality = 0;  // percent
      bool operator==(const BLUETOOTH_STATUS&) const = default;
    };

    char id = 0;  // the link's port letter
    LINK_STATUS link;
    BLUETOOTH_STATUS bluetooth;
    bool operator==(const DATA_LINK&) const = default;
  };

  ~IDataLinkListener() override = default;

  // The oldest queued table; false when the queue is empty.
  virtual bool GetNextDataLink(std::vector<DATA_LINK>& out) = 0;

  // capacity: the most tables queued; period: seconds between the messages asked of the receiver,
  // 0 asks without a period.
  static std::shared_ptr<IDataLinkListener> CreateInstance(unsigned capacity, double period);
};

using IDataLinkListenerPtr = std::shared_ptr<IDataLinkListener>;

}  // namespace corvel
