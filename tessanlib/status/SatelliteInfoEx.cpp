/*
 * Turns one satellite's record into what the list shows: cell texts, signal values by column, sort
 * order and a tint that fades with age. The constellation is worked out from the satellite number
 * when the object is made and then picks a column set, which ties the six shared signal columns to
 * that constellation's titles and slots. GetColumnsFor and GetColumnSNR read the same set, so
 * title and value stay matched. Absent values travel as NaN or as reserved numbers such as 255,
 * and the text getters turn them into blanks or question marks.
 */
#include "tessanlib/status/SatelliteInfoEx.h"

#include <array>
#include <cmath>
#include <limits>

#include "pellard/clock.h"
#include "pellard/translator.h"
#include "qwl/draw.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/satellites_status.h"
#include "tessanlib/status/SatelliteImageLib.h"

namespace {

using Constellation = corvel::zqv::Constellation::EConstellation;
using Slot = corvel::IStatusListener::SatelliteInfo::ESlot;
namespace C = corvel::zqv::Constellation;

// Kept apart from a real 0: GetSNRStr prints it as an empty text and Before sorts it last.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

struct SystemNames {
  const wchar_t* longName;
  const wchar_t* shortName;
  wchar_t letter;
};
// By constellation value 0 to 9.
constexpr std::array<SystemNames, 10> kSystems{{
    {L"Unused", L"Unused", L'?'},
    {L"GPS", L"GPS", L'G'},
    {L"GLONASS", L"GLO", L'R'},
    {L"Galileo", L"GAL", L'E'},
    {L"BeiDou", L"BDS", L'C'},
    {L"SBAS", L"SBAS", L'S'},
    {L"SAIF", L"SAIF", L'S'},
    {L"QZSS", L"QZSS", L'J'},
    {L"NavIC", L"NavIC", L'I'},
    {L"Reserved", L"Reserved", L'?'},
}};

// Column titles by their string ids.
struct Title {
  unsigned id;
  const wchar_t* text;
};
// Searched from the front by ColumnTitle, so the order is free; an id used in a column set but
// absent here would give an empty title.
constexpr Title kTitles[] = {
    {3225, L"PRN"},  {3165, L"SN"},    {3157, L"EL"},    {3158, L"AZ"},    {3163, L"TC"},   {3164, L"SS"},
    {3156, L"FCN"},  {3687, L"C/A"},   {3563, L"L1C"},   {3162, L"L2C"},   {3160, L"L1P"},  {3161, L"L2P"},
    {3460, L"L5"},   {3921, L"L2CA"},  {3897, L"L3"},    {3683, L"E1"},    {3699, L"E5a"},  {3702, L"E5b"},
    {3726, L"E5ab"}, {3700, L"E6"},    {3684, L"B1"},    {3924, L"B1C"},   {3629, L"B2"},   {3925, L"B2a"},
    {3960, L"B2b"},  {3896, L"B3"},    {3028, L"L1"},    {3906, L"L6(P)"}, {3963, L"L6(D)"}, {3685, L"L5A"},
};

struct Signal {
  unsigned title = 0;       // 0: the column is not in the set
  int slot = Slot::SLOT_NONE;  // SLOT_NONE: titled but without a value
};
// The place in signalColumns is the signal column itself: entry 0 belongs to COL_SNR1, entry 5 to
// COL_SNR6. labelTitle heads the satellite number column, PRN or, for GLONASS, SN.
struct ColumnSet {
  unsigned labelTitle;
  std::array<Signal, 6> signalColumns;
  bool fcn;
};
// The column sets: GPS, GLONASS, Galileo, BeiDou, SBAS (and SAIF), QZSS, IRNSS, unknown.
constexpr ColumnSet kGps{3225, {{{3687, 0}, {3563, 5}, {3162, 3}, {3160, 1}, {3161, 2}, {3460, 4}}}, false};
// Slots do not follow the column order: the second column, L2CA, reads slot 3, and the sixth is
// absent.
constexpr ColumnSet kGlonass{3165, {{{3687, 0}, {3921, 3}, {3160, 1}, {3161, 2}, {3897, 4}, {}}}, true};
constexpr ColumnSet kGalileo{3225, {{{3683, 0}, {3699, 4}, {3702, 5}, {3726, 6}, {3700, 7}, {}}}, false};
constexpr ColumnSet kBeiDou{3225, {{{3684, 0}, {3924, 1}, {3629, 3}, {3925, 5}, {3960, 2}, {3896, 4}}}, false};
constexpr ColumnSet kSbas{3225, {{{3687, 0}, {3460, 5}, {}, {}, {}, {}}}, false};
constexpr ColumnSet kQzss{3225, {{{3028, 0}, {3563, 1}, {3162, 3}, {3460, 4}, {3906, 7}, {3963, 6}}}, false};
constexpr ColumnSet kIrnss{3225, {{{3685, 0}, {}, {}, {}, {}, {}}}, false};
// Titles a C/A column but gives it no slot, so its cells stay blank.
constexpr ColumnSet kUnknown{3225, {{{3687, Slot::SLOT_NONE}, {}, {}, {}, {}, {}}}, false};

const ColumnSet& SetOf(int constellation) {
  switch (constellation) {
    case C::GPS: return kGps;
    case C::GLONASS: return kGlonass;
    case C::GALILEO: return kGalileo;
    case C::BEIDOU: return kBeiDou;
    case C::SBAS:
    case C::SAIF: return kSbas;
    case C::QZSS: return kQzss;
    case C::IRNSS: return kIrnss;
    default: return kUnknown;
  }
}

const SystemNames* NamesOf(int constellation) {
  return constellation >= 0 && constellation < static_cast<int>(kSystems.size()) ? &kSystems[constellation]
                                                                                 : nullptr;
}

// One registry for all callers, made at the first lookup.
CSatelliteNavigationStatusRegistry& StatusRegistry() {
  static CSatelliteNavigationStatusRegistry registry;
  return registry;
}

// x before y in the direction; a NaN goes last whichever the direction.
bool Before(float x, float y, bool ascending) {
  // Two NaNs come out as equal, neither before the other, which the sort needs for a consistent
  // order.
  if (std::isnan(x)) return false;
  if (std::isnan(y)) return true;
  return ascending ? x < y : y < x;
}
// For whole numbers, which have no NaN to set aside.
template <class T>
bool Before(T x, T y, bool ascending) {
  return ascending ? x < y : y < x;
}

}  // namespace

