// ReceiverAccessor: the settings converter's only way to the receiver: one MIVO command text in,
// its reply out (Execute, which an implementation provides), and over it print, list and set of
// a parameter path with a reply cache, and the receiver's identity (firmware version, model,
// board) that decides which dictionary forms apply.
//
// The cache keeps, per normalized path, whether the path was listed, printed (with its value)
// or failed (with the print's error), so reading a tree asks each path at most once however
// many Variables share it. Set neither reads nor changes it; ResetCache empties it, the identity
// stays.
//
// Command lines hold at most kMaxCommand bytes and no control character: a line break in a
// path or a value would start a second command. Such a line is never sent: Set gives
// kCannotCompose, Print and List fail with an empty text.
//
// A walk of a tree may first name the paths it is going to print (ExpectPaths). At the first
// print or list of such a path that the cache cannot answer, the folder that holds it, when it
// holds two or more of them (else the nearest folder above that does), is read in one go: its
// listing ("list,<folder>"), then its values ("print,<folder>:on"), whose items answer the prints
// and lists of the expected paths as their own prints would have. A folder whose listing names a
// secret, or holds many more values than were asked for, is not printed; what its listing names
// needs no list of its own. A folder the receiver refuses to list holds none of the paths: they
// fail as their own lists would have. Any other expected path is printed at its first list: a
// print that works answers the list as well; one that fails is kept as the answer to the path's
// print and the list goes out. A path the folder's listing or values lack is listed before it
// is printed. A folder below "cur" (what the command comes through) is never read whole. Over a
// serial line this saves the framing and the round trip of one or two commands a value.
//
// An accessor is created and destroyed through its implementing class.
//
// Thread safety: one thread at a time; no locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rcvlib/zqv/fwversion.h"

namespace MIVO2JSON {

inline constexpr const char* kCannotCompose = "Cannot compose a command line for the receiver.";

class ReceiverAccessor {
 public:
  static constexpr std::size_t kMaxCommand = 511;

  // True: the receiver took the command and reply holds its reply. False: reply holds the
  // receiver's error text, or nothing when no answer came.
  virtual bool Execute(const std::string& command, std::string& reply) = 0;
  virtual void ResetCache();
  virtual bool List(const std::string& path);
  virtual bool Print(const std::string& path, std::string& value, std::string& error);
  // "set,<path>,<value>" with the path as given.
  virtual bool Set(const std::string& path, const std::string& value, std::string& error);
  // The identity's firmware version; false when it is not known or its major and minor are 0.
  virtual bool GetFirmwareVersion(corvel::zqv::FW_VERSION& version);
  virtual bool GetModel(std::string& model);
  virtual bool GetBoard(std::string& board);
  // Prints the version, model and board once; a failure is tried again at the next call
  // (through the cache).
  virtual bool Identify();
  // The parameter paths the caller is about to print; ResetCache forgets them.
  void ExpectPaths(const std::vector<std::string>& paths);

  // Whether the caller asked to stop: then nothing more is sent.
  virtual bool IsCancelled() const { return false; }
  // Whether the receiver stopped answering altogether (a command got no answer and the receiver
  // did not answer a check after it either, or the link is lost): then nothing more is sent until
  // the cache is reset, so a silent receiver costs one time-out and not one per command.
  virtual bool IsUnanswered() const { return false; }
  // Whether the last Execute got no answer at all (neither a reply nor a refusal), not for a stop.
  virtual bool LastUnanswered() const { return false; }
  // Whether a print, list or set of the path, or of a folder above it, got no answer since the
  // cache was reset: such a path is not asked again, so one silent path costs one time-out.
  bool IsSilent(std::string_view path) const;
  // While on, a stop does not end the commands: a restore that has begun (a port's output after
  // its "dm", a set after its "remove") runs to its end rather than leave the port or the set
  // half written. The stop counts again once it is off.
  virtual void SetFinishing(bool on) { (void)on; }

  // Trimmed of spaces, with "/par/" in front of a path that does not start with '/'.
  static std::string NormalizePath(std::string_view path);

 protected:
  ReceiverAccessor() = default;
  ~ReceiverAccessor() = default;
  ReceiverAccessor(const ReceiverAccessor&) = delete;
  ReceiverAccessor& operator=(const ReceiverAccessor&) = delete;

 private:
  enum State : std::int32_t { Listed = 0, Printed = 1, Failed = 2 };
  struct Entry {
    State state = Listed;
    std::string text;
  };
  // Execute of a command on the normalized path, unless the path is silent; a command that gets
  // no answer makes it so.
  bool Ask(const std::string& key, const std::string& command, std::string& reply);
  // The command "<word>,<args>" when it can go out as one line.
  static bool Compose(std::string& out, std::string_view word, std::string_view first, const std::string* second);

  // Reads the folder of the path in one go when it holds enough expected paths; true when that
  // put an entry for the path into the cache.
  bool ReadFolderOf(const std::string& key);
  // Puts the values of a "print,<folder>:on" reply that stand at expected paths into the cache.
  void TakeFolderValues(const std::string& folder, std::string_view reply);

  bool m_identified = false;
  corvel::zqv::FW_VERSION m_version;
  std::string m_model;
  std::string m_board;
  std::map<std::string, Entry> m_cache;
  std::set<std::string> m_expected;              // normalized paths
  std::map<std::string, std::size_t> m_folders;  // expected paths below a folder; 0 once it is read
  std::map<std::string, std::string> m_failedPrints;  // replies to prints sent in place of a list
  std::set<std::string> m_listed;                     // paths named by the listing of a folder read
  std::set<std::string> m_unprinted;                  // expected paths a folder read did not find
  std::set<std::string> m_silent;                     // normalized paths that got no answer
};

}  // namespace MIVO2JSON
