// The command handlers of the simulated receiver's plain parameter tree, one file each, and what
// every handler gets to work with. Each area has its rows in the dispatcher (commandtable.h); a new
// command is a new handler file and one row in its area's table.
//
// Thread safety: handlers run under the simulated receiver's lock.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "simulator/lib/paramtree.h"

namespace ferrox::sim {

class CFaultTable;
class CFileStore;
class CMessageSetStore;
class CBootStage;
class CBluetoothInquiry;
class CNtripClient;
class CNtripServer;
class CNtripCaster;
class ISimLink;

struct CommandContext {
  CParamTree& tree;
  std::wstring port;  // the receiver port the command came in on ("dev/ser/a")
  std::wstring word;  // "print"
  std::wstring args;  // everything after the first ","
  bool hasArgs = false;
  CFileStore* files = nullptr;  // the receiver's file memory
  CBootStage* boot = nullptr;   // the receiver's boot stage and firmware
  // Runs on the link's reader thread, without the receiver's lock, once the reply has been sent:
  // a command that hands the port to another protocol (block transfers, the boot stage) sets it.
  std::function<void(ISimLink&)> afterReply;
  // The tree as the data file gave it (for commands that put the receiver back to it).
  const CParamTree* initial = nullptr;
  // The receiver's faults (for commands after which the receiver stops answering).
  CFaultTable* faults = nullptr;
  // The receiver's message sets under /msg.
  CMessageSetStore* messageSets = nullptr;
  // The devices the receiver's Bluetooth search finds.
  CBluetoothInquiry* inquiry = nullptr;
  // The receiver's NTRIP client.
  CNtripClient* ntrip = nullptr;
  // The receiver's NTRIP servers: the first one, then the numbered servers 1 and 2.
  std::array<CNtripServer*, 3> ntripServers{};
  // The receiver's built-in NTRIP caster.
  CNtripCaster* ntripCaster = nullptr;
  // For a thread of the receiver's own that runs without its lock: a reader of the port's message
  // output ("dev/ntrip/b").
  std::function<std::function<std::wstring()>(const std::wstring& port)> portOutput = {};
};

struct CommandReply {
  bool ok = true;
  std::wstring text;
};

using CommandHandler = CommandReply (*)(CommandContext& context);

// A command's path argument made absolute: relative paths get root ("/par/" or "/log/") in front,
// "cur/term" below /par stands for the port the command came in on, and a ":option" suffix is
// split off.
struct ResolvedPath {
  std::wstring path;
  std::wstring option;
};
ResolvedPath ResolvePath(std::wstring_view text, std::wstring_view root, std::wstring_view port);
// The root relative paths of the command word are taken from.
std::wstring_view RootOf(std::wstring_view word);
// The first argument (up to the next ",") and, when there is one, the rest after it.
void SplitArguments(std::wstring_view args, std::wstring& first, std::wstring& rest, bool& hasRest);
// The first argument as an absolute path below /par (a handler's test of the parameter it takes).
std::wstring FirstParameterPath(std::wstring_view args);

// "{name=value,folder={...}}" (named) or "{value,{...}}": a folder with every value below it.
std::wstring PrintTree(const CParamNode& node, bool named);
// "{name,folder={...}}": the names below a folder.
std::wstring ListTree(const CParamNode& node);

CommandReply HandleEmpty(CommandContext& context);
CommandReply HandlePrint(CommandContext& context);
CommandReply HandleList(CommandContext& context);
CommandReply HandleSet(CommandContext& context);
// init,/dev/nvm/a and init,/setup/: the tree back to the data file's values.
CommandReply HandleInit(CommandContext& context);
// set,power,off and set,/par/sleep,on: answered, then silent until woken.
CommandReply HandlePowerDown(CommandContext& context);
// set,bt/inquiry/run,y: stored, then the search's BD reports on the port's message output.
CommandReply HandleInquiryRun(CommandContext& context);
bool IsInquiryRun(std::wstring_view args);
// The level and compass calibration (elccalibration.cpp): set,ins/elc/calib/mode starts or
// cancels one; a print below ins/elc/calib/ sees it brought up to the current clock first.
CommandReply HandleElcCalibrationMode(CommandContext& context);
CommandReply HandleElcCalibrationPrint(CommandContext& context);
bool IsElcCalibrationMode(std::wstring_view args);
bool IsElcCalibrationValue(std::wstring_view args);
// set,pwr/uhf,on and set,pwr/cell,on: the radio and the cellular modem share a supply, so one is
// refused while the other is on; otherwise set as "set" does.
bool SwitchesExclusivePowerOn(std::wstring_view args);
CommandReply HandleExclusivePower(CommandContext& context);
// set,raw/msint and set,pos/msint: an interval shorter than the receiver model supports, or not a
// multiple of that shortest interval, is refused (the models' table); otherwise set as "set" does.
bool IsUpdateIntervalSet(std::wstring_view args);
CommandReply HandleUpdateIntervalSet(CommandContext& context);
// Sets the parameter the path argument names to the value, as "set" does (for areas that rewrite
// a value before it is stored).
CommandReply SetParameter(CommandContext& context, std::wstring_view pathArgument, std::wstring_view value,
                          bool hasValue);
// set,ref/arp//xyz and the other three reference-point writes: stored in both forms under
// ref/arp/gps/xyz and ref/arp/gps/geo (a position that does not parse is refused).
bool IsReferencePointSet(std::wstring_view args);
CommandReply HandleReferencePointSet(CommandContext& context);
// The receiver-side RINEX conversion (rinexconversion.cpp): set,rinex/start starts or ends one;
// a print of rinex/state sees it brought up to the current clock first.
bool IsRinexStart(std::wstring_view args);
bool IsRinexState(std::wstring_view args);
CommandReply HandleRinexStart(CommandContext& context);
CommandReply HandleRinexStatePrint(CommandContext& context);
// set,<folder>,{y,n,...}: the folder's leaves in their order take the list's values one by one;
// a list of another length, or a value a leaf refuses, changes nothing. Items "name=value" set
// the leaves they name instead.
CommandReply SetFlagsByPosition(CParamNode& folder, std::wstring_view value);

}  // namespace ferrox::sim