// The constellation is fixed here and not read from number again, so a later change of number
// leaves it alone; header rows rely on that.
CSatelliteInfoEx::CSatelliteInfoEx(const SatelliteInfo& info)
    : SatelliteInfo(info), m_refreshTick(pellard::GetTickCount()), m_constellation(ConstellationOfUSI(info.number)) {}

// Builds a row that stands for a constellation and not a satellite. Number, elevation, azimuth and
// status get values the getters treat as unknown: 127 lies outside -90 to 90, and 0xFFFF is above
// 360.
CSatelliteInfoEx::CSatelliteInfoEx(EConstellation constellation)
    : m_refreshTick(pellard::GetTickCount()), m_constellation(constellation) {
  number = 255;
  elevationMark = 0;
  elevation = 127;
  azimuth = 0xFFFF;
  trackingTime = 0;
  navigationStatus = 255;
  systemNumber = 255;
}

// Replaces the whole row, so a signal missing from the new record disappears instead of keeping
// its old value, and the age starts again from zero.
void CSatelliteInfoEx::Update(const SatelliteInfo& info) {
  *this = CSatelliteInfoEx(info);
  m_refreshTick = pellard::GetTickCount();
}

// The reserved numbers 0 and 255 mean no constellation; other numbers that cannot be converted
// give OTHER.
CSatelliteInfoEx::EConstellation CSatelliteInfoEx::ConstellationOfUSI(std::uint8_t usi) {
  if (usi == 0 || usi == 255) return C::NONE;
  std::int16_t n = 0;
  EConstellation c = C::NONE;
  return corvel::zqv::FromReceiverSatNumber(usi, n, c) ? c : C::OTHER;
}

