// The user's choices that survive a restart, and the few values that live as long as the process.
//
// The one instance (Ref) is made on first use, which the program's main arranges after it has
// taken --config and --data-dir and before the window layer starts, because the scaling ratio must
// reach the window layer first. Construction reads every persistent value from the settings store
// (pellard/registry.h), with the names, keys and defaults of pellard::GlobalSettingsDefaults.
// Every setter writes its value at once, so a crash loses nothing, and the instance writes them all
// again when the process ends normally. Store failures never reach the user: a missing or damaged
// value gives the default.
//
// Thread safety: Ref is safe from any thread (the instance is built once). The getters and setters
// are meant for the UI thread; one internal lock keeps a concurrent reader from seeing a torn
// record.
#pragma once

#include <corvel/IReceiver.h>
#include <corvel/IStatusListener.h>

#include <pellard/ustring.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

class CTessanGlobalSettings {
 public:
  enum EApplicationMode : std::int32_t {
    SimpleTerminal = 0,
    ReceiverManaging = 1,
    ModemManaging = 2,
    FirmwareLoading = 3,
    FrequencyEditing = 4,
  };
  enum ECoordSystem : std::int32_t {
    Geodetic = 0,
    Cartesian = 1,
  };

  // The handheld's power options: when the internal receiver and modem are switched.
  struct Lumo_Settings {
    std::uint32_t bReceiverOnAtConnect : 1;
    std::uint32_t bReceiverOffAtDisconnect : 1;
    std::uint32_t bReceiverOffAtExit : 1;
    std::uint32_t bModemOnAtConnect : 1;
    std::uint32_t bModemOffAtDisconnect : 1;
    std::uint32_t bModemOffAtExit : 1;
    std::uint32_t reserved : 26;

    Lumo_Settings() { FromWord(0x09); }
    explicit Lumo_Settings(std::uint32_t word) { FromWord(word); }
    std::uint32_t ToWord() const;
    void FromWord(std::uint32_t word);
  };

  struct SiteParameters {
    bool AutoSend = true;
    pellard::ustring SiteName;
    pellard::ustring Description;
    pellard::ustring AntennaType;
    float AntennaHeight = 0;  // metres
    bool Slant = false;       // slant height, else vertical
    bool Dynamics = false;    // dynamic occupation, else static
    bool operator==(const SiteParameters&) const = default;
  };

  using ESolutionType = corvel::IStatusListener::ESolutionType;
  using COLORREF = std::uint32_t;

  static CTessanGlobalSettings& Ref();

  // Test seam: a fresh object read from the current process store. Destroying it writes its
  // values back, as the instance does at exit.
  struct Destroyer {
    void operator()(CTessanGlobalSettings* settings) const;
  };
  using Instance = std::unique_ptr<CTessanGlobalSettings, Destroyer>;
  static Instance CreateInstance();

  CTessanGlobalSettings(const CTessanGlobalSettings&) = delete;
  CTessanGlobalSettings& operator=(const CTessanGlobalSettings&) = delete;

  // Whether text fields open the program's own keyboard unless the user chose otherwise.
  static bool UseVirtualKeyboardByDefault();

  EApplicationMode GetApplicationMode() const;
  void SetApplicationMode(EApplicationMode mode);
  ECoordSystem GetCoordSystem() const;
  void SetCoordSystem(ECoordSystem system);
  bool GetModemAutodetection() const;
  void SetModemAutodetection(bool on);
  bool GetReceiverCacheUse() const;
  void SetReceiverCacheUse(bool on);
  Lumo_Settings GetLumoSettings() const;
  void SetLumoSettings(const Lumo_Settings& settings);
  corvel::IReceiver::INIT_PARAMETERS GetInitParameters() const;
  void SetInitParameters(const corvel::IReceiver::INIT_PARAMETERS& parameters);
  SiteParameters GetSiteParameters() const;
  void SetSiteParameters(const SiteParameters& site);

  bool IsAutoScalingEnabled() const;
  void EnableAutoScaling(bool on);
  // As stored: the setup page shows an odd value and refuses it.
  double GetManualScalingRatio() const;
  void SetManualScalingRatio(double ratio);
  // The ratio the window layer starts with: -1.0 for automatic scaling, else the manual ratio.
  // A manual ratio outside 1.0 to 4.0 (a damaged or hand-edited value) starts automatic.
  double GetStartupScalingRatio() const;

  bool IsSNRFractionalValueShown() const;
  void ShowSNRFractionalValue(bool on);
  bool IsTabletModeSuppressed() const;
  void SuppressTabletMode(bool on);
  bool IsVirtualKeyboardUsed() const;
  void UseVirtualKeyboard(bool on);

  // 0x808080 for a type without a colour.
  COLORREF GetSolutionTypeColor(ESolutionType type) const;
  void SetSolutionTypeColor(ESolutionType type, COLORREF color);

  // Volatile: never stored.
  unsigned GetDTPTimeout() const;  // seconds
  void SetDTPTimeout(unsigned seconds);
  unsigned GetDTPBlockSize() const;  // bytes of user data per packet
  void SetDTPBlockSize(unsigned bytes);
  // False and port 0 when the address has no port.
  bool GetFtpPort(std::uint32_t ipv4, std::uint16_t& port) const;
  // Port 0 forgets the address.
  void SetFtpPort(std::uint32_t ipv4, std::uint16_t port);
  // What a disconnect forgets: the FTP ports. The DTP values stay.
  void ResetVolatileSettings();

 private:
  CTessanGlobalSettings();
  ~CTessanGlobalSettings();

  void Read();
  void ReadAddedColors();
  void WriteAll() const;
  void WriteLumoSettings() const;
  void WriteInitParameters() const;
  void WriteSiteParameters() const;
  void WriteColor(ESolutionType type) const;
  void WriteScaling() const;

  // Under the lock: a read, a volatile change, and a persistent change with its write.
  template <class T>
  T Get(const T& member) const;
  template <class T>
  void Set(T& member, const T& value);
  template <class T>
  void SetStored(T& member, const T& value, std::wstring_view name);
  template <class T>
  void SetStored(T& member, const T& value, void (CTessanGlobalSettings::*write)() const);

  mutable std::mutex m_mutex;
  EApplicationMode m_appMode = ReceiverManaging;
  ECoordSystem m_coordSystem = Geodetic;
  bool m_modemAutodetection = true;
  bool m_receiverCache = false;
  Lumo_Settings m_lumo;
  corvel::IReceiver::INIT_PARAMETERS m_init;
  SiteParameters m_site;
  bool m_tabletModeSuppressed = false;
  bool m_autoScaling = true;
  double m_manualRatio = 1.0;
  bool m_snrFraction = false;
  std::map<ESolutionType, COLORREF> m_colors;
  std::map<std::uint32_t, std::uint16_t> m_ftpPorts;
  unsigned m_dtpTimeout = 10;
  unsigned m_dtpBlockSize = 512;
};
