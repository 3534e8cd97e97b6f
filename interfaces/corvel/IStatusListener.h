// The receiver's live status, epoch by epoch: one STATUS record per epoch of the receiver's WYN
// output (time and date, position solution with its quality figures, and the satellites seen with
// their elevation, azimuth and signal-to-noise values per signal slot).
//
// The records are plain values: copyable, assignable, default-constructible; a copied STATUS owns
// its own maps. An absent optional carries no value.
//
// Thread safety: records are values (no sharing). The listener is an IListener: OnMessage runs on
// the receiver's I/O thread, GetNextStatus and Reset on client threads, all under the listener's
// own lock.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "corvel/IListener.h"
#include "pellard/systime.h"

namespace corvel {

class IStatusListener : public virtual IListener {
 public:
  // The receiver's position solution type as it sends it, 0 to 18; 0 = no solution. A byte of 19
  // or more is stored as 0. Display names and colours belong to the status pages.
  enum ESolutionType : std::uint8_t {
    SOLUTION_NONE = 0,
  };
  static constexpr std::uint8_t kSolutionTypeCount = 19;

  struct SatelliteInfo {
    // The signal slot of one signal-to-noise value; SLOT_NONE is never stored.
    enum ESlot : std::uint8_t {
      SLOT_0 = 0,
      SLOT_1,
      SLOT_2,
      SLOT_3,
      SLOT_4,
      SLOT_5,
      SLOT_6,
      SLOT_7,
      SLOT_NONE = 255,
    };

    std::uint8_t number = 255;  // the receiver's one-byte satellite number
    std::int32_t elevationMark = 0;
    std::int8_t elevation = 127;          // degrees; 127 = not available
    std::uint16_t azimuth = 0xFFFF;       // degrees; 0xFFFF = not available
    std::map<ESlot, float> snr;           // signal-to-noise per slot
    std::uint16_t trackingTime = 0;       // 0xFFFF = not available
    std::uint8_t navigationStatus = 255;  // 255 = not available
    std::uint8_t systemNumber = 255;      // GLONASS slot number; 255 = none
    bool used = false;                    // used in the position solution
    // Non-zero while the satellite is in ionospheric scintillation; no message fills it yet.
    std::uint8_t scintillation = 0;

    bool operator==(const SatelliteInfo&) const = default;
  };

  struct XYZ_SOLUTION {
    double x = 0, y = 0, z = 0;  // earth-centred Cartesian
    double sigma = 0;
    ESolutionType solutionType = SOLUTION_NONE;
    bool operator==(const XYZ_SOLUTION&) const = default;
  };
  struct GEO_SOLUTION {
    double latitude = 0, longitude = 0;  // radians
    double height = 0;
    double sigma = 0;
    ESolutionType solutionType = SOLUTION_NONE;
    bool operator==(const GEO_SOLUTION&) const = default;
  };
  struct DOP {
    double pdop = 0, hdop = 0, vdop = 0;
    bool operator==(const DOP&) const = default;
  };
  struct RMS {
    double horizontalPosition = 0, verticalPosition = 0, horizontalVelocity = 0, verticalVelocity = 0;
    bool operator==(const RMS&) const = default;
  };
  struct SATELLITE_COUNTS {
    // Satellites set in the receiver's masks: GPS, GLONASS, Galileo, BeiDou, SBAS, QZSS, IRNSS, and
    // a last count that stays 0.
    std::array<std::uint8_t, 8> counts{};
    std::uint16_t statusWord = 0;
    bool operator==(const SATELLITE_COUNTS&) const = default;
  };
  struct RTK_PARAMETERS {
    std::uint16_t tag = 0;  // the letter of the group the values come from
    std::int32_t value = 0;
    bool flag = false;
    bool operator==(const RTK_PARAMETERS&) const = default;
  };

  using Bytes4 = std::array<std::uint8_t, 4>;
  using Bytes8 = std::array<std::uint8_t, 8>;

  // The solution part of a record. Byte-valued parts hold the message bytes unchanged.
  struct POSITION {
    std::optional<XYZ_SOLUTION> xyz;
    std::optional<GEO_SOLUTION> geo;
    std::optional<DOP> dop;
    std::optional<RMS> rms;
    std::optional<std::uint8_t> piValue;
    std::optional<Bytes4> ttValue;
    std::optional<Bytes4> ooValue;
    std::optional<Bytes8> toValue;
    std::optional<Bytes4> doValue;
    std::optional<SATELLITE_COUNTS> satelliteCounts;
    std::optional<std::array<float, 4>> heading;
    std::optional<RTK_PARAMETERS> rtkParameters;
    // Qualifiers of the solution (bit 0 network, 1 local or smooth, 2 W-L, 3 I-F, 4 finegrade); no
    // message fills them yet.
    std::optional<std::uint8_t> solutionFlags;

    bool IsEmpty() const {
      return !xyz && !geo && !dop && !rms && !piValue && !ttValue && !ooValue && !toValue && !doValue &&
             !satelliteCounts && !heading && !rtkParameters && !solutionFlags;
    }
  };

  // Satellite number to satellite, per group (0: the classic lists and rd/rD; g + 1: group g of the
  // rL message).
  using SatelliteGroup = std::map<std::uint8_t, SatelliteInfo>;
  using Constellations = std::map<std::int32_t, std::array<std::uint8_t, 3>>;

  // Ionospheric scintillation: affected satellites per constellation and the activity index.
  struct SCINTILLATION {
    std::array<std::uint8_t, 7> affected{};
    std::uint16_t activity = 0;
  };
  // Spoofing detection: status letter ('D' option disabled, 'N' no data, 'V' a verdict), the
  // probability and whether spoofing was detected.
  struct SPOOFING {
    std::uint16_t status = 0;
    std::int32_t probability = 0;
    std::uint8_t detected = 0;
  };

  // One epoch.
  struct STATUS {
    std::optional<std::uint32_t> timeOfDay;  // ms; always present in a queued record
    std::optional<std::int64_t> duration;    // ms
    std::optional<pellard::SYSTEMTIME> dateTime;
    POSITION position;
    std::map<std::int32_t, SatelliteGroup> satellites;
    Constellations constellations;  // constellation code to the receiver's three bytes
    // No message fills these two yet.
    std::optional<SCINTILLATION> scintillation;
    std::optional<SPOOFING> spoofing;

    bool IsEmpty() const {
      return !duration && (!dateTime || !pellard::CSystemTime::IsValid(*dateTime)) && position.IsEmpty() &&
             satellites.empty() && constellations.empty() && !scintillation && !spoofing;
    }
  };

  ~IStatusListener() override = default;

  // The oldest queued record; false when the queue is empty.
  virtual bool GetNextStatus(STATUS& out) = 0;

  // A negative period switches its group of messages off; 0 asks without a period. An empty
  // selection takes every position message (PO, PV, PG), else only the ids it holds.
  static std::shared_ptr<IStatusListener> CreateInstance(unsigned capacity, double satellitePeriod,
                                                         double positionPeriod, double headingPeriod,
                                                         const std::set<std::uint16_t>& positionSelection);
};

using IStatusListenerPtr = std::shared_ptr<IStatusListener>;

}  // namespace corvel
