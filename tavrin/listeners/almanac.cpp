#include "tavrin/listeners/almanac.h"

#include <array>

namespace corvel::zqv {

namespace {

constexpr std::uint16_t Id(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                    (static_cast<unsigned char>(second) << 8));
}

template <class Kind>
std::shared_ptr<Almanac> Make(const std::uint8_t* body) {
  return std::make_shared<Kind>(std::span<const std::uint8_t, Kind::kLength>(body, Kind::kLength));
}

struct Row {
  AlmanacMessage message;
  std::shared_ptr<Almanac> (*make)(const std::uint8_t*);
};

constexpr std::array<Row, 7> kAlmanacRows{{
    {{Id('G', 'A'), GPSAlmanac::kLength, L"wyn/GA"}, &Make<GPSAlmanac>},
    {{Id('N', 'A'), GLONASSAlmanac::kLength, L"wyn/NA"}, &Make<GLONASSAlmanac>},
    {{Id('L', 'A'), GalileoAlmanac::kLength, L"wyn/LA"}, &Make<GalileoAlmanac>},
    {{Id('B', 'A'), BeiDouAlmanac::kLength, L"wyn/BA"}, &Make<BeiDouAlmanac>},
    {{Id('W', 'A'), WAASAlmanac::kLength, L"wyn/WA"}, &Make<WAASAlmanac>},
    {{Id('Q', 'A'), QZSSAlmanac::kLength, L"wyn/QA"}, &Make<QZSSAlmanac>},
    {{Id('I', 'A'), IRNSSAlmanac::kLength, L"wyn/IA"}, &Make<IRNSSAlmanac>},
}};

constexpr std::array<AlmanacMessage, kAlmanacRows.size()> kMessages = [] {
  std::array<AlmanacMessage, kAlmanacRows.size()> m{};
  for (std::size_t i = 0; i < kAlmanacRows.size(); ++i) m[i] = kAlmanacRows[i].message;
  return m;
}();

}  // namespace

// The key function: one type_info for every library that tells the kinds apart by dynamic_cast.
Almanac::~Almanac() = default;

std::span<const AlmanacMessage> AlmanacMessages() {
  return kMessages;
}

std::shared_ptr<Almanac> MakeAlmanac(std::uint16_t messageId, const std::uint8_t* body, std::size_t length) {
  if (body == nullptr) return nullptr;
  for (const Row& row : kAlmanacRows) {
    if (row.message.id == messageId) return row.message.length == length ? row.make(body) : nullptr;
  }
  return nullptr;
}

}  // namespace corvel::zqv
