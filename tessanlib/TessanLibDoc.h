// The product's facts: version, names, company and build date, for window titles and About boxes.
//
// Thread safety: pure functions of the string table and the installed date formatter; any thread.
#pragma once

#include <pellard/ustring.h>

class CTessanLibDoc {
 public:
  // The version text with the build number ("Version 3.6.2, build 170189").
  static pellard::ustring GetApplicationVersion(bool translated);
  static pellard::ustring GetLongApplicationName(bool translated);
  static pellard::ustring GetShortApplicationName(bool translated);
  static pellard::ustring GetCompanyName(bool translated);
  // The build date in the user's long date form; the raw "yyyy-mm-dd" only when that fails.
  static pellard::ustring GetBuildDate();
};
