// CSimReceiver: a receiver of our own that speaks the receiver side of MIVO and WYN, for the tests
// and for trying the program without hardware.
//
// It holds a parameter tree read from a data file and answers the commands that arrive on its
// links (pty, TCP, in-memory port): each line is split into units (commandline.h), each unit's
// "@XX" checksum is checked over the whole unit before any of its commands runs, its commands run
// in order through the dispatcher (commandtable.h), and the unit is answered once, with its
// "%tag%" echoed. Replies are RE (success) and ER (error) frames followed by CR LF; a "mul?" tag
// gets its reply in pieces; a reply that no frame can hold is refused with its tag cut. Error texts
// are braced ("{2,,wrong 1st parameter}") unless bare errors are asked for. Every command received
// is kept, in order, in a log for tests to look at (bounded when a limit is set); faults can be
// set per path (no answer, an error, garbage, a dropped connection, a late answer: the receiver's
// own thread sends it when the current clock reaches its time); WYN messages and raw bytes
// can be put on every link or on the links of one port.
//
// Thread safety: every member may be called from any thread. Links call OnBytes from their own
// reader threads; commands are handled under the receiver's lock and the replies are sent without
// it, in the order of the commands.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "simulator/lib/boot/bootstage.h"
#include "simulator/lib/commandline.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/link.h"
#include "simulator/lib/messagesets/messagesets.h"
#include "simulator/lib/paramtree.h"

namespace ferrox::sim {

class CBluetoothInquiry;
class CNtripClient;
class CNtripServer;
class CNtripCaster;

// Sees the bytes of every link before the command parser (the serial-port model and the
// pass-through of simulator/lib/bridge). Filter returns the bytes the parser is to get; Delivered
// runs once the replies to them have been sent. Both run on the link's reader thread without the
// receiver's lock, so they may call back into the receiver.
class ISimInputHook {
 public:
  virtual ~ISimInputHook() = default;
  virtual std::string Filter(ISimLink& link, std::string_view bytes) = 0;
  virtual void Delivered(ISimLink& link) = 0;
};

struct CommandRecord {
  std::wstring port;  // the receiver port it arrived on
  std::string tag;    // "sgl?12"; empty for an untagged command
  std::wstring text;  // without tag and checksum
  bool hasChecksum = false;
  bool checksumOk = false;
  std::wstring error;  // the receiver's own refusal ("{2,,wrong 1st parameter}"); empty otherwise
};

class CSimReceiver {
 public:
  // The tree of CParamTree::DefaultFile().
  CSimReceiver();
  explicit CSimReceiver(const std::string& treeFile);
  ~CSimReceiver();
  CSimReceiver(const CSimReceiver&) = delete;
  CSimReceiver& operator=(const CSimReceiver&) = delete;

  // --- links -------------------------------------------------------------------------------------
  void Attach(ISimLink& link);
  // After Detach the link is never used again; call it before the link goes.
  void Detach(ISimLink& link);
  // Bytes that arrived on the link.
  void OnBytes(ISimLink& link, std::string_view bytes);

  // The receiver ports links are attached to now (each once).
  std::vector<std::wstring> LinkPorts();

  // --- the tree ----------------------------------------------------------------------------------
  std::optional<std::wstring> GetValue(std::wstring_view path) const;
  // Sets (or makes) a parameter of type "any".
  void SetValue(std::wstring_view path, std::wstring_view value);
  // A message set under "/msg/" with its content (also its defaults), and a set's content now.
  void AddMessageSet(const std::wstring& name, std::vector<CMessageSetStore::Message> content);
  std::optional<std::vector<CMessageSetStore::Message>> MessageSet(std::wstring_view name) const;
  // The tree of the data file; the files it names join the receiver's memory.
  void LoadTree(const std::string& file);
  // Takes a parameter or a folder with everything below it out of the tree.
  void RemoveValue(std::wstring_view path);

  // --- what tests look at ------------------------------------------------------------------------
  std::vector<CommandRecord> GetLog() const;
  // Commands held in the log (at most the limit).
  std::size_t LogSize() const;
  // Keeps only the last `limit` commands (0: none; nullopt, the default: all of them).
  void SetLogLimit(std::optional<std::size_t> limit);
  void ClearLog();
  // How many commands with the word ("print") named the absolute path ("/par/lock/gps/sat"),
  // faulted ones included; never cleared. Counted are the first few thousand distinct commands
  // of up to a few hundred characters; a command past that bound counts 0.
  std::size_t CountOf(std::wstring_view word, std::wstring_view path) const;
  // The commands the receiver itself refused (its tree or its command table; not a fault set by
  // a test), with the error text, in order; none are dropped by the log limit. The latest few
  // thousand are told, fewer when they are long, each text cut to its first 512 characters.
  std::vector<CommandRecord> Refused() const;
  // Blocks until at least count commands have arrived since the last ClearLog; false when that
  // does not happen within guardMs of real time (a hang guard; a passing test never reaches it).
  bool WaitForLog(std::size_t count, unsigned guardMs = 10000) const;

  // Called for every command as it arrives, under the receiver's lock (keep it short; do not call
  // back into the receiver). Empty: none.
  void SetObserver(std::function<void(const CommandRecord&)> observer);

