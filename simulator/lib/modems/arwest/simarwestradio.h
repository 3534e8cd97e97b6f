// CSimArWestRadio: a radio of the ArWest "@NN" family (the AW401, the AW435 "Lirven", and the
// Soren2), on a pty or at the far end of a port.
//
// It starts in data mode; "++++" framed by the guard time of silence on both sides brings it
// into command mode, where a command is a line (CR, LF or both end it; an empty line is none),
// repeated before its answer until "@ECHO OFF" when the profile says "echo" (off by default, and
// on again after a restart). A query "LINK CHAN" gets "value\r\n@00\r\n" in one write, a setting
// "LINK CHAN 5" "@00\r\n", or the status its rules give: @01 a command it does not know, @02 a
// value that is no number, @03 one out of its range, @04 a command its model does not have.
// "ATI" names it, "LINK MAP" gives its channel map and "STATE BAND" its band list, "SAVE" stores
// the values, "RESTORE" takes the factory values, "FCS CHANON n" switches an FCS channel on (@03
// from its count on), "MPORT RATE n" answers and then runs at that code's rate, "DATAMODE"
// leaves command mode: to the air, or to the second device behind it after "LINK RFSW 1" (from
// there "++++" brings it back). A value flagged hexadecimal is set in decimal and answered in
// hexadecimal; a text value (the call sign, two lines) is only answered.
//
// "XMOD IMAGE" ("Starting to Download") and the configuration uploads "XMOD CFGDN" (AW401),
// "XMOD DCCFG" and "XMOD DDCFG" (the Soren2's country and dealer files; a start NAK every
// startNakMs until the first block) receive XMODEM blocks: number, complement and sum checked,
// a good block ACKed (a repeat ACKed and not stored again), a bad one NAKed; a CAN ends the
// transfer (no more NAKs; what follows is a command again); EOT is ACKed and starts the storing
// timeline (the image's, or the configuration's status). "BOOT CFG n" answers "Rebooting in
// progress." and is silent for rebootMs; it comes back in data mode at the rate of the values it
// restarts on: the factory values (0) or the saved ones (1).
//
// Faults are data of the state: a status or silence for a command, no start NAK, block k NAKed t
// times, the status after an upload, no reboot text; the wire's faults (ISimWire) apply too.
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimArWestRadio final : public CSimPtyPeer {
 public:
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

  struct Parameter {
    std::string value;                         // the code ("4")
    long min = 0;
    long max = 0;
    std::vector<long> allowed;                 // when given, in place of min and max
    std::map<std::string, std::string> words;  // what a query answers for a code ("4" -> "9600")
    bool answerCode = false;                   // a query answers the code all the same
    bool hex = false;                          // set in decimal, answered in hexadecimal
    bool text = false;                         // a text the radio answers as it stands (read-only)
  };
  struct Step {
    std::uint32_t afterMs;  // after the previous step (the first: after the EOT)
    std::string text;
  };
  // The radio's state table: a profile (ParseProfile) gives it.
  struct State {
    std::string identity = "AW401 UHF Radio Module";
    std::string serial = "40100001";
    std::string software = "2.1.4";
    std::string hardware = "B";
    unsigned guardMs = 100;
    bool echo = false;  // commands repeated before their answers until "@ECHO OFF" (and after a restart)
    std::map<std::string, Parameter> parameters;  // the factory values
    std::vector<std::string> map;                 // "1,0,27"
    std::vector<std::string> bands;               // "STATE BAND" lines ("low - high;power;spacings")
    unsigned fcsChannels = 64;                    // "FCS CHANON n" takes n below this
    std::set<std::string> invalid;                // commands of other models (@04)
    std::uint32_t rebootMs = 3000;
    std::uint32_t startNakMs = 1000;
    // Faults.
    std::map<std::string, std::string> status;  // command -> "@03"
    std::set<std::string> silent;               // commands answered with nothing
    bool startNak = true;
    std::string uploadStatus = "\r\nSaving File\r\n@00\r\n";
    bool rebootText = true;
    unsigned nakBlock = 0;  // the block (from 1) NAKed nakTimes times; 0: none
    unsigned nakTimes = 1;
    unsigned nakEvery = 0;  // every nth block (n, 2n, ...) NAKed once on its first arrival; 0: none
  };
  // A profile: a JSON object with "identity", "serial", "software", "hardware" (texts), "echo"
  // (true or false),
  // "parameters" (object: command -> {"value", "min", "max" | "allowed", "words", "answerCode",
  // "hex"}, or {"value": text} for a read-only text), "map", "bands" and "invalid" (arrays of
  // texts), "guardMs", "rebootMs", "startNakMs", "fcsChannels" (numbers) and "faults"
  // ({"status": object of texts, "silent": array of texts, "startNak", "rebootText": true or
  // false, "uploadStatus": text, "nakBlock", "nakTimes", "nakEvery": numbers}). Null with a
  // one-line reason.
  static std::optional<State> ParseProfile(const std::string& json, std::string& error);

  struct Options {
    State state;
    bool commandMode = false;  // starts in command mode (as a loader finds it)
    // "XMOD IMAGE".
    bool answerCommand = true;
    std::size_t readyPiece = 0;  // "Starting to Download" in pieces of this size (0: whole)
    std::uint32_t readyGapMs = 300;
    std::vector<Step> timeline{{200, "\r\nSaving File\r\n"},
                               {200, "Erasing Flash\r\n"},
                               {200, "Writing to flash\r\n"},
                               {200, "@00\r\n"}};
    // Either transfer.
    int nakPacket = -1;     // the packet (counted from 0 as they arrive, repeats included) NAKed first
    unsigned nakTimes = 1;  // how many arrivals from then on are NAKed
    unsigned nakEot = 0;    // how many EOTs are NAKed
  };

  // On a pty of its own; second: the near end of the cable to the device behind its cellular
  // path (null: none).
  explicit CSimArWestRadio(Options options, std::shared_ptr<corvel::IPort> second = nullptr);
  // On the port (open), as behind a simulated receiver's serial port.
  CSimArWestRadio(std::shared_ptr<corvel::IPort> port, Options options,
                  std::shared_ptr<corvel::IPort> second = nullptr);
  CSimArWestRadio() : CSimArWestRadio(Options()) {}
  ~CSimArWestRadio() override;

  // Every packet as it arrived (132 bytes each), repeats included.
  std::vector<std::string> Packets() const;
  // The data of the image's packets it accepted, in order (the last one with its padding).
  std::string Image() const;
  // The configuration file it received last, without the last block's padding, and the command
  // that asked for it ("XMOD CFGDN", "XMOD DCCFG", "XMOD DDCFG").
  std::string Configuration() const;
  std::string ConfigurationCommand() const;
  // The FCS channels switched on, in order.
  std::vector<unsigned> FcsChannels() const;
  unsigned Eots() const;
  // The current and the saved values (code texts), and where its port goes.
  std::map<std::string, std::string> Values() const;
  std::map<std::string, std::string> SavedValues() const;
  bool InCommandMode() const;
  bool Routed() const;
  bool Rebooting() const;
  bool EchoOn() const;

 private:
  enum class Mode { Data, Command, Cell, Receiving, Storing, Rebooting };
  void OnBytes(std::string_view bytes) override;
  std::uint64_t NextDeadline() const override;
  void OnDeadline(std::uint64_t nowMs) override;
  void OnRestart() override;
  void OnSecondBytes(std::string_view bytes) override;
  void Init();
  void OnDataByte(char c, std::uint64_t nowMs);
  void OnLine(const std::string& line);
  void Answer(const std::string& line, const std::string& answer);
  void OnPacketBytes();
  // "BOOT CFG": on the factory or the saved values, at their rate.
  void Restart(bool factory);
  // Data mode on the values, echo on, nothing half received.
  void StartAgain(const std::map<std::string, std::string>& values);

  const Options m_options;
  std::map<std::string, std::string> m_current;
  std::map<std::string, std::string> m_saved;
  std::map<std::string, std::string> m_factory;
  Mode m_mode = Mode::Data;
  bool m_echo = true;
  std::string m_line;
  std::string m_candidate;        // data mode: what may be the escape
  std::uint64_t m_lastMs = 0;
  bool m_heard = false;
  std::uint64_t m_escapeDueMs = 0;  // 0: no escape pending
  // The transfer.
  bool m_config = false;
  bool m_firstBlock = false;
  std::uint64_t m_nextNakMs = 0;
  std::string m_buffer;
  std::vector<std::string> m_packets;
  std::string m_image;
  std::string m_received;
  std::string m_configuration;
  std::string m_configCommand;
  std::string m_receivingCommand;
  std::vector<unsigned> m_fcs;
  std::uint8_t m_expected = 1;
  int m_nakPacket = -1;
  unsigned m_nakTimes = 1;
  unsigned m_naked = 0;
  unsigned m_blocksTaken = 0;   // of this transfer
  bool m_everyRefused = false;  // the block due by nakEvery was refused once
  unsigned m_eots = 0;
  std::vector<Step> m_timeline;
  std::size_t m_step = 0;
  std::uint64_t m_nextStepMs = 0;
  std::uint64_t m_bootDueMs = 0;
  bool m_bootFactory = false;
};

}  // namespace ferrox::sim
