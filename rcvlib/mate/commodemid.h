// CComModemId: the identity of a receiver's communication slot ("com/a/id" to "com/d/id"), the
// receiver port the slot uses and up to two modem entries, each a model and the port's rate:
//   "<port path>;<model 1>[@<rate 1>][;<model 2>[@<rate 2>]]"
// Reading takes the entries by position (a missing entry is empty, a rate that is not a number
// 0). Writing keeps the positions: the first entry always stands (empty when its model is), the
// second only when its model is set, "@<rate>" only for a rate other than 0, and the whole text is
// empty when both models are; the text travels escaped in double quotes.
//
// Thread safety: a value over a shared mate; one owner thread.
#pragma once

#include <cstdint>
#include <memory>

#include "pellard/ustring.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"

namespace corvel {

namespace zqv {
// The communication slot a receiver port belongs to: serial A 0, B 1, D 3, anything else 2.
unsigned DevToComIndex(EDev port);
// The serial port serving a slot: 0 serial A, 1 B, 3 D, any other index C.
EDev ComIndexToDev(int slot);
// The slot's receiver path, "com/a" to "com/d"; empty for any other index.
pellard::ustring ComSlotToPathText(int slot);
}  // namespace zqv

// A port as the slot pages name it: the port table's display name, its path when the row has no
// name, empty for a port outside the table. The pages pass false for lookup; the port table is the
// only source of names either way.
pellard::ustring EDev2String(zqv::EDev port, bool lookup = false);

class CComModemId {
 public:
  // Reads the slot's identity (index 0 to 3; 87 otherwise); the mate's errors propagate.
  CComModemId(std::shared_ptr<CZqvReceiverMate> mate, unsigned slot);

  // The text form without reading or writing (the reading and writing rules above).
  void Parse(std::wstring_view text);
  pellard::ustring Format() const;
  // An identity text split without a slot: the port (DEV_NULL when the text names no port of the
  // table) and the two entries (empty and 0 where missing), as the reading rules above say.
  static void Parse(std::wstring_view text, zqv::EDev& port, pellard::ustring& model1, std::uint32_t& rate1,
                    pellard::ustring& model2, std::uint32_t& rate2);
  // The port an identity text names (its first entry); DEV_NULL when it names none.
  static zqv::EDev PortOf(std::wstring_view text) { return PortOfPath(text.substr(0, text.find(L';'))); }

  // The port as the slot names it; SetPort names it by its absolute path ("/dev/ser/a").
  zqv::EDev GetPort() const { return PortOfPath(m_portPath); }
  const pellard::ustring& GetPortPath() const { return m_portPath; }
  const pellard::ustring& GetModel1() const { return m_model1; }
  std::uint32_t GetRate1() const { return m_rate1; }
  const pellard::ustring& GetModel2() const { return m_model2; }
  std::uint32_t GetRate2() const { return m_rate2; }
  void SetPort(zqv::EDev port) { m_portPath = pellard::ustring(L"/" + zqv::DevToPath(port)); }
  void SetModel1(std::wstring_view model) { m_model1 = pellard::ustring(model); }
  void SetRate1(std::uint32_t rate) { m_rate1 = rate; }
  void SetModel2(std::wstring_view model) { m_model2 = pellard::ustring(model); }
  void SetRate2(std::uint32_t rate) { m_rate2 = rate; }

  // "set,com/<slot>/id,"<text>"": the mate's errors propagate.
  void Write();

 private:
  // An empty path names no port (the table's empty path is the terminal's own, "This").
  static zqv::EDev PortOfPath(std::wstring_view path) {
    return path.empty() ? zqv::DEV_NULL : zqv::MakeDevFromPath(path);
  }

  std::shared_ptr<CZqvReceiverMate> m_mate;
  wchar_t m_letter;
  pellard::ustring m_portPath;  // kept as read, so an unknown path is written back unchanged
  pellard::ustring m_model1;
  std::uint32_t m_rate1 = 0;
  pellard::ustring m_model2;
  std::uint32_t m_rate2 = 0;
};

}  // namespace corvel