// 255 stands for unknown. GLONASS reports systemNumber in place of the converted number, so its
// result is unknown when that field is 255. A number that cannot be converted is returned as it
// is.
std::uint8_t CSatelliteInfoEx::GetSatelliteNumber() const {
  if (number == 0 || number == 255) return 255;
  std::int16_t n = 0;
  EConstellation c = C::NONE;
  if (!corvel::zqv::FromReceiverSatNumber(number, n, c)) return number;
  return c == C::GLONASS ? systemNumber : static_cast<std::uint8_t>(n);
}

wchar_t CSatelliteInfoEx::GetConstellationLetter() const {
  const SystemNames* names = NamesOf(GetConstellationOfUSI());
  return names ? names->letter : L'?';
}

CSatelliteInfoEx::EConstellation CSatelliteInfoEx::GetConstellation(bool mergeSaif) const {
  return mergeSaif && m_constellation == C::SAIF ? C::SBAS : m_constellation;
}

pellard::ustring CSatelliteInfoEx::GetSystem(EConstellation constellation, bool shortName) {
  const SystemNames* names = NamesOf(constellation);
  if (!names) return {};
  return pellard::ustring(shortName ? names->shortName : names->longName);
}

pellard::ustring CSatelliteInfoEx::GetSystemX(EConstellation constellation, bool shortName) {
  return pellard::CTranslatorInstance::Ref().Xlate(GetSystem(constellation, shortName));
}

int CSatelliteInfoEx::GetAge() const {
  return static_cast<int>(pellard::GetTickCount() - m_refreshTick);
}

pellard::ustring CSatelliteInfoEx::GetSVN() const {
  const std::uint8_t n = GetSatelliteNumber();
  if (n == 255) return pellard::ustring::format(L"%c%ls", GetConstellationLetter(), L"??");
  return pellard::ustring::format(L"%c%u", GetConstellationLetter(), unsigned(n));
}

pellard::ustring CSatelliteInfoEx::GetElevation() const {
  if (elevation < -90 || elevation > 90) return L"??";
  if (elevationMark == 0) return pellard::ustring::format(L"%d", int(elevation));
  // Indexed by the mark: elevation 37 with mark 2 reads 37+. Mark 0 has returned above without a
  // suffix, and a mark outside 1 to 5 adds a blank.
  constexpr std::array<wchar_t, 6> kMarks{L' ', L'^', L'+', L'-', L'^', L'v'};
  const wchar_t mark = elevationMark > 0 && elevationMark < 6 ? kMarks[elevationMark] : L' ';
  return pellard::ustring::format(L"%d%c", int(elevation), mark);
}

pellard::ustring CSatelliteInfoEx::GetAzimuth() const {
  return azimuth > 360 ? pellard::ustring(L"??") : pellard::ustring::format(L"%u", unsigned(azimuth));
}

// Values below 60 are shown behind a colon, larger ones divided by 60 and cut: 45 gives :45, 60
// gives 1 and 125 gives 2. 0xFFFF means unknown.
pellard::ustring CSatelliteInfoEx::GetTC() const {
  if (trackingTime == 0xFFFF) return L"??";
  if (trackingTime < 60) return pellard::ustring::format(L":%u", unsigned(trackingTime));
  return pellard::ustring::format(L"%u", unsigned(trackingTime / 60));
}

pellard::ustring CSatelliteInfoEx::GetSS() const {
  return navigationStatus == 255 ? pellard::ustring(L"??") : pellard::ustring::format(L"%u", unsigned(navigationStatus));
}

