// CDriveImageList: the icons of the receiver's drives and the rules that choose a drive's icon,
// from the data file "Drives.xml": an entry matches when one of its rules does; a "Blk" rule
// tests the drive's cached parameters (/par/dev/blk/<letter>/<name>), an "Rcv" rule the
// receiver's (/par/rcv/<name>), each against a mask ("*" any run, case not counted; a quoted
// text is matched without its quotes); any other
// rule always matches. The first matching entry with an icon decides.
//
// An "Icon" is a file beside the data file, or "module:resource": the name of one of our own
// icons (kIconAliases, module "tessanlib"). No library named by a data file is ever loaded, so a
// data file cannot bring code in; any other module leaves the entry without an image.
//
// A missing or malformed data file gives an empty list (every drive -1); nothing is reported.
//
// Thread safety: the UI thread; the cache reads guard themselves.
#pragma once

#include <map>
#include <memory>

#include "corvel/IReceiver.h"
#include "qwl/draw.h"
#include "tessanlib/explorer/DrivesRegistry.h"

class CDriveImageList : public pellard::CImageList {
 public:
  struct ICON_ALIAS {
    const wchar_t* name;
    unsigned id;
  };
  static const ICON_ALIAS kIconAliases[];
  static constexpr wchar_t kModule[] = L"tessanlib";

  CDriveImageList(std::shared_ptr<corvel::IReceiver> receiver, int width, int height);
  ~CDriveImageList();

  // The image of the drive's icon, -1 when no entry with a loaded icon matches (letter 0: -1).
  int GetDriveImage(wchar_t letter) const;

 private:
  bool Matches(const CXmlElement& rule, wchar_t letter) const;

  std::shared_ptr<corvel::IReceiver> m_receiver;
  CDrivesRegistry m_registry;
  std::map<pellard::ustring, int, CXmlElement::NoCaseLess> m_icons;
};
