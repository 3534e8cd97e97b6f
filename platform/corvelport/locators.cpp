#include "corvelport/locators.h"
#include "corvelport/portseams.h"

#include <dirent.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "corvelport/fdport.h"
#include "internal/locatorbase.h"
#include "corvelport/netports.h"

namespace corvel {

namespace detail {

namespace {

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// --- serial devices ---------------------------------------------------------------------------

class CSerialLocator final : public CLocatorBase {
 public:
  explicit CSerialLocator(SerialScanRoots roots)
      : CLocatorBase(IPortAddr::Serial), m_roots(std::move(roots)) {}
  ~CSerialLocator() override { StopAndJoin(); }
  bool IsAvailable() const override { return true; }

 protected:
  void Search(std::uint64_t deadlineMs, unsigned options) override {
    (void)deadlineMs;
    (void)options;
    std::vector<std::shared_ptr<const IPortAddr>> found;
    std::set<std::string> seen;  // real device paths already listed
    for (const std::string& name : ListDir(m_roots.byId)) {
      const std::string link = m_roots.byId + "/" + name;
      const std::string real = RealPath(link);
      if (real.empty() || !seen.insert(real).second) continue;
      found.push_back(IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(link),
                                                       pellard::ustring::fromUtf8(name)));
    }
    for (const std::string& name : ListDir(m_roots.dev)) {
      const bool builtIn = StartsWith(name, "ttyS");
      if (!builtIn && !StartsWith(name, "ttyUSB") && !StartsWith(name, "ttyACM") &&
          !StartsWith(name, "rfcomm")) {
        continue;
      }
      // A built-in UART slot the kernel found no chip in.
      if (builtIn && ReadFirstLine(m_roots.sysTty + "/" + name + "/type") == "0") continue;
      const std::string path = m_roots.dev + "/" + name;
      const std::string real = RealPath(path);
      if (!seen.insert(real.empty() ? path : real).second) continue;
      found.push_back(IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(path)));
    }
    for (auto& address : found) {
      if (Stopping()) return;
      Found(std::move(address));
    }
  }

 private:
  const SerialScanRoots m_roots;
};

// --- Bluetooth classic ------------------------------------------------------------------------

constexpr int kLocatorsAfBluetooth = 31;
constexpr int kBtProtoHci = 1;
constexpr unsigned long kHciInquiry = _IOR('H', 240, int);
constexpr std::size_t kInquiryInfoSize = 14;  // bdaddr, three scan modes, class (3), clock offset (2)
constexpr std::uint8_t kInquiryLength = 4;    // 4 x 1.28 s
constexpr std::uint8_t kMaxResponses = 255;

struct InquiryRequest {
  std::uint16_t devId;
  std::uint16_t flags;
  std::uint8_t lap[3];
  std::uint8_t length;
  std::uint8_t numRsp;
};
static_assert(sizeof(InquiryRequest) == 10, "the kernel lays hci_inquiry_req out unpacked");

struct StoredDevice {
  std::uint64_t address = 0;
  std::uint32_t cod = 0;
  pellard::ustring name;
};

bool ParseAddress(const std::string& text, std::uint64_t& address) {
  try {
    address = CBluetoothPortAddr::Str2BluetoothAddr(pellard::ustring::fromUtf8(text));
    return address != 0;
  } catch (const std::exception&) {
    return false;
  }
}

// "Name=" and "Class=" of a BlueZ info or cache file.
void ReadDeviceFile(const std::string& path, StoredDevice& device) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (device.name.empty() && StartsWith(line, "Name="))
      device.name = pellard::ustring::fromUtf8(line.substr(5));
    if (StartsWith(line, "Class="))
      device.cod = static_cast<std::uint32_t>(std::strtoul(line.c_str() + 6, nullptr, 0));
  }
}

class CBluetoothLocator final : public CLocatorBase {
 public:
  CBluetoothLocator() : CLocatorBase(IPortAddr::Bluetooth) {}
  ~CBluetoothLocator() override { StopAndJoin(); }

  bool IsAvailable() const override {
    if (!HasBluetoothAdapter()) return false;
    UniqueFd fd(::socket(kLocatorsAfBluetooth, SOCK_RAW | SOCK_CLOEXEC, kBtProtoHci));
    return static_cast<bool>(fd);
  }

