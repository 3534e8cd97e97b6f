// CPeripheryRegistry: the receiver models that carry peripherals on some of their ports, and the
// named communication profiles, from the data file Periphery.xml.
//
//   <Periphery>
//     <Receivers> <Receiver Name="mask*"> <Ports> <Port Name="dev/ser/c"/> ... </Ports> </Receiver>
//     </Receivers> <AdvComm> <Profile Name="..."> <AnyName Name="..." XLATE_FriendlyName="..."
//     Attr="ReadOnly"/> </Profile> </AdvComm>
//   </Periphery>
//
// A receiver's model mask is matched ignoring case ('*' any run); only the first "Ports" of a
// receiver counts, and a port path outside the receiver's port table is stored as 0. Every child
// element of a "Profile" is an entry whatever its name (comments and texts are passed over);
// entries of profiles that share a name join one list. Profile and entry names are matched
// exactly. Read once, when the registry is built; a missing or broken file leaves it empty.
//
// Thread safety: the process-wide instance is created once under the language's guarded static
// initialisation; after construction nothing changes, so lookups may run on any thread at once.
#pragma once

#include <map>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"

class CPeripheryRegistry {
 public:
  struct Receiver {
    pellard::ustring name;  // the model mask
    std::vector<corvel::zqv::EDev> ports;
  };
  struct ProfileEntry {
    pellard::ustring name;
    pellard::ustring friendlyName;  // untranslated
    bool readOnly = false;
  };

  // Reads the data file. Tests and tools may build their own; the program uses Instance().
  CPeripheryRegistry();

  static CPeripheryRegistry* Instance();
  static void CreateInstance();

  // The first receiver, in file order, whose mask matches the model; out untouched when none.
  bool MatchReceiver(const wchar_t* model, Receiver& out) const;
  // The entries of the profile; out cleared and false when there is no such profile.
  bool GetPorts(const wchar_t* profile, std::vector<ProfileEntry>& out) const;
  // The first entry of that name in the profile; out an empty writable entry and false otherwise.
  bool FindPort(const wchar_t* profile, const wchar_t* entry, ProfileEntry& out) const;

 private:
  void Load();

  bool m_loaded = false;
  std::vector<Receiver> m_receivers;
  std::map<pellard::ustring, std::vector<ProfileEntry>> m_profiles;
};
