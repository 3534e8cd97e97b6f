// Context help: the registry of help keys, the help viewer service and the address rules.
//
// A help key is "class " and a window class's name ("class CSelectDeviceDlg"), or a key written by
// hand ("class CMainFrame.SimpleTerminal"); each library registers the keys of its windows when it
// loads. The entry of a key is a file name in the Help folder, optionally with "#" and an anchor;
// the entries come from the help folder's index file ("contexthelp.map": one "key<TAB>entry" per
// line, '#' starts a comment; read again when the help folder is another one) or, once given,
// from SetEntry and LoadIndex alone. Only registered keys have entries.
//
// HelpViewer opens an address: with a program it starts that program with the address as its one
// argument; without one it hands the address to the desktop's default handler. Tests install a
// recording viewer.
//
// Thread safety: CContextHelp may be used from any thread (one internal lock); HelpViewer is used
// on the UI thread.
#pragma once

#include <qwl/services.h>

#include <pellard/ustring.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace pellard {

class CContextHelp {
 public:
  // Registers key; false when it is empty or already registered.
  bool RegisterClassW(std::wstring_view key);
  bool IsRegistered(std::wstring_view key) const;
  // The registered keys in registration order.
  std::vector<ustring> GetKeys() const;
  // "file[#anchor]" of a registered key; empty when it has none.
  ustring GetHelpFileName(std::wstring_view key) const;
  // Sets the entry of a key (tests and programs that build their index themselves).
  void SetEntry(std::wstring_view key, std::wstring_view entry);
  // Reads an index text ("key<TAB>entry" lines); from then on no index file is read.
  void LoadIndex(std::wstring_view text);
  // Forgets keys and entries (tests).
  void Reset();

 private:
  void LoadIndexFileLocked() const;
  mutable std::mutex m_mutex;
  std::vector<ustring> m_keys;
  mutable std::map<ustring, ustring> m_entries;
  mutable bool m_indexRead = false;
  mutable ustring m_indexFolder;  // the folder whose index was read
  bool m_entriesGiven = false;    // SetEntry or LoadIndex: no index file is read
};

class CContextHelpInstance {
 public:
  static CContextHelp& Ref();
};

}  // namespace pellard

namespace qwl {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Opens url with program (empty: the desktop's default); true when it was handed over.
  virtual bool Open(const pellard::ustring& program, const pellard::ustring& url) = 0;
  static std::shared_ptr<HelpViewer> CreateDefault();
};
using HelpViewerService = Service<HelpViewer>;

// "file://" and the path with "\" made "/", and the anchor after "#"; blanks and every character
// that may not stand in a URL are percent-encoded (UTF-8).
pellard::ustring HelpAddress(std::wstring_view path, std::wstring_view anchor);
// The viewer program of a registered command: blanks removed from both ends, then the text
// before its last blank (the whole text when it has none).
pellard::ustring ViewerProgramFromCommand(std::wstring_view command);

}  // namespace qwl
