/*
 * Turns a list of reference points into an XML document and back. Writing formats typed entries in
 * one go, while reading takes two steps: ReadPointFile collects the raw texts and ConvertPointItem
 * makes values of one item. A caller can thus count a bad point and still use the others.
 */
#include "tessanlib/positions/AutoSeedPointFile.h"

#include "pellard/xml.h"
#include "rcvlib/zqv/postext.h"

namespace tessanlib::positions {

namespace {

constexpr wchar_t kAutoSeedPointFileRoot[] = L"AutoSeedPointListFile";
constexpr wchar_t kPoint[] = L"Point";

// The whole text is a decimal integer.
bool ToInt(const pellard::ustring& text, int& out) {
  const std::wstring t = pellard::ustring(text).trim(std::wstring_view(L" \t\r\n"));
  // Nine characters at most, sign included, keep v below 1,000,000,000, so it cannot overflow:
  // "999999999" passes and "1000000000" is refused.
  if (t.empty() || t.size() > 9) return false;
  std::size_t i = (t[0] == L'-' || t[0] == L'+') ? 1 : 0;
  // A sign without digits ends here. For "-12" the loop starts at i = 1, v becomes 1, then 12, and
  // out is -12.
  if (i == t.size()) return false;
  int v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < L'0' || t[i] > L'9') return false;
    v = v * 10 + (t[i] - L'0');
  }
  out = t[0] == L'-' ? -v : v;
  return true;
}

}  // namespace

void WritePointFile(std::wstring_view path, const std::vector<POINT_FILE_ENTRY>& points) {
  pellard::xml::Document doc;
  pellard::xml::Node root = doc.setDocumentElement(kAutoSeedPointFileRoot);
  for (const POINT_FILE_ENTRY& p : points) {
    pellard::xml::Node point = root.appendElement(kPoint);
    const std::pair<const wchar_t*, pellard::ustring> children[] = {
        {L"Index", pellard::ustring::format(L"%d", p.index)},
        {L"Id", pellard::ustring::format(L"%d", p.id)},
        {L"Name", p.name},
        {L"L1PC_GEO", corvel::zqv::FormatPosGeo(p.pcGeo)},
        {L"L1PC_XYZ", corvel::zqv::FormatPosXyz(p.pcXyz, false)},
        {L"ARP_GEO", corvel::zqv::FormatPosGeo(p.arpGeo)},
        {L"ARP_XYZ", corvel::zqv::FormatPosXyz(p.arpXyz, false)},
    };
    for (const auto& [name, text] : children) point.appendElement(name).setText(text);
  }
  doc.save(path);
}

bool ReadPointFile(std::wstring_view path, std::vector<POINT_FILE_ITEM>& items) {
  items.clear();
  pellard::xml::Document doc;
  if (!doc.load(path)) return false;
  const pellard::xml::Node root = doc.documentElement();
  if (!root || !root.nameIs(kAutoSeedPointFileRoot, pellard::xml::CaseMode::IgnoreCase)) return false;
  for (pellard::xml::Node n = root.firstChild(); n; n = n.nextSibling()) {
    if (n.type() != pellard::xml::NodeType::Element || !n.nameIs(kPoint, pellard::xml::CaseMode::Exact)) continue;
    const pellard::xml::Node fields[] = {n.child(L"Index"), n.child(L"Id"), n.child(L"Name"), n.child(L"L1PC_GEO"),
                                         n.child(L"ARP_GEO")};
    bool complete = true;
    // Presence alone is tested here; what the texts hold is left to ConvertPointItem.
    for (const pellard::xml::Node& f : fields) complete = complete && !f.isNull();
    if (!complete) continue;
    // Filled by position: the order of fields must match the member order of POINT_FILE_ITEM.
    items.push_back({fields[0].text(), fields[1].text(), fields[2].text(), fields[3].text(), fields[4].text()});
  }
  return true;
}

bool ConvertPointItem(const POINT_FILE_ITEM& item, POINT_FILE_ENTRY& out) {
  // May be partly filled when the result is false, so use out only after true. The id has no range
  // check here.
  out = {};
  if (!ToInt(item.index, out.index) || out.index < 0 || out.index >= kPointSlots) return false;
  if (!ToInt(item.id, out.id)) return false;
  out.name = item.name;
  return corvel::zqv::ParsePosGeo(item.pcGeo, out.pcGeo) && corvel::zqv::ParsePosGeo(item.arpGeo, out.arpGeo);
}

}  // namespace tessanlib::positions
