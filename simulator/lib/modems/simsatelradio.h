// CSimSatelRadio: a radio on a Satel module with its flash loader, on a pty.
//
// Command side: "SL%P=1" gets the first answer ("OK") and a prompt text ending in ">"; "SLFLOEM"
// gets the flash loader's id text (empty: silence) and puts the radio into its flash loader,
// which from then on listens only while the host runs the line at 38400. The flash loader
// acknowledges the enquiry (0x05), the start ("H"), the erase records ("X", 1, sector, check),
// the start of programming ("C"), data records ("P", 132 bytes, check) and the end record ("P",
// 55 AA 55 AA, check) with 0x06; a record whose bytes do not sum to 0 gets its error answer with
// 0x11. Faults chosen by the test: another first answer, another id, an error byte for one erase
// record or one data record.
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimSatelRadio final : public CSimPtyPeer {
 public:
  struct Options {
    std::string firstAnswer = "OK";
    std::string prompt = "\r\nSATEL programming mode\r\n>";
    std::string id = "\r\nFlash loader v3.1 H8_ORVA35W\r\n";
    unsigned loaderRate = 38400;
    int eraseFaultAt = -1;  // the erase record (0 to 16) answered with 0xD8 and eraseError
    std::uint8_t eraseError = 0x29;
    int programFaultAt = -1;  // the data record (from 0) answered with 0xD0 and programError
    std::uint8_t programError = 0x53;
  };

  explicit CSimSatelRadio(Options options);
  // On the port (open), as behind a simulated receiver's serial port.
  CSimSatelRadio(std::shared_ptr<corvel::IPort> port, Options options);
  CSimSatelRadio() : CSimSatelRadio(Options()) {}
  ~CSimSatelRadio() override;

  // The sector bytes of the erase records, in order.
  std::vector<std::uint8_t> Erased() const;
  // The data records' image bytes, in order.
  std::vector<std::uint8_t> Programmed() const;
  std::size_t DataRecords() const;
  bool Ended() const;
  // In its flash loader (after "SLFLOEM").
  bool InLoader() const;

 private:
  void OnBytes(std::string_view bytes) override;
  void OnCommandText();
  // Handles one whole record at the head of the buffer; false while it is incomplete.
  bool OnRecord();

  const Options m_options;
  bool m_loader = false;
  std::string m_text;
  std::vector<std::uint8_t> m_buffer;
  std::vector<std::uint8_t> m_erased;
  std::vector<std::uint8_t> m_programmed;
  std::size_t m_records = 0;
  bool m_ended = false;
};

}  // namespace ferrox::sim