// Unknown gives an empty text here, not question marks as in GetSS.
pellard::ustring CSatelliteInfoEx::GetNN() const {
  return systemNumber == 255 ? pellard::ustring() : pellard::ustring::format(L"%u", unsigned(systemNumber));
}

// The channel is the satellite number less 45: 38 gives -7 and 45 gives 0. Other constellations
// leave the cell empty.
pellard::ustring CSatelliteInfoEx::GetFCN() const {
  return m_constellation == C::GLONASS ? pellard::ustring::format(L"%d", int(number) - 45) : pellard::ustring();
}

pellard::ustring CSatelliteInfoEx::GetUSI() const {
  return pellard::ustring::format(L"%u", unsigned(number));
}

pellard::ustring CSatelliteInfoEx::GetSSFull() const {
  CSatelliteNavigationStatusRegistry::Status status;
  return StatusRegistry().Find(navigationStatus, status) ? status.description : pellard::ustring();
}

// 45.26 reads 45.3 with fractions switched on and 45 without; the setting is read on each call.
pellard::ustring CSatelliteInfoEx::GetSNRStr(float value) {
  if (std::isnan(value)) return {};
  const bool fraction = CTessanGlobalSettings::Ref().IsSNRFractionalValueShown();
  return pellard::ustring::format(fraction ? L"%.1f" : L"%.0f", double(value));
}

float CSatelliteInfoEx::GetSNR(ESlot slot) const {
  const auto it = snr.find(slot);
  return it == snr.end() ? kNoValue : it->second;
}

// signal counts from 0 to 5. For BeiDou, signal 2 is the B2 column and reads slot 3. NaN comes
// back for an index out of range, an untitled column, a column without a slot and a slot the
// record does not hold.
float CSatelliteInfoEx::GetColumnSNR(int signal) const {
  if (m_constellation == C::NONE || m_constellation == C::OTHER || signal < 0 || signal >= 6) return kNoValue;
  const Signal& s = SetOf(m_constellation).signalColumns[signal];
  if (s.title == 0 || s.slot == Slot::SLOT_NONE) return kNoValue;
  return GetSNR(static_cast<ESlot>(s.slot));
}

// A status the registry does not know counts as not used.
bool CSatelliteInfoEx::IsSatelliteUsed(unsigned char status) {
  CSatelliteNavigationStatusRegistry::Status entry;
  return StatusRegistry().Find(status, entry) && entry.wings;
}

// This order is the list's column order from left to right. COL_SVN has to stay first, because the
// list puts the icon and the wider cell in column 0.
void CSatelliteInfoEx::GetAllColumnsEx(std::vector<std::pair<EColumn, Getter>>& out) {
  out = {{COL_SVN, &CSatelliteInfoEx::GetSVN},         {COL_EL, &CSatelliteInfoEx::GetElevation},
         {COL_AZ, &CSatelliteInfoEx::GetAzimuth},      {COL_SNR1, &CSatelliteInfoEx::GetSNR1Str},
         {COL_SNR2, &CSatelliteInfoEx::GetSNR2Str},    {COL_SNR3, &CSatelliteInfoEx::GetSNR3Str},
         {COL_SNR4, &CSatelliteInfoEx::GetSNR4Str},    {COL_SNR5, &CSatelliteInfoEx::GetSNR5Str},
         {COL_SNR6, &CSatelliteInfoEx::GetSNR6Str},    {COL_TC, &CSatelliteInfoEx::GetTC},
         {COL_SS, &CSatelliteInfoEx::GetSS},           {COL_FCN, &CSatelliteInfoEx::GetFCN}};
}

void CSatelliteInfoEx::GetAllColumns(std::vector<EColumn>& out) {
  std::vector<std::pair<EColumn, Getter>> all;
  GetAllColumnsEx(all);
  out.clear();
  for (const auto& [column, getter] : all) out.push_back(column);
}

