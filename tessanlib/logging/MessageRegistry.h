// CMessageRegistry: the catalogue of the receiver's output messages by family, from the data file
// ReceiverMessageRegistry.xml: per family and per message an untranslated description, an option
// text and a default schedule. Loaded once per process (Instance) and then only read.
//
//   <ReceiverMessageRegistry> <wyn XLATE_Description="..." Option="..." Schedule="{1,0,0,0}">
//     <Message Notation="RT" XLATE_Description="..." [Option=".."] [Schedule=".."]/> </wyn> ...
//
// The root's name is compared ignoring letter case, "Message" exactly; every other node is passed
// over. A family without "Schedule" (or with an empty one) gives {1.00, 0.00, 0, 0}; a message
// without "Option" or "Schedule" takes its family's, a present one (even empty) is its own. A
// message without "Notation" is left out; later duplicates replace earlier ones. A family or a
// message whose schedule does not parse is left out (and noted in the log), the rest is loaded; a
// file that cannot be read or parsed leaves the registry empty (noted in the log too). Lookups
// never raise: what is not there has an empty description.
//
// Thread safety: Instance is created once under the language's guarded static initialisation and
// never changed afterwards, so lookups may run on any thread.
#pragma once

#include <map>
#include <string_view>

#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"

class CMessageRegistry {
 public:
  struct Message {
    corvel::zqv::MSG_SCHEDULE schedule;
    pellard::ustring description;
    pellard::ustring option;
  };
  struct Category {
    corvel::zqv::MSG_SCHEDULE schedule;
    pellard::ustring description;
    pellard::ustring option;
    std::map<pellard::ustring, Message> messages;
  };
  using Categories = std::map<pellard::ustring, Category>;

  // Reads the data file of the data folder.
  CMessageRegistry();

  static const CMessageRegistry& Instance();

  const Categories& GetRawData() const { return m_categories; }
  pellard::ustring GetMessageDescription(const pellard::ustring& category, const pellard::ustring& notation) const;
  // "family/name"; any other form gives an empty text.
  pellard::ustring GetMessageDescription(const pellard::ustring& path) const;

 private:
  void Load(std::wstring_view path);

  Categories m_categories;
};
