#include "tessanlib/periphery.h"

#include "tessanlib/xmltree_data.h"

namespace {

using pellard::xml::Node;

CPeripheryRegistry::Receiver ReadReceiver(const Node& node) {
  CPeripheryRegistry::Receiver receiver;
  receiver.name = node.attrOr(L"Name");
  const Node ports = node.child(L"Ports", pellard::xml::CaseMode::IgnoreCase);
  if (ports) {
    tessanlib::ForEachElement(ports, L"Port", [&](const Node& port) {
      receiver.ports.push_back(corvel::zqv::MakeDevFromPath(port.attrOr(L"Name")));
    });
  }
  return receiver;
}

}  // namespace

CPeripheryRegistry::CPeripheryRegistry() {
  Load();
}

CPeripheryRegistry* CPeripheryRegistry::Instance() {
  static CPeripheryRegistry registry;
  return &registry;
}

void CPeripheryRegistry::CreateInstance() {
  Instance();
}

void CPeripheryRegistry::Load() {
  if (m_loaded) return;
  m_receivers.clear();
  m_profiles.clear();
  tessanlib::ReadDataFile(L"Periphery", L"Periphery", [this](const Node& root) {
    for (Node child = root.firstChild(); child; child = child.nextSibling()) {
      if (child.type() != pellard::xml::NodeType::Element) continue;
      if (child.nameIs(L"Receivers", pellard::xml::CaseMode::IgnoreCase)) {
        tessanlib::ForEachElement(child, L"Receiver",
                                  [this](const Node& node) { m_receivers.push_back(ReadReceiver(node)); });
      } else if (child.nameIs(L"AdvComm", pellard::xml::CaseMode::IgnoreCase)) {
        tessanlib::ForEachElement(child, L"Profile", [this](const Node& profile) {
          std::vector<ProfileEntry>& entries = m_profiles[profile.attrOr(L"Name")];
          for (Node item = profile.firstChild(); item; item = item.nextSibling()) {
            // Comments and texts inside a profile are no entries.
            if (item.type() != pellard::xml::NodeType::Element) continue;
            ProfileEntry entry;
            entry.name = item.attrOr(L"Name");
            entry.friendlyName = item.attrOr(L"XLATE_FriendlyName");
            entry.readOnly = pellard::CompareNoCase(item.attrOr(L"Attr"), L"ReadOnly") == 0;
            entries.push_back(std::move(entry));
          }
        });
      }
    }
  });
  m_loaded = true;
}

bool CPeripheryRegistry::MatchReceiver(const wchar_t* model, Receiver& out) const {
  const pellard::ustring name(model ? model : L"");
  for (const Receiver& receiver : m_receivers) {
    if (name.compareWithMaskNoCase(receiver.name) == 0) {
      out = receiver;
      return true;
    }
  }
  return false;
}

bool CPeripheryRegistry::GetPorts(const wchar_t* profile, std::vector<ProfileEntry>& out) const {
  const auto it = m_profiles.find(pellard::ustring(profile ? profile : L""));
  if (it == m_profiles.end()) {
    out.clear();
    return false;
  }
  out = it->second;
  return true;
}

bool CPeripheryRegistry::FindPort(const wchar_t* profile, const wchar_t* entry, ProfileEntry& out) const {
  const auto it = m_profiles.find(pellard::ustring(profile ? profile : L""));
  if (it != m_profiles.end()) {
    const std::wstring_view name(entry ? entry : L"");
    for (const ProfileEntry& e : it->second) {
      if (e.name == name) {
        out = e;
        return true;
      }
    }
  }
  out = ProfileEntry{};
  return false;
}