// Lists only the columns the constellation has: GPS gets 11, IRNSS with its single signal 6.
void CSatelliteInfoEx::GetColumnsFor(EConstellation constellation, std::vector<std::pair<EColumn, unsigned>>& out) {
  const ColumnSet& set = SetOf(constellation);
  out = {{COL_SVN, set.labelTitle}, {COL_EL, 3157}, {COL_AZ, 3158}};
  for (int i = 0; i < 6; ++i) {
    // The cast relies on the six COL_SNR identifiers being consecutive, as does LE when it
    // subtracts COL_SNR1.
    if (set.signalColumns[i].title != 0) out.emplace_back(static_cast<EColumn>(COL_SNR1 + i), set.signalColumns[i].title);
  }
  out.emplace_back(COL_TC, 3163);
  out.emplace_back(COL_SS, 3164);
  if (set.fcn) out.emplace_back(COL_FCN, 3156);
}

pellard::ustring CSatelliteInfoEx::ColumnTitle(unsigned stringId) {
  for (const Title& t : kTitles) {
    if (t.id == stringId) return pellard::CTranslatorInstance::Ref().Xlate(t.text);
  }
  return {};
}

// A strict "less than" despite its name, as sorting requires: equal rows give false both ways.
bool CSatelliteInfoEx::LE(const CSatelliteInfoEx& a, const CSatelliteInfoEx& b, EColumn column, bool ascending,
                          bool mergeSaif) {
  const int ca = a.GetConstellation(mergeSaif);
  const int cb = b.GetConstellation(mergeSaif);
  // The direction is not applied here, so constellations stay in ascending order and their blocks
  // hold together however the list is sorted.
  if (ca != cb) return ca < cb;
  // The header row leads its block in both directions; two headers count as equal.
  if (a.number == 0) return b.number != 0;
  if (b.number == 0) return false;
  switch (column) {
    case COL_EL: return Before(int(a.elevation), int(b.elevation), ascending);
    case COL_AZ: return Before(unsigned(a.azimuth), unsigned(b.azimuth), ascending);
    case COL_SNR1:
    case COL_SNR2:
    case COL_SNR3:
    case COL_SNR4:
    case COL_SNR5:
    case COL_SNR6: {
      const int signal = column - COL_SNR1;
      return Before(a.GetColumnSNR(signal), b.GetColumnSNR(signal), ascending);
    }
    case COL_TC: return Before(unsigned(a.trackingTime), unsigned(b.trackingTime), ascending);
    case COL_SS: return Before(unsigned(a.navigationStatus), unsigned(b.navigationStatus), ascending);
    // Subtracting 45 on both sides does not change the order, so satellites outside GLONASS sort
    // by their number here.
    case COL_FCN: return Before(int(a.number) - 45, int(b.number) - 45, ascending);
    default: {
      const unsigned na = a.GetSatelliteNumber();
      const unsigned nb = b.GetSatelliteNumber();
      // Two satellites without a known number are ordered by their raw number. Against a known
      // one, 255 is compared as it stands, so the unknown one comes last when ascending and first
      // when descending.
      if (na == 255 && nb == 255) return Before(int(a.number) - 45, int(b.number) - 45, ascending);
      return Before(na, nb, ascending);
    }
  }
}

// Full weight for the first second, then a straight fall to 0 at 11000 ms: 6000 ms gives 64 and
// 10000 ms gives 12.
int CSatelliteInfoEx::RowWeight(std::uint32_t ageMs) {
  if (ageMs <= 1000) return 128;
  const double w = 128.0 * (11000.0 - double(ageMs)) / 10000.0;
  return w <= 0.0 ? 0 : static_cast<int>(w);
}

// Fading comes from the mix with defaultColor, not from darkening: the constellation's colour is
// taken at full level and its weight shrinks with the row's age.
std::uint32_t CSatelliteInfoEx::GetBkColor(std::uint32_t defaultColor) const {
  const std::uint32_t c = CSatelliteImageLib::GetBkColor(m_constellation, 1.0);
  return qwl::MixColors(c, defaultColor, RowWeight(pellard::GetTickCount() - m_refreshTick));
}
