// Data files read the way the program's registries read them: record elements compared
// ignoring case, attributes exactly, numbers converted as VARIANTs, and a failure inside a
// record ends the load while the records before it stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "pellard/xml.h"
#include "support/locale_guard.h"
#include "support/source_dirs.h"

namespace {

using namespace pellard;
using namespace pellard::xml;

const std::filesystem::path kDatafileFixtures = std::filesystem::path(ferrox::test::SourceDir()) / "tests/pellard/xml/fixtures";

struct Satellite {
  int usi;
  ustring name, location, region;
  bool operator==(const Satellite&) const = default;
};

// The loading steps of the satellite registry: a ComError ends the load, records stay.
std::vector<Satellite> LoadSatellites(const ustring& path) {
  std::vector<Satellite> out;
  try {
    Document doc;
    doc.load(path);  // the result is not examined: a failed load leaves no document element
    const Node root = doc.documentElement();
    if (root.isNull() || !root.nameIs(L"Constellations", CaseMode::IgnoreCase)) return out;
    for (Node c = root.firstChild(); c; c = c.nextSibling()) {
      if (!c.nameIs(L"Constellation", CaseMode::IgnoreCase)) continue;
      for (Node s = c.firstChild(); s; s = s.nextSibling()) {
        if (!s.nameIs(L"Satellite", CaseMode::IgnoreCase)) continue;
        Satellite sat{s.attrAs(L"USI", VT_UI1).bVal(), s.attrOr(L"XLATE_Name"), {}, {}};
        for (Node d = s.firstChild(); d; d = d.nextSibling()) {
          if (d.nameIs(L"Location", CaseMode::IgnoreCase)) sat.location = d.typedValue().bstrVal();
          if (d.nameIs(L"XLATE_Region", CaseMode::IgnoreCase)) sat.region = d.typedValue().bstrVal();
        }
        out.push_back(sat);
      }
    }
  } catch (const ComError&) {
  }
  return out;
}

TEST(DataFiles, MixedCaseNamesAndABadNumberMidFileGiveThePartialList) {
  ferrox::test::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  const auto sats = LoadSatellites(ustring::fromUtf8((kDatafileFixtures / "Satellites.xml").string()));
  EXPECT_EQ(sats, (std::vector<Satellite>{
                      {1, L"G01", L"East", L"Americas"},  // the later region replaces the earlier
                      {2, L"G02", L"", L""},              // record element in lower case is taken
                      {0, L"G03", L"", L""},              // "usi" is not "USI": absent reads as 0
                      {45, L"R01", L"  North  ", L""},    // text is kept exactly
                  }));                                    // "30O" ends the load there
}

struct Entry {
  ustring name, display;
  bool readOnly;
  bool operator==(const Entry&) const = default;
};
struct Periphery {
  std::vector<std::pair<ustring, std::vector<ustring>>> receivers;
  std::map<ustring, std::vector<Entry>> profiles;
};

// The periphery registry's steps: every child node of a Profile is an entry, so a comment
// there raises when its attributes are read.
Periphery LoadPeriphery(const ustring& path) {
  Periphery p;
  try {
    Document doc;
    doc.load(path);
    const Node root = doc.documentElement();
    if (root.isNull() || !root.nameIs(L"Periphery", CaseMode::IgnoreCase)) return p;
    for (Node top = root.firstChild(); top; top = top.nextSibling()) {
      if (top.nameIs(L"Receivers", CaseMode::IgnoreCase)) {
        for (Node r = top.firstChild(); r; r = r.nextSibling()) {
          if (!r.nameIs(L"Receiver", CaseMode::IgnoreCase)) continue;
          std::pair<ustring, std::vector<ustring>> rec{r.attrOr(L"Name"), {}};
          for (Node ports = r.firstChild(); ports; ports = ports.nextSibling()) {
            if (!ports.nameIs(L"Ports", CaseMode::IgnoreCase)) continue;
            for (Node port = ports.firstChild(); port; port = port.nextSibling())
              if (port.nameIs(L"Port", CaseMode::IgnoreCase)) rec.second.push_back(port.attrOr(L"Name"));
            break;
          }
          p.receivers.push_back(rec);
        }
      } else if (top.nameIs(L"AdvComm", CaseMode::IgnoreCase)) {
        for (Node prof = top.firstChild(); prof; prof = prof.nextSibling()) {
          if (!prof.nameIs(L"Profile", CaseMode::IgnoreCase)) continue;
          auto& list = p.profiles[prof.attrOr(L"Name")];
          for (Node e = prof.firstChild(); e; e = e.nextSibling())
            list.push_back({e.attrOr(L"Name"), e.attrOr(L"XLATE_FriendlyName"),
                            CompareNoCase(e.attrOr(L"Attr"), L"ReadOnly") == 0});
        }
      }
    }
  } catch (const ComError&) {
  }
  return p;
}

TEST(DataFiles, ACommentInsideARecordEndsTheLoadThere) {
  const Periphery p = LoadPeriphery(ustring::fromUtf8((kDatafileFixtures / "Periphery.xml").string()));
  using Ports = std::vector<std::pair<ustring, std::vector<ustring>>>;
  EXPECT_EQ(p.receivers, (Ports{{L"TRX*", {L"dev/ser/a", L"dev/ser/c"}}, {L"Vega?", {}}}));
  // Indentation between entries forms no node, so the entries before the comment are read;
  // the comment ends the load: the rest of "GSM" and the "CDMA" profile are missing.
  ASSERT_EQ(p.profiles.size(), 1u);
  EXPECT_EQ(p.profiles.at(L"GSM"),
            (std::vector<Entry>{{L"apn", L"Access point", true}, {L"user", L"User name", false}}));
}

}  // namespace
