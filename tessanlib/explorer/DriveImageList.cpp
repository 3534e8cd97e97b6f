/*
 * Builds an image list from the Drives registry and picks an image for a drive letter by matching
 * rules against cached receiver parameters. The constructor loads an icon for each Drive element
 * with an Icon text and remembers its index under that text; GetDriveImage later walks the same
 * elements and looks the text up. If creating the list or loading the registry fails, m_icons
 * stays empty and each lookup gives -1.
 */
#include "tessanlib/explorer/DriveImageList.h"

#include <QIcon>
#include <QPixmap>

#include "corvel/IFirmwareCache.h"
#include "pellard/file.h"
#include "qwl/resources.h"
#include "rcvlib/zqv/text.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerResources.h"

using namespace tessanlib::explorer;

const CDriveImageList::ICON_ALIAS CDriveImageList::kIconAliases[] = {
    {L"drive_memory", IDI_DRIVE_MEMORY},
    {L"drive_card", IDI_DRIVE_CARD},
    {L"drive_stick", IDI_DRIVE_STICK},
    {L"drive_off", IDI_DRIVE_OFF},
};

namespace {

// There is always at least one part: "a:b" gives "a" and "b", a text without a colon comes back
// whole.
std::vector<pellard::ustring> SplitIcon(const pellard::ustring& text) {
  std::vector<pellard::ustring> parts;
  std::size_t start = 0;
  for (std::size_t colon; (colon = text.find(L':', start)) != pellard::ustring::npos; start = colon + 1) {
    parts.push_back(text.substr(start, colon - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The icon an "Icon" text names, null when it does not load.
QIcon LoadIcon(const pellard::ustring& text, const pellard::ustring& dataFile, int size) {
  const std::vector<pellard::ustring> parts = SplitIcon(text);
  // Without a colon the text is a picture file; otherwise it is a module name and an alias.
  if (parts.size() < 2) {
    const pellard::ustring path = pellard::CFile::UpdatePath(text, dataFile, 3);
    QPixmap pixmap;
    if (!pixmap.load(QString::fromStdWString(path))) return {};
    return QIcon(pixmap);
  }
  if (parts[0].compareNoCase(CDriveImageList::kModule) != 0) return {};
  for (const auto& alias : CDriveImageList::kIconAliases) {
    if (parts[1].compareNoCase(alias.name) != 0) continue;
    pellard::CIcon icon;
    if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), alias.id, size)) return icon.icon();
  }
  return {};
}

}  // namespace

CDriveImageList::CDriveImageList(std::shared_ptr<corvel::IReceiver> receiver, int width, int height)
    : m_receiver(std::move(receiver)) {
  EnsureExplorerResources();
  if (!Create(width, height, qwl::ILC_MASK | qwl::ILC_COLOR32, 0, 1)) return;
  if (m_registry.Load(CTessanLibApp::GetDataPath(L"Drives", L".xml")) != pellard::S_OK) return;
  for (const CXmlElement* drive : CDrivesRegistry::FindChildren(m_registry.Root(), L"Drive")) {
    const pellard::ustring text = CDrivesRegistry::GetAttribute(*drive, L"Icon");
    if (text.empty()) continue;
    const QIcon icon = LoadIcon(text, m_registry.Path(), width);
    if (icon.isNull()) continue;
    const int index = Add(icon);
    if (index >= 0) m_icons[text] = index;
  }
}

CDriveImageList::~CDriveImageList() = default;

// All attributes have to match, and each names a parameter: with letter 'a', attribute "x" of a
// Blk rule reads /par/dev/blk/a/x. An element of another name matches unconditionally, and so does
// a Blk or Rcv rule without attributes. A value that is not cached fails the rule.
bool CDriveImageList::Matches(const CXmlElement& rule, wchar_t letter) const {
  const bool blk = rule.name.compareNoCase(L"Blk") == 0;
  if (!blk && rule.name.compareNoCase(L"Rcv") != 0) return true;
  corvel::IFirmwareCache* cache = m_receiver ? m_receiver->GetFirmwareCache() : nullptr;
  for (const auto& [name, mask] : rule.attributes) {
    const pellard::ustring path = blk ? pellard::ustring::format(L"/par/dev/blk/%lc/%ls", letter, name.c_str())
                                      : pellard::ustring::format(L"/par/rcv/%ls", name.c_str());
    auto value = cache ? cache->GetRawParameterValue(path) : std::nullopt;
    if (!value) return false;
    // A text parameter is cached as the receiver quotes it; the mask is for its text.
    if (!value->empty() && value->front() == L'"') value = pellard::ustring(corvel::zqv::UnquoteValue(*value));
    if (value->compareWithMaskNoCase(mask) != 0) return false;
  }
  return true;
}

// The first Drive with a matching rule and an Icon text decides, so a general rule has to come
// after the special ones. If its icon was not loaded the answer is -1, and later drives are not
// tried.
int CDriveImageList::GetDriveImage(wchar_t letter) const {
  if (letter == 0) return -1;
  for (const CXmlElement* drive : CDrivesRegistry::FindChildren(m_registry.Root(), L"Drive")) {
    for (const CXmlElement& rule : drive->children) {
      if (!Matches(rule, letter)) continue;
      const pellard::ustring text = CDrivesRegistry::GetAttribute(*drive, L"Icon");
      if (text.empty()) continue;
      const auto it = m_icons.find(text);
      return it == m_icons.end() ? -1 : it->second;
    }
  }
  return -1;
}