 protected:
  void Search(std::uint64_t deadlineMs, unsigned options) override {
    if (options & START_FIRST_SEARCH) {
      for (const StoredDevice& d : StoredDevices(false)) {
        if (Stopping()) return;
        Found(CBluetoothPortAddr::CreateInstance(d.address, d.cod, d.name, nullptr, 0, 0));
      }
    }
    UniqueFd fd(::socket(kLocatorsAfBluetooth, SOCK_RAW | SOCK_CLOEXEC, kBtProtoHci));
    if (!fd) return;
    auto clock = pellard::GetClock();
    bool flush = true;
    do {
      std::vector<std::uint8_t> buffer(sizeof(InquiryRequest) + kMaxResponses * kInquiryInfoSize);
      InquiryRequest request{
          0, static_cast<std::uint16_t>(flush ? 1 : 0), {0x33, 0x8B, 0x9E}, kInquiryLength, kMaxResponses};
      std::memcpy(buffer.data(), &request, sizeof request);
      // Blocks for the inquiry (about 5 s); Stop waits for the round to end.
      if (::ioctl(fd.Get(), kHciInquiry, buffer.data()) != 0) return;
      flush = false;
      std::memcpy(&request, buffer.data(), sizeof request);
      const auto names = StoredDevices(true);
      for (unsigned i = 0; i < request.numRsp && !Stopping(); ++i) {
        const std::uint8_t* info = buffer.data() + sizeof request + i * kInquiryInfoSize;
        std::uint64_t address = 0;
        for (int b = 5; b >= 0; --b) address = address << 8 | info[b];
        const std::uint32_t cod = info[9] | info[10] << 8 | info[11] << 16;
        pellard::ustring name;
        for (const auto& d : names) {
          if (d.address == address) name = d.name;
        }
        Found(CBluetoothPortAddr::CreateInstance(address, cod, name, nullptr, 0, 0));
      }
    } while (!Stopping() && deadlineMs != pellard::kNeverMs && clock->NowMs() < deadlineMs);
  }

 private:
  // Paired devices (per adapter folder, a folder per device with an "info" file), or with
  // cache the names of every device the system has seen.
  static std::vector<StoredDevice> StoredDevices(bool cache) {
    std::vector<StoredDevice> devices;
    const std::string root = "/var/lib/bluetooth";
    for (const std::string& adapter : ListDir(root)) {
      const std::string base = root + "/" + adapter + (cache ? "/cache" : "");
      for (const std::string& name : ListDir(base)) {
        StoredDevice d;
        if (!ParseAddress(name, d.address)) continue;
        ReadDeviceFile(cache ? base + "/" + name : base + "/" + name + "/info", d);
        if (!cache) {
          struct stat st {};
          if (::stat((base + "/" + name + "/info").c_str(), &st) != 0) continue;
        }
        devices.push_back(std::move(d));
      }
    }
    return devices;
  }
};

// --- Bluetooth LE -----------------------------------------------------------------------------

class CBluetoothSmartLocator final : public CLocatorBase {
 public:
  CBluetoothSmartLocator() : CLocatorBase(IPortAddr::BluetoothSmart) {}
  ~CBluetoothSmartLocator() override { StopAndJoin(); }
  bool IsAvailable() const override { return false; }

 protected:
  void Search(std::uint64_t deadlineMs, unsigned options) override {
    (void)deadlineMs;
    (void)options;
  }
};

}  // namespace

std::shared_ptr<IPortLocator> MakeSerialLocator(SerialScanRoots roots) {
  return std::make_shared<CSerialLocator>(std::move(roots));
}

}  // namespace detail

std::shared_ptr<IPortLocator> IPortLocator::CreateInstance(int transport, unsigned driver) {
  if (auto seam = detail::LocatorFactoryOverride()) return (*seam)(transport, driver);
  switch (transport) {
    case IPortAddr::Serial:
      return driver == 1 ? detail::MakeSerialLocator({}) : nullptr;
    case IPortAddr::Bluetooth:
      return driver == 1 ? std::make_shared<detail::CBluetoothLocator>() : nullptr;
    case IPortAddr::BluetoothSmart:
      return driver == 1 || driver == 3 ? std::make_shared<detail::CBluetoothSmartLocator>() : nullptr;
    default:
      return {};
  }
}

}  // namespace corvel
