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
// With an SL profile (Options::sl) it is also the radio of the SL command set, as a SATELLINE-3AS
// speaks it. It starts in data mode; the escape text that comes after at least the guard time of
// silence (with its pauses, and followed by the profile's silence) brings it into command mode
// ("OK"). There a command ends at CR, at LF or after a pause
// of 20 ms; an empty line is no command. "X?" answers the value of X and its unit (or "\r\n"),
// "X=v" stores v ("OK"; "ERROR" for a value it only reports or a command it does not know),
// "SL!C?" / "SL!F?n" / "SL!C0" / "SL!F=f" read, clear and extend the channel list, "SL**>" saves
// the values, "SL*R>" restores the factory values ("Factory defaults restored!") and restarts,
// "SL%B=r,8,N,1" answers "OK" at the old rate and then runs at r. "SL@G=1" routes the port to
// the second device; there only "SL@G=0" (after "SL+++" or "+++") is heard: "OK", and the port is
// the radio's again. A restart (also a reboot fault) forgets unsaved values and begins in data
// mode. The exit text takes it back to data mode. A survey radio's channel commands are the rows
// of slsurveycommands.h; with "flashLoader" the radio's "SL%P=1" and "SLFLOEM" work in command
// mode too.
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimSatelRadio final : public CSimPtyPeer {
 public:
  // The SL radio's state (a profile file: see ParseSlProfile).
  struct SlState {
    // A TAB in the escape stands for a pause of at least pauseMs (and under guardMs); in the
    // exit, for the pause that ends one command and begins the next.
    std::string escape = "SL+++";
    std::string exit = "SL++O";
    unsigned guardMs = 1000;
    unsigned pauseMs = 0;
    unsigned guardAfterMs = 0;  // the silence after the escape before the radio takes it
    std::map<std::string, std::string> values;  // "SL@T" -> "-110"
    std::map<std::string, std::string> units;   // what follows a value ("MHz"); default "\r\n"
    std::set<std::string> reportOnly;           // values a setting cannot change
    std::vector<std::string> channels;          // "438.12500"; a survey radio's "CH 1, 438.12500 MHz, 1 W"
    bool refuseTxRx = false;                    // a survey radio takes channels of one frequency only
    std::string refuseChannel;                  // the channel number it refuses ("3")
    bool flashLoader = false;                   // "SL%P=1" and "SLFLOEM" reach the flash loader
  };
  // A profile: a JSON object with "values" (object of texts), "units" (object of texts),
  // "reportOnly" (array of texts), "channels" (array of texts), optional "escape", "exit",
  // "guardMs", "pauseMs" and "guardAfterMs", "refuseTxRx" and "flashLoader" (true or false) and
  // "refuseChannel" (a text). Null with a one-line reason in error.
  static std::optional<SlState> ParseSlProfile(const std::string& json, std::string& error);
  static constexpr std::uint32_t kCommandPauseMs = 20;

  struct Options {
    std::optional<SlState> sl;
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
  // The SL radio: the current and the saved values, the channel list, whether in command mode and
  // whether the port is routed to the second device.
  std::map<std::string, std::string> Values() const;
  std::map<std::string, std::string> SavedValues() const;
  std::vector<std::string> Channels() const;
  bool InCommandMode() const;
  bool Routed() const;

 private:
  void OnBytes(std::string_view bytes) override;
  void OnCommandText();
  std::uint64_t NextDeadline() const override;
  void OnDeadline(std::uint64_t nowMs) override;
  void OnRestart() override;
  void RunAtProfileRate();
  void OnSlBytes(std::string_view bytes);
  void OnSlLine(const std::string& line);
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
  enum class Mode { Data, Command, Routed };
  Mode m_mode = Mode::Data;
  SlState m_current;
  SlState m_saved;
  std::string m_line;
  std::string m_candidate;  // data mode: what may be the escape text (a pause as TAB)
  bool m_spoiled = false;   // data mode: the bytes since the last guard silence are no escape
  std::uint64_t m_enterAtMs = 0;  // the escape came: command mode at this time, if silent until then
  std::size_t m_exitPart = 0;     // command mode: the parts of the exit heard so far
  std::uint64_t m_lastMs = 0;
  bool m_heard = false;  // a byte came since the start
};

}  // namespace ferrox::sim
