#include "tessanlib/status/PPPTexts.h"

#include <span>

namespace tessanlib::status::ppp {

namespace {

struct CodeName {
  std::uint32_t code;
  const wchar_t* name;
};
using Table = std::span<const CodeName>;

// clang-format off
constexpr CodeName kServices[] = {
    {1, L"OmniStar HP/XP/G2"},
    {2, L"Calyra Live via L-Band"},
    {3, L"OmniStar VBS"},
    {4, L"Calyra Live via NTRIP / QZSS CLAS / QZSS MADOCA"},
};
constexpr CodeName kSubscriptionServices[] = {
    {1, L"OmniStar HP/XP/G2"},
    {2, L"Calyra Live via L-Band"},
    {3, L"OmniStar VBS"},
};
// The source of a type 4 service, in the order its bits are looked at.
constexpr CodeName kType4Sources[] = {
    {0x20000, L"Calyra Live via NTRIP"},
    {0x40000, L"QZSS CLAS"},
    {0x80000, L"QZSS MADOCA"},
};

constexpr CodeName kOmniSolutions[] = {
    {60, L"VBS"}, {61, L"HP"}, {62, L"XP"}, {63, L"HP + XP"}, {64, L"HP + G2"}, {65, L"G2"},
    {66, L"Multiple Source"}, {67, L"L1 Only"},
};
constexpr CodeName kCalyraSolutions[] = {
    {62, L"GPS"}, {63, L"GPS fix"}, {64, L"GPS fix, GLN"}, {65, L"GPS+GLN"}, {66, L"GPS fix, GAL fix, GLN"},
    {67, L"GPS, GAL, GLN"}, {68, L"GLN"}, {69, L"Full Wave"}, {70, L"GPS, GLN, BDS"}, {71, L"GPS fix, BDS fix, GLN"},
    {72, L"GPS fix, GAL fix, BDS fix, GLN"},
};
constexpr CodeName kOmniStations[] = {
    {102, L"VBS"}, {1000, L"HP"}, {1001, L"HP_XP_ORBITS"}, {1002, L"HP_G2_ORBITS"}, {1003, L"MS_GPS"},
    {1004, L"MS_GPS_GLONASS"}, {1005, L"MS_GLONASS"}, {1008, L"XP_GPS"}, {1012, L"G2_GPS"},
    {1013, L"G2_GPS_GLONASS"}, {1014, L"G2_GLONASS"}, {1016, L"HP_XP_GPS"}, {1017, L"L1_GPS"},
    {1018, L"L1_GPS_GLONASS"}, {1019, L"L1_GLONASS"}, {1020, L"HP_G2_GPS"}, {1021, L"HP_G2_GPS_GLONASS"},
    {1022, L"HP_G2_GLONASS"},
};
constexpr CodeName kCalyraStations[] = {
    {1008, L"GPS"}, {1013, L"GPS_GLONASS"}, {1014, L"GLONASS"}, {1015, L"GPS_GLN_GAL"}, {1016, L"GPS_GAL"},
    {1017, L"GPS_BDS"}, {1018, L"FULL_WAVE"}, {1019, L"GPS_GLN_BDS"},
};

constexpr CodeName kOmniHpStatus[] = {
    {0x80000000, L"WARN_NEED_UPDATE"}, {0x40000000, L"WARN_DATUMS_UPDATED"},
    {0x20000000, L"WARN_ELLIPSOIDS_UPDATED"}, {0x10000000, L"WARN_GLOBAL_BEAMS_UPDATED"},
    {0x8000000, L"WARN_SATELLITES_UPDATED"}, {0x4000000, L"WARN_STATIC_INIT_MODE"},
    {0x100000, L"WARN_NO_L1_CORRECTIONS"}, {0x80000, L"WARN_NO_L1_MAPPING_MSG"}, {0x40000, L"WARN_NO_L1_DATUM_MSG"},
    {0x20000, L"WARN_NO_L1_ALMANAC"}, {0x10000, L"WARN_NO_L1_STATIONS"}, {0x800, L"ERR_ALTITUDE"},
    {0x400, L"ERR_NO_MAPPING_MSG"}, {0x200, L"ERR_NO_STATIONS"}, {0x100, L"ERR_VELOCITY"}, {0x80, L"ERR_NO_TIME"},
    {0x40, L"ERR_NO_POSITION"}, {0x20, L"ERR_NO_EPHEMERIS"}, {0x10, L"ERR_NO_MEASUREMENTS"}, {0x8, L"ERR_LINK"},
    {0x4, L"ERR_WET"}, {0x2, L"ERR_REGION"}, {0x1, L"ERR_EXPIRATION"},
};
constexpr CodeName kOmniVbsStatus[] = {
    {0x80000000, L"WARN_NEED_UPDATE"}, {0x40000000, L"WARN_DATUMS_UPDATED"},
    {0x20000000, L"WARN_ELLIPSOIDS_UPDATED"}, {0x10000000, L"WARN_GLOBAL_BEAMS_UPDATED"},
    {0x8000000, L"WARN_SATELLITES_UPDATED"}, {0x800000, L"WARN_WET"}, {0x80, L"ERR_NO_TIME"},
    {0x40, L"ERR_NO_POSITION"}, {0x20, L"ERR_NO_ALMANAC"}, {0x10, L"ERR_NO_REMOTE_SITES"}, {0x8, L"ERR_LINK"},
    {0x4, L"ERR_WET"}, {0x2, L"ERR_REGION"}, {0x1, L"ERR_EXPIRATION"},
};
constexpr CodeName kCalyraStatus[] = {
    {0x80000000, L"MESSAGE_RECEIVED"}, {0x40000000, L"ACCESS_CHANGED"}, {0x20000000, L"STATION_UPDATED"},
    {0x10000000, L"BEAM_UPDATED"}, {0x8000000, L"BUBBLE_TEST"}, {0x4000000, L"RESETED_CHAN"},
    {0x2000000, L"SPEED_GEOGATING_DISABLED"}, {0x1000000, L"GEOGATING_DISABLED"},
    {0x800000, L"USER_OUT_LOCAL_AREA"}, {0x400000, L"EXTENDED_GEOGATING"},
    {0x200000, L"LOCAL_AREA_POSITION_TOO_OLD"}, {0x100000, L"LOCAL_AREA_WAITING_POSITION"},
    {0x2000, L"ERR_VELOCITY_ERROR"}, {0x1000, L"ERR_WAITING_FOR_VELOCITY"}, {0x800, L"ERR_SPEED_GATING_LIMIT"},
    {0x400, L"ERR_SUBSCRIPTION_ERROR"}, {0x200, L"ERR_LOCK_SIGNAL"}, {0x100, L"ERR_REGION"},
    {0x80, L"ERR_GEOGATING_DISABLE"}, {0x40, L"ERR_BAD_DATA"}, {0x20, L"ERR_DATABASE_INVALID"},
    {0x10, L"ERR_NO_POSITION"}, {0x8, L"ERR_LINK"}, {0x4, L"ERR_WET"}, {0x2, L"ERR_NO_ACCESS"},
    {0x1, L"ERR_EXPIRATION"},
};
constexpr CodeName kNtripStatus[] = {
    {0x4, L"There Is No CRYP OAF"}, {0x2, L"Incorrect PPP Source Config"}, {0x1, L"There is no SPPP OAF for Meridon"},
};
constexpr CodeName kClasStatus[] = {
    {0x2, L"Incorrect PPP Source Config"}, {0x1, L"There is no SPPP OAF for CLAS"},
};
constexpr CodeName kMadocaStatus[] = {
    {0x2, L"Incorrect PPP Source Config"}, {0x4, L"MADOCA Alert Flag"}, {0x1, L"There is no SPPP OAF for CLAS"},
};

constexpr CodeName kCalyraSubscriptionSolutions[] = {
    {0x1, L"PPP_FLOAT_GPS"}, {0x2, L"PPP_FIX"}, {0x4, L"FLOAT_GPS_GLN"}, {0x8, L"PPP_VARIABLE"},
};
constexpr CodeName kOmniSubscriptionSolutions[] = {{0x1, L"XP"}, {0x2, L"HP"}, {0x4, L"G2"}};
constexpr CodeName kSubscriptionConstellations[] = {
    {0x100, L"GPS"}, {0x200, L"GLONASS"}, {0x400, L"Galileo"}, {0x800, L"BeiDou"}, {0x10, L"Wideray-D"},
    {0x20, L"Lumenta2"}, {0x40, L"Lumenta Pro"}, {0x80, L"Aerolane Pro"}, {0x1000, L"Aerolane"},
    {0x2000, L"Lumenta"}, {0x4000, L"Subscription is disabled by air command"},
};
// clang-format on

const wchar_t* Find(Table table, std::uint32_t code) {
  for (const CodeName& row : table) {
    if (row.code == code) return row.name;
  }
  return nullptr;
}

std::vector<pellard::ustring> SetBits(Table table, std::uint32_t bits) {
  std::vector<pellard::ustring> names;
  for (const CodeName& row : table) {
    if ((bits & row.code) != 0) names.emplace_back(row.name);
  }
  return names;
}

// Types 1 and 3 are OmniSTAR services, 2 and 4 Calyra Live ones.
bool IsOmni(std::uint8_t type) {
  return type == 1 || type == 3;
}
bool IsCalyra(std::uint8_t type) {
  return type == 2 || type == 4;
}

// The first source bit of a type 4 service that is set; none gives 0.
std::uint32_t Type4Source(std::uint32_t status) {
  for (const CodeName& row : kType4Sources) {
    if ((status & row.code) != 0) return row.code;
  }
  return 0;
}

pellard::ustring Named(Table table, std::uint32_t code) {
  const wchar_t* name = Find(table, code);
  return name ? pellard::ustring(name) : pellard::ustring();
}

}  // namespace

pellard::ustring ServiceName(std::uint8_t type, std::uint32_t status) {
  if (type == 4) {
    if (const wchar_t* source = Find(kType4Sources, Type4Source(status))) return source;
  }
  const wchar_t* name = Find(kServices, type);
  return name ? name : L"Unknown";
}

pellard::ustring SolutionName(std::uint8_t type, std::uint16_t code) {
  return IsOmni(type) ? Named(kOmniSolutions, code) : IsCalyra(type) ? Named(kCalyraSolutions, code) : pellard::ustring();
}

pellard::ustring StationName(std::uint8_t type, std::uint16_t code) {
  return IsOmni(type) ? Named(kOmniStations, code) : IsCalyra(type) ? Named(kCalyraStations, code) : pellard::ustring();
}

std::vector<pellard::ustring> StatusNames(std::uint8_t type, std::uint32_t status) {
  switch (type) {
    case 1:
      return SetBits(kOmniHpStatus, status);
    case 2:
      return SetBits(kCalyraStatus, status);
    case 3:
      return SetBits(kOmniVbsStatus, status);
    case 4:
      switch (Type4Source(status)) {
        case 0x20000:
          return SetBits(kNtripStatus, status);
        case 0x40000:
          return SetBits(kClasStatus, status);
        case 0x80000:
          return SetBits(kMadocaStatus, status);
        default:
          return {};
      }
    default:
      return {};
  }
}

pellard::ustring SubscriptionServiceName(std::uint8_t type) {
  const wchar_t* name = Find(kSubscriptionServices, type);
  return name ? name : L"Unknown";
}

std::vector<pellard::ustring> SubscriptionSolutionNames(std::uint8_t type, std::uint16_t flags) {
  return SetBits(type == 2 ? Table(kCalyraSubscriptionSolutions) : Table(kOmniSubscriptionSolutions), flags);
}

std::vector<pellard::ustring> SubscriptionConstellationNames(std::uint16_t flags) {
  return SetBits(kSubscriptionConstellations, flags);
}

}  // namespace tessanlib::status::ppp
