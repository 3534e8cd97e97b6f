// AtParameter: an AT-style modem setting for the tests, "AT+<id>?" answered "<value>\r\nOK\r\n"
// or "ERROR\r\n" (a pellard::CCommException), written "AT+<id>=<value>".
#pragma once

#include "pellard/event.h"
#include "pellard/exception.h"
#include "sendrel/modem/modemparameter.h"
#include "sendrel/modem/modemstream.h"

namespace ferrox::test {

// Each read or write is one command line followed by a wait for its answer, so the two sides stay
// in step on the stream.
class AtParameter : public corvel::CModemParameter {
 public:
  AtParameter(int order, const wchar_t* id, int access = 0, pellard::CEvent* cancelOnRead = nullptr)
      : corvel::CModemParameter(order, id, access, pellard::VT_BSTR, 0, 0), m_cancelOnRead(cancelOnRead) {}
  void ReadFromModem(corvel::CModemStream& stream) override {
    // Set before the query goes out, so the event is already signalled when the exchange starts.
    if (m_cancelOnRead) m_cancelOnRead->Set();
    stream.WriteLine(L"AT+" + GetId() + L"?");
    pellard::ustring reply, matched;
    // "OK" is first in the list, so any result but 0 throws and the stored value stays as it was.
    if (stream.ReadUntilAny(reply, matched, {L"OK\r\n", L"ERROR\r\n"}, 1000, true) != 0) {
      throw pellard::CCommException(PELLARD_HERE, L"Test", GetId(), reply, L"Modem");
    }
    // Keeps the text before the first line end: "7\r\nOK\r\n" gives "7".
    SetValueForced(pellard::Variant(pellard::ustring(reply.substr(0, reply.find(L"\r\n")))));
  }
  void WriteToModem(corvel::CModemStream& stream) override {
    stream.WriteLine(L"AT+" + GetId() + L"=" + GetValue().bstrVal());
    pellard::ustring reply, matched;
    // Takes the answer off the stream, so the next command does not read it as its own.
    stream.ReadUntilAny(reply, matched, {L"OK\r\n", L"ERROR\r\n"}, 1000, true);
  }

 private:
  // Not owned; null when reads signal nothing, otherwise it must outlive the reads.
  pellard::CEvent* m_cancelOnRead;
};

}  // namespace ferrox::test
