// Dictionary: the settings dictionary read from its data file (DATA/MIVO2JSON.xml): which
// receiver settings exist, under which names they stand in a settings file, and the receiver
// forms of each.
//
// The file: root "Objects"; elements "Object" (Name, XLATE_FriendlyName, Attr, For), "Variable"
// (Name, XLATE_FriendlyName, Type, Attr, Alt) and, inside a Variable, "MIVO" (Parameter, Test,
// Default, True, False, Index, Radix, GNSSFirmwareVersions, ReceiverModels, GNSSBoardModels).
// Element names compare ignoring case, attribute names exactly; everything else is skipped.
// An Object's "For" ("n:1,4" or "p:a,c;n:1") repeats it once per value, the keys replaced in its
// names and, below it, in every name and in Parameter, Test and Default. Incomplete elements,
// duplicate sibling names and items that do not read are dropped without a message.
//
// Thread safety: a dictionary and the trees copied from it are used by one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "pellard/ustring.h"
#include "tessanlib/settingsfile/Object.h"

namespace MIVO2JSON {

inline constexpr const char* kRootName = "<ROOT>";
inline constexpr const wchar_t* kInvalidFileFormat = L"Invalid file format";

class Dictionary {
 public:
  // A repetition making more instances than this is not read (the Object stands once).
  static constexpr std::size_t kMaxRepetitions = 10000;

  Dictionary();
  virtual ~Dictionary();
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // Replaces the root's children with the file's. A file that does not load as XML (missing,
  // unreadable, malformed, with a document type) or whose root is not "Objects" gives
  // kInvalidFileFormat, with the reader's detail in the log; an error of the reader gives its
  // text. The root may then hold part of the file.
  bool Load(std::wstring_view path, pellard::ustring& errorText);

  const std::shared_ptr<Object>& GetRoot() const { return m_root; }
  // "/Receiver/Ports": names between '/' (trimmed, a trailing '/' adds nothing) from the root's
  // children down; null for a path without the leading '/', a missing name or a name below a
  // Variable.
  std::shared_ptr<Element> Find(std::string_view path) const;
  // A detached deep copy of the Object at the path; empty when there is none.
  std::shared_ptr<Object> CopySubtree(std::string_view path) const;

 private:
  std::shared_ptr<Object> m_root;
};

}  // namespace MIVO2JSON
