#include "tavrin/wyn/registry.h"

namespace corvel {

namespace {

struct FixedRow {
  const char* id;  // the two id characters
  int checksum;
  int order;
};

// The fixed table in its order: id, checksum kind, order key. An id listed twice keeps its first
// row. AB is a text message (the base-distance listener reads it as comma-separated text), so it
// stands here once, with the text checksum. Q2 is the id 0x3251.
// clang-format off
constexpr FixedRow kFixedTable[] = {
    {"JP", 0, -10}, {"RE", 0, 0},  {"ER", 0, 0},  {"1E", 1, 0},  {"1P", 1, 0},  {"1R", 1, 0}, {"1p", 1, 0},
    {"1r", 1, 0},   {"2E", 1, 0},  {"2P", 1, 0},  {"2R", 1, 0},  {"2p", 1, 0},  {"2r", 1, 0}, {"3E", 1, 0},
    {"3P", 1, 0},   {"3R", 1, 0},  {"AV", 1, 0},  {"AZ", 1, 0},  {"BA", 1, 0},  {"BD", 1, 0}, {"BI", 1, 0},
    {"BL", 1, 0},   {"BN", 1, 0},  {"BP", 1, 0},  {"Bs", 1, 0},  {"C1", 1, 0},  {"C2", 1, 0}, {"C3", 1, 0},
    {"CC", 1, 0},   {"CE", 1, 0},  {"CP", 1, 0},  {"c1", 1, 0},  {"c2", 1, 0},  {"cc", 1, 0}, {"cp", 1, 0},
    {"D1", 1, 0},   {"D2", 1, 0},  {"D3", 1, 0},  {"DE", 1, 0},  {"DC", 1, 0},  {"DO", 1, 0}, {"DP", 1, 0},
    {"E1", 1, 0},   {"E2", 1, 0},  {"E3", 1, 0},  {"EC", 1, 0},  {"||", 1, 2},  {"EL", 1, 0}, {"::", 1, 1},
    {"EV", 1, -5},  {"F1", 1, 0},  {"F2", 1, 0},  {"F3", 1, 0},  {"FC", 1, 0},  {"GA", 1, 0}, {"GD", 1, 0},
    {"GE", 1, 0},   {"GO", 1, 0},  {"GT", 1, 0},  {"ha", 1, 0},  {"IA", 1, 0},  {"IE", 1, 0}, {"IN", 1, 0},
    {"IO", 1, 0},   {"ID", 1, 0},  {"LA", 1, 0},  {"LB", 1, 0},  {"LC", 1, 0},  {"LD", 1, 0}, {"LE", 1, 0},
    {"LH", 1, 0},   {"Lh", 1, 0},  {"LT", 1, 0},  {"MD", 1, 0},  {"NA", 1, 0},  {"ND", 1, 0}, {"NE", 1, 0},
    {"NN", 1, 0},   {"NO", 1, 0},  {"NT", 1, 0},  {"OO", 1, 0},  {"P1", 1, 0},  {"P2", 1, 0}, {"P3", 1, 0},
    {"PG", 1, 0},   {"PI", 1, 0},  {"PO", 1, 0},  {"PS", 1, 0},  {"PT", 1, 0},  {"PV", 1, 0}, {"PC", 1, 0},
    {"p1", 1, 0},   {"p2", 1, 0},  {"pc", 1, 0},  {"Q2", 1, 0},  {"QA", 1, 0},  {"QD", 1, 0}, {"QE", 1, 0},
    {"R1", 1, 0},   {"R2", 1, 0},  {"R3", 1, 0},  {"RC", 1, 0},  {"RD", 1, -2}, {"RN", 1, 0}, {"~~", 1, -2},
    {"r1", 1, 0},   {"r2", 1, 0},  {"rC", 4, 0},  {"rD", 4, 0},  {"rE", 4, 0},  {"rL", 4, 0}, {"rM", 4, 0},
    {"rS", 4, 0},   {"rT", 4, 0},  {"rV", 4, 0},  {"rc", 1, 0},  {"rd", 4, 0},  {"sC", 1, 0}, {"S1", 1, 0},
    {"S2", 1, 0},   {"SE", 1, 0},  {"SG", 1, 0},  {"SI", 1, -1}, {"SM", 4, 0},  {"SP", 1, 0}, {"SS", 1, 0},
    {"ST", 1, 0},   {"SV", 1, 0},  {"TC", 1, 0},  {"TT", 1, 0},  {"TO", 1, 0},  {"UO", 1, 0}, {"V1", 1, 0},
    {"V2", 1, 0},   {"V3", 1, 0},  {"V4", 1, 0},  {"V5", 1, 0},  {"VE", 1, 0},  {"VG", 1, 0}, {"WA", 1, 0},
    {"WD", 1, 0},   {"WE", 1, 0},  {"WO", 1, 0},  {"XA", 1, -5}, {"XB", 1, -5}, {"XS", 1, 0}, {"YA", 1, -5},
    {"YB", 1, -5},  {"ZA", 1, -5}, {"ZB", 1, -5}, {">>", 3, 0},  {"AB", 2, 0},  {"AP", 2, 0}, {"AS", 2, 0},
    {"BS", 2, 0},   {"CL", 2, 0},  {"DL", 2, 0},  {"GS", 2, 0},  {"Is", 2, 0},  {"JE", 2, 0}, {"JI", 2, 0},
    {"LS", 2, 0},   {"MF", 2, -9}, {"MP", 2, 0},  {"MS", 2, 0},  {"NP", 2, 0},  {"NS", 2, 0}, {"PM", 2, -8},
    {"QS", 2, 0},   {"RK", 2, 0},  {"RM", 2, 0},  {"RP", 2, 0},  {"RS", 2, 0},  {"RV", 2, 0}, {"rR", 2, 0},
    {"SC", 2, 0},   {"TM", 2, 0},  {"TR", 2, 0},  {"TX", 2, 0},  {"WS", 2, 0},  {"XD", 2, 0}, {"XX", 2, 0},
};
// clang-format on

}  // namespace

const CZqvMessageRegistry& CZqvMessageRegistry::Instance() {
  static const CZqvMessageRegistry registry;
  return registry;
}

CZqvMessageRegistry::CZqvMessageRegistry() {
  m_index.fill(kNone);
  m_entries.reserve(std::size(kFixedTable));
  for (const FixedRow& row : kFixedTable) {
    const std::uint16_t id =
        MakeId(static_cast<unsigned char>(row.id[0]), static_cast<unsigned char>(row.id[1]));
    if (m_index[id] != kNone) continue;
    MESSAGE_INFO info;
    info.id = id;
    info.checksum = row.checksum;
    info.binary = (row.checksum == 1 || row.checksum == 3 || row.checksum == 4) ? 1 : 0;
    info.order = static_cast<std::int8_t>(row.order);
    m_index[id] = static_cast<std::uint8_t>(m_entries.size());
    m_entries.push_back(info);
  }
}

std::uint16_t CZqvMessageRegistry::GetIdByName(std::wstring_view name) {
  while (!name.empty() && name.front() == L' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  if (name.starts_with(L"/msg/")) name.remove_prefix(5);
  if (!name.starts_with(L"wyn/")) return 0;
  name.remove_prefix(4);
  if (name.size() != 2) return 0;
  if (name == L"RT") return MakeId('~', '~');
  if (name == L"ET") return MakeId(':', ':');
  if (name == L"EE") return MakeId('|', '|');
  return MakeId(static_cast<unsigned char>(name[0] & 0xFF), static_cast<unsigned char>(name[1] & 0xFF));
}

bool CZqvMessageRegistry::LessByOrder(std::uint16_t first, std::uint16_t second) {
  const CZqvMessageRegistry& r = Instance();
  const MESSAGE_INFO* a = r.Find(first);
  const MESSAGE_INFO* b = r.Find(second);
  return (a ? a->order : 0) < (b ? b->order : 0);
}

bool CZqvMessageRegistry::LessByOrder(const pellard::ustring& first, const pellard::ustring& second) {
  return LessByOrder(GetIdByName(first), GetIdByName(second));
}

}  // namespace corvel
