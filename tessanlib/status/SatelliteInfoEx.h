// One tracked satellite as the status pages show it: the listener's record, the tick of its last
// refresh and its constellation; the texts of its list columns, the column sets of each
// constellation, the sort order and the row tint that fades with age.
//
// Thread safety: a value; the column tables are constant; the status registry behind
// IsSatelliteUsed and GetSSFull is a function-local object for the UI thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "corvel/IStatusListener.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/convert.h"

class CSatelliteInfoEx : public corvel::IStatusListener::SatelliteInfo {
 public:
  using SatelliteInfo = corvel::IStatusListener::SatelliteInfo;
  using EConstellation = corvel::zqv::Constellation::EConstellation;

  enum EColumn : int {
    COL_SVN = 1,
    COL_EL = 2,
    COL_AZ = 3,
    COL_SNR1 = 4,
    COL_SNR2,
    COL_SNR3,
    COL_SNR4,
    COL_SNR5,
    COL_SNR6 = 9,
    COL_TC = 10,
    COL_SS = 11,
    COL_FCN = 12,
  };
  using Getter = pellard::ustring (CSatelliteInfoEx::*)() const;

  explicit CSatelliteInfoEx(const SatelliteInfo& info);
  // An empty record of the constellation; the list turns it into a header row with USI 0.
  explicit CSatelliteInfoEx(EConstellation constellation);

  void Update(const SatelliteInfo& info);

  // --- identity ---------------------------------------------------------------------------------
  EConstellation GetConstellationOfUSI() const { return ConstellationOfUSI(number); }
  static EConstellation ConstellationOfUSI(std::uint8_t usi);
  std::uint8_t GetSatelliteNumber() const;
  wchar_t GetConstellationLetter() const;
  EConstellation GetConstellation(bool mergeSaif) const;
  static pellard::ustring GetSystem(EConstellation constellation, bool shortName);
  static pellard::ustring GetSystemX(EConstellation constellation, bool shortName);
  pellard::ustring GetSystem() const { return GetSystem(m_constellation, true); }
  pellard::ustring GetSystemX() const { return GetSystemX(m_constellation, true); }
  int GetAge() const;

  // --- column texts -----------------------------------------------------------------------------
  pellard::ustring GetSVN() const;
  pellard::ustring GetElevation() const;
  pellard::ustring GetAzimuth() const;
  pellard::ustring GetTC() const;
  pellard::ustring GetSS() const;
  pellard::ustring GetNN() const;
  pellard::ustring GetFCN() const;
  pellard::ustring GetUSI() const;
  pellard::ustring GetSNR1Str() const { return GetSNRStr(GetSNR1()); }
  pellard::ustring GetSNR2Str() const { return GetSNRStr(GetSNR2()); }
  pellard::ustring GetSNR3Str() const { return GetSNRStr(GetSNR3()); }
  pellard::ustring GetSNR4Str() const { return GetSNRStr(GetSNR4()); }
  pellard::ustring GetSNR5Str() const { return GetSNRStr(GetSNR5()); }
  pellard::ustring GetSNR6Str() const { return GetSNRStr(GetSNR6()); }
  pellard::ustring GetSSFull() const;

  static pellard::ustring GetSNRStr(float value);
  pellard::ustring GetSNRStr(ESlot slot) const { return GetSNRStr(GetSNR(slot)); }
  float GetSNR(ESlot slot) const;
  // The value of the signal column (0 to 5) for the record's constellation; NaN when absent.
  float GetColumnSNR(int signal) const;
  float GetSNR1() const { return GetColumnSNR(0); }
  float GetSNR2() const { return GetColumnSNR(1); }
  float GetSNR3() const { return GetColumnSNR(2); }
  float GetSNR4() const { return GetColumnSNR(3); }
  float GetSNR5() const { return GetColumnSNR(4); }
  float GetSNR6() const { return GetColumnSNR(5); }

  // --- status -----------------------------------------------------------------------------------
  static bool IsSatelliteUsed(unsigned char status);
  bool IsSatelliteUsed() const { return IsSatelliteUsed(navigationStatus); }

  // --- columns ----------------------------------------------------------------------------------
  static void GetAllColumnsEx(std::vector<std::pair<EColumn, Getter>>& out);
  static void GetAllColumns(std::vector<EColumn>& out);
  // The constellation's columns with the string id of each title.
  static void GetColumnsFor(EConstellation constellation, std::vector<std::pair<EColumn, unsigned>>& out);
  // The title text of a column's string id.
  static pellard::ustring ColumnTitle(unsigned stringId);

  // --- order and colour -------------------------------------------------------------------------
  // A strict weak order: constellations ascend in either direction, a header row (USI 0) leads its
  // constellation, and an absent SNR (NaN) sorts after every value whichever the direction.
  static bool LE(const CSatelliteInfoEx& a, const CSatelliteInfoEx& b, EColumn column, bool ascending,
                 bool mergeSaif);
  // Weight of the constellation tint for a row of this age: 128 while fresh, fading to 0 at
  // 11,000 ms and staying there.
  static int RowWeight(std::uint32_t ageMs);
  std::uint32_t GetBkColor(std::uint32_t defaultColor) const;

 private:
  std::uint32_t m_refreshTick = 0;
  EConstellation m_constellation = corvel::zqv::Constellation::NONE;
};
