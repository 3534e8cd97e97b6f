// ReceiverIdentity: what a Bluetooth LE module is told about the receiver it sits in: vendor,
// model, board with its version, serial number and receiver id. A receiver without a vendor text
// (an error reply) gives an empty vendor; other errors leave ReadReceiverIdentity.
//
// Thread safety: a value; the read uses the mate, which is thread-safe.
#pragma once

#include "pellard/ustring.h"
#include "rcvlib/mate/mate.h"

namespace tessanlib::bluetooth {

struct ReceiverIdentity {
  pellard::ustring vendor;
  pellard::ustring model;
  pellard::ustring board;
  pellard::ustring serial;
  pellard::ustring id;
};

ReceiverIdentity ReadReceiverIdentity(corvel::CZqvReceiverMate& mate);

}  // namespace tessanlib::bluetooth