  // Blocks until at least count late answers (Delay faults) are held; false when that does not
  // happen within guardMs of real time (a hang guard, like WaitForLog's).
  bool WaitForHeld(std::size_t count, unsigned guardMs = 10000);

  void AddFault(Fault fault);
  void ClearFaults();
  // A receiver powered off or asleep answers again (its Asleep faults go); whether it sleeps now.
  void Wake();
  bool IsAsleep() const;
  // Error replies as their bare texts ("wrong 1st parameter").
  void SetBareErrors(bool bare);

  // Gives the port (for example "dev/tcp/b") the parameters of the port `like` unless the tree
  // has it already.
  void EnsurePort(const std::wstring& port, const std::wstring& like);

  // --- output ------------------------------------------------------------------------------------
  // A WYN message on every link.
  void EmitMessage(std::string_view id, std::string_view body);
  void EmitRaw(std::string_view bytes);
  // On the links of one receiver port only.
  void EmitTo(const std::wstring& port, std::string_view bytes);
  // Every attached link drops, as if its cable was pulled.
  void DropLinks();
  // The largest piece of a "mul?" reply (at most one frame).
  void SetMaxPiece(std::size_t bytes);

  // Installs the input hook (empty: none).
  void SetInputHook(std::shared_ptr<ISimInputHook> hook);

  // The receiver's file memory and its boot stage (own locks; usable from any thread).
  CFileStore& Files() { return m_files; }
  CBootStage& Boot() { return m_boot; }
  // The devices its Bluetooth search finds (own lock; simulator/lib/streams/inquiry.h).
  CBluetoothInquiry& Inquiry() { return *m_inquiry; }
  // Its NTRIP client (own lock), started and stopped by "set,ntrip/mode".
  CNtripClient& Ntrip() { return *m_ntrip; }
  // Its NTRIP servers (own locks): 0 the first one (mode "server" of "set,ntrip/mode"), 1 and 2
  // the numbered ones ("set,/app/ntrip/server/<n>/mode").
  CNtripServer& NtripServer(std::size_t n) { return *m_ntripServers.at(n); }
  // Its built-in NTRIP caster (own locks), whose listeners follow "set" of its mode and ports.
  CNtripCaster& NtripCaster() { return *m_ntripCaster; }

 private:
  struct LinkState {
    std::string pending;           // bytes of a line not yet ended
    std::set<std::string> silent;  // ids of "mul?" commands whose "etx?" goes unanswered
  };
  // What one line leaves to do: the replies and whether the link drops afterwards.
  struct Outcome {
    std::string replies;
    bool drop = false;
    unsigned delayMs = 0;  // the longest Delay fault among the line's commands
    std::vector<std::function<void(ISimLink&)>> after;  // the commands' afterReply actions
  };

  void HandleLine(ISimLink& link, LinkState& state, std::string_view line, Outcome& outcome);
  void HandleUnit(ISimLink& link, LinkState& state, const CommandItem& item, Outcome& outcome);
  std::string ReplyFor(bool ok, const std::string& tag, const std::wstring& text) const;
  void Log(CommandRecord record);
  // Late answers: queued in link order, sent by the delay thread (started at the first one).
  void SendLater(ISimLink& link, std::string bytes, unsigned delayMs);
  void CountCommand(const std::wstring& word, const std::wstring& path);
  void RunDelays();

  mutable std::mutex m_mutex;  // tree, log, faults, link states
  mutable std::condition_variable m_loggedSignal;
  std::map<std::pair<std::wstring, std::wstring>, std::size_t> m_counts;
  CParamTree m_tree;
  CParamTree m_initialTree;  // as the data file gave it
  std::deque<CommandRecord> m_log;
  std::deque<CommandRecord> m_refused;
  std::size_t m_refusedBytes = 0;  // what m_refused's records hold
  std::optional<std::size_t> m_logLimit;
  std::size_t m_logged = 0;  // commands since the last ClearLog
  bool m_bareErrors = false;
  CFaultTable m_faults;
  std::map<ISimLink*, LinkState> m_states;
  std::size_t m_maxPiece;
  std::function<void(const CommandRecord&)> m_observer;
  std::shared_ptr<ISimInputHook> m_hook;
  CFileStore m_files;
  CBootStage m_boot;
  std::unique_ptr<CBluetoothInquiry> m_inquiry;
  CMessageSetStore m_messageSets;  // under m_mutex

  std::mutex m_linksMutex;  // the attached links; held while output goes to all of them
  std::vector<ISimLink*> m_links;

  struct Delayed {
    ISimLink* link;
    std::uint64_t dueMs;
    std::string bytes;
  };
  // Never held while m_linksMutex is taken, so Detach may take it after the links' lock.
  std::mutex m_delayMutex;
  std::condition_variable m_delayChanged;
  std::condition_variable m_heldSignal;
  std::deque<Delayed> m_delayed;
  std::size_t m_delayGeneration = 0;
  bool m_delayStop = false;
  std::thread m_delayThread;

  // Last, so it stops (and reports its state) before anything else of the receiver goes.
  std::unique_ptr<CNtripClient> m_ntrip;
  std::array<std::unique_ptr<CNtripServer>, 3> m_ntripServers;
  std::unique_ptr<CNtripCaster> m_ntripCaster;
};

}  // namespace ferrox::sim
