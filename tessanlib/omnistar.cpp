#include "tessanlib/omnistar.h"

#include "tessanlib/xmltree_data.h"

namespace {

using pellard::xml::Node;

int IntAttribute(const Node& node, std::wstring_view name) {
  return node.attrAs(name, pellard::VT_INT).intVal();
}

}  // namespace

void COmniSTARRegistry::Load() {
  if (m_loaded) return;
  m_regions.clear();
  tessanlib::ReadDataFile(L"OmniSTAR", L"Regions", [this](const Node& root) {
    tessanlib::ForEachElement(root, L"Region", [this](const Node& regionNode) {
      Region region;
      region.name = regionNode.attrOr(L"XLATE_Name");
      tessanlib::ForEachElement(regionNode, L"Region", [&region](const Node& subNode) {
        SubRegion sub;
        sub.name = subNode.attrOr(L"XLATE_Name");
        tessanlib::ForEachElement(subNode, L"Satellite", [&sub](const Node& node) {
          Satellite satellite;
          satellite.name = node.attrOr(L"XLATE_Name");
          satellite.frequency = IntAttribute(node, L"Frequency");
          satellite.symbolRate = IntAttribute(node, L"SymbolRate");
          satellite.dataRate = IntAttribute(node, L"DataRate");
          sub.satellites.push_back(std::move(satellite));
        });
        region.subRegions.push_back(std::move(sub));
      });
      m_regions.push_back(std::move(region));
    });
  });
  m_loaded = true;
}

std::vector<COmniSTARRegistry::Region>& COmniSTARRegistry::GetRegions(std::vector<Region>& out) {
  Load();
  out = m_regions;
  return out;
}

bool COmniSTARRegistry::FindSatellite(int frequency,
                                      const corvel::zqv::OmniSymbolRate::EOmniSymbolRate& symbolRate,
                                      Satellite& out) {
  Load();
  const int rate = static_cast<int>(pellard::wtof(
      corvel::zqv::CReceiverEnumWrapper<corvel::zqv::OmniSymbolRate::EOmniSymbolRate, 2>(symbolRate)
          .ToString()));
  for (const Region& region : m_regions) {
    for (const SubRegion& sub : region.subRegions) {
      for (const Satellite& satellite : sub.satellites) {
        if (satellite.frequency == frequency && satellite.symbolRate == rate) {
          out = satellite;
          return true;
        }
      }
    }
  }
  return false;
}
