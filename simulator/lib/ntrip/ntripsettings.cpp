/*
 * Fills a connection's settings from text leaves that share one folder of the parameter tree. The
 * folder and leaf name are simply joined, so the folder must end in a slash.
 */
#include "simulator/lib/ntrip/ntripsettings.h"

#include "pellard/ustring.h"

namespace ferrox::sim::ntrip {

namespace {

std::string NtripsettingsText(const CParamTree& tree, std::wstring_view folder, std::wstring_view leaf) {
  const CParamNode* node = tree.Find(std::wstring(folder) + std::wstring(leaf));
  // A folder at this path gives empty text, as a missing node does.
  return node && node->IsLeaf() ? pellard::ustring(node->Value()).toUtf8() : std::string();
}

std::uint16_t Port(const CParamTree& tree, std::wstring_view folder, std::wstring_view leaf) {
  bool ok = false;
  const double value = pellard::ustring::strtod(pellard::ustring::fromUtf8(NtripsettingsText(tree, folder, leaf)), &ok);
  // "2101" gives 2101, while "70000" or text that is no number gives 0.
  return ok && value >= 0 && value <= 65535 ? static_cast<std::uint16_t>(value) : 0;
}

}  // namespace

CLIENT_SETTINGS ReadSettings(const CParamTree& tree, std::wstring_view folder, std::wstring_view mountpointLeaf) {
  CLIENT_SETTINGS s;
  s.casterAddress = NtripsettingsText(tree, folder, L"addr");
  s.casterPort = Port(tree, folder, L"port");
  s.proxyAddress = NtripsettingsText(tree, folder, L"proxy/addr");
  s.proxyPort = Port(tree, folder, L"proxy/port");
  s.mountpoint = NtripsettingsText(tree, folder, mountpointLeaf);
  s.user = NtripsettingsText(tree, folder, L"user");
  s.password = NtripsettingsText(tree, folder, L"passwd");
  // A missing leaf replaces the struct's default with empty text, which still selects version 1.
  s.protocol = NtripsettingsText(tree, folder, L"protocol");
  return s;
}

}  // namespace ferrox::sim::ntrip
