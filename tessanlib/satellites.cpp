#include "tessanlib/satellites.h"

#include <array>
#include <mutex>

#include "pellard/translator.h"
#include "tessanlib/xmltree_data.h"

namespace {

using pellard::xml::Node;
namespace Constellation = corvel::zqv::Constellation;

// By constellation value.
constexpr std::array<wchar_t, 9> kLetters = {L'?', L'G', L'R', L'E', L'C', L'S', L'S', L'J', L'I'};

// A label from its parts; the entry's name is translated except for GLONASS.
pellard::ustring Label(int constellation, int number, const CSatellitesRegistry::Satellite* entry) {
  if (constellation == Constellation::GLONASS) {
    return entry ? pellard::ustring::format(L"%d: %ls", number, entry->name)
                 : pellard::ustring::format(L"%d", number);
  }
  const wchar_t letter = CSatellitesRegistry::ConstellationLetter(constellation);
  if (!entry) return pellard::ustring::format(L"%c%d", letter, number);
  return pellard::ustring::format(L"%c%d: %ls", letter, number,
                                  pellard::CTranslatorInstance::Ref().Xlate(entry->name));
}

// Each label function has its own registry, loaded by its first call; the lock keeps two first
// calls from loading it at once.
struct SharedRegistry {
  std::mutex mutex;
  CSatellitesRegistry registry;

  bool Find(unsigned char usi, CSatellitesRegistry::Satellite& out) {
    std::lock_guard<std::mutex> lock(mutex);
    return registry.Find(usi, out);
  }
};

}  // namespace

wchar_t CSatellitesRegistry::ConstellationLetter(int constellation) {
  return constellation >= 0 && constellation < static_cast<int>(kLetters.size()) ? kLetters[constellation]
                                                                                 : L'?';
}

void CSatellitesRegistry::Load() {
  if (m_loaded) return;
  m_satellites.clear();
  tessanlib::ReadDataFile(L"Satellites", L"Constellations", [this](const Node& root) {
    tessanlib::ForEachElement(root, L"Constellation", [this](const Node& constellation) {
      tessanlib::ForEachElement(constellation, L"Satellite", [this](const Node& node) {
        Satellite satellite;
        satellite.usi = node.attrAs(L"USI", pellard::VT_UI1).bVal();
        satellite.name = node.attrOr(L"XLATE_Name");
        for (Node child = node.firstChild(); child; child = child.nextSibling()) {
          if (child.type() != pellard::xml::NodeType::Element) continue;
          if (child.nameIs(L"Location", pellard::xml::CaseMode::IgnoreCase))
            satellite.location = child.typedValue().bstrVal();
          else if (child.nameIs(L"XLATE_Region", pellard::xml::CaseMode::IgnoreCase))
            satellite.region = child.typedValue().bstrVal();
        }
        m_satellites.push_back(std::move(satellite));
      });
    });
  });
  m_loaded = true;
}

bool CSatellitesRegistry::Find(unsigned char usi, Satellite& out) {
  Load();
  for (const Satellite& satellite : m_satellites) {
    if (satellite.usi == usi) {
      out = satellite;
      return true;
    }
  }
  return false;
}

pellard::ustring CSatellitesRegistry::GetSatelliteLabel(unsigned char usi) {
  static SharedRegistry shared;
  std::int16_t number = corvel::zqv::kNoSatNumber;
  Constellation::EConstellation constellation = Constellation::OTHER;
  if (!corvel::zqv::FromReceiverSatNumber(usi, number, constellation) ||
      number == corvel::zqv::kNoSatNumber) {
    constellation = Constellation::OTHER;
    number = usi;
  }
  Satellite entry;
  const bool found = shared.Find(usi, entry);
  return Label(constellation, number, found ? &entry : nullptr);
}

pellard::ustring CSatellitesRegistry::GetSatelliteLabel(Constellation::EConstellation constellation,
                                                        int number) {
  static SharedRegistry shared;
  std::uint8_t usi = 0;
  Satellite entry;
  const bool found = corvel::zqv::ToReceiverSatNumber(constellation, number, usi) && shared.Find(usi, entry);
  return Label(constellation, number, found ? &entry : nullptr);
}
