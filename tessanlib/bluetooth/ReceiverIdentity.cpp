#include "tessanlib/bluetooth/ReceiverIdentity.h"

#include "pellard/exception.h"

namespace tessanlib::bluetooth {

ReceiverIdentity ReadReceiverIdentity(corvel::CZqvReceiverMate& mate) {
  ReceiverIdentity identity;
  try {
    identity.vendor = mate.PrintRcvVendor();
  } catch (const pellard::CCommException&) {
    // Absent on this receiver.
  }
  identity.model = mate.GetModel();
  identity.board = mate.GetBoardVersion();
  identity.serial = mate.GetSerialNumber();
  identity.id = mate.PrintRcvId();
  return identity;
}

}  // namespace tessanlib::bluetooth
