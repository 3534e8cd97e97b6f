#include "simulator/lib/bridge/serialbridge.h"

#include <charconv>
#include <utility>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kDefaultMarker = L"#EOFF#";

std::wstring SerialbridgeUnquote(std::wstring text) {
  pellard::ustring t(text);
  t.trim();
  if (t.size() >= 2 && t.front() == L'"' && t.back() == L'"') return t.substr(1, t.size() - 2);
  return t;
}

std::wstring WithoutSlashes(std::wstring text) {
  while (!text.empty() && text.front() == L'/') text.erase(0, 1);
  return text;
}

template <class T>
std::optional<T> SerialbridgeNumber(const std::wstring& text) {
  const std::string utf8 = pellard::ustring(text).toUtf8();
  T value{};
  const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
  if (error != std::errc() || end == utf8.data()) return std::nullopt;
  return value;
}

}  // namespace

// Forwards the receiver's calls while the bridge lives; afterwards they pass everything through.
struct CSimSerialBridge::Hook final : ISimInputHook {
  std::mutex mutex;
  CSimSerialBridge* bridge = nullptr;

  std::string Filter(ISimLink& link, std::string_view bytes) override {
    std::lock_guard<std::mutex> lock(mutex);
    return bridge ? bridge->Filter(link, bytes) : std::string(bytes);
  }
  void Delivered(ISimLink&) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (bridge) bridge->Sync();
  }
};

CSimSerialBridge::CSimSerialBridge(CSimReceiver& receiver)
    : m_receiver(receiver), m_hook(std::make_shared<Hook>()) {
  m_hook->bridge = this;
  m_receiver.SetInputHook(m_hook);
}

CSimSerialBridge::~CSimSerialBridge() {
  m_receiver.SetInputHook(nullptr);
  std::lock_guard<std::mutex> lock(m_hook->mutex);
  m_hook->bridge = nullptr;
}

void CSimSerialBridge::Bind(ISimLink& link, std::shared_ptr<corvel::IPort> transport) {
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Bound& bound = m_ports[link.PortName()];
    bound.link = &link;
    bound.transport = std::move(transport);
    bound.applied.reset();
  }
  Sync();
}

void CSimSerialBridge::Unbind(ISimLink& link) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_ports.erase(link.PortName());
}

std::wstring CSimSerialBridge::Value(const std::wstring& port, std::wstring_view name) const {
  return m_receiver.GetValue(L"/par/" + port + L"/" + std::wstring(name)).value_or(std::wstring());
}

CSimSerialBridge::Frame CSimSerialBridge::ReadFrame(const std::wstring& port) const {
  Frame frame;
  if (auto rate = SerialbridgeNumber<std::uint32_t>(Value(port, L"rate"))) frame.rate = *rate;
  if (auto bits = SerialbridgeNumber<unsigned>(Value(port, L"bits")); bits && *bits >= 5 && *bits <= 8) {
    frame.bits = static_cast<std::uint8_t>(*bits);
  }
  const std::wstring parity = SerialbridgeUnquote(Value(port, L"parity"));
  static constexpr std::wstring_view kParities = L"NOEMS";
  if (parity.size() == 1) {
    const std::size_t code = kParities.find(static_cast<wchar_t>(std::towupper(parity[0])));
    if (code != std::wstring_view::npos) frame.parity = static_cast<std::uint8_t>(code);
  }
  frame.stops = SerialbridgeUnquote(Value(port, L"stops")) == L"2" ? 2 : 0;
  frame.rtscts = SerialbridgeUnquote(Value(port, L"rtscts")) == L"on";
  return frame;
}

void CSimSerialBridge::Sync() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  for (auto& [port, bound] : m_ports) {
    // A pty takes its frame from the program that opens it; only the input modes apply there.
    if (!bound.transport) continue;
    const Frame frame = ReadFrame(port);
    if (bound.applied && *bound.applied == frame) continue;
    auto settings = std::make_shared<corvel::CPropertySet>();
    auto add = [&](const wchar_t* id, pellard::VARTYPE vt, const pellard::Variant& value) {
      settings->Add(std::make_shared<corvel::CProperty>(id, 0, vt, 0, 0, value));
    };
    add(L"BaudRate", pellard::VT_UI4, pellard::Variant::UInt(frame.rate));
    add(L"ByteSize", pellard::VT_UI1, pellard::Variant(frame.bits));
    add(L"Parity", pellard::VT_UI1, pellard::Variant(frame.parity));
    add(L"StopBits", pellard::VT_UI1, pellard::Variant(frame.stops));
    add(L"fOutxCtsFlow", pellard::VT_BOOL, pellard::Variant(frame.rtscts));
    add(L"fRtsControl", pellard::VT_UI1, pellard::Variant(static_cast<std::uint8_t>(frame.rtscts ? 2 : 1)));
    try {
      bound.transport->SetSettings(settings);
      bound.applied = frame;
    } catch (const pellard::CStdException&) {
      // A frame the transport cannot take stays unapplied, as on a receiver that refuses it.
    }
  }
}

std::wstring CSimSerialBridge::EchoTarget(const std::wstring& port) const {
  if (SerialbridgeUnquote(Value(port, L"imode")) != L"echo") return {};
  const std::wstring target = WithoutSlashes(SerialbridgeUnquote(Value(port, L"echo")));
  if (target.empty() || target == L"dev/null" || target == port) return {};
  return target;
}

bool CSimSerialBridge::IsBridged(std::wstring_view port) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return !EchoTarget(std::wstring(port)).empty();
}

std::string CSimSerialBridge::Filter(ISimLink& link, std::string_view bytes) {
  const std::wstring port = link.PortName();
  ISimLink* out = nullptr;
  std::wstring unbound;
  std::string forward;
  std::string rest;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto self = m_ports.find(port);
    if (self == m_ports.end()) {
      // A port the bridge was not given (a TCP client's): its input modes apply all the same,
      // and what it passes on is kept by port name, never by its link.
      if (EchoTarget(port).empty() && SerialbridgeUnquote(Value(port, L"imode")) != L"none") return std::string(bytes);
      self = m_ports.emplace(port, Bound{}).first;
    }
    if (SerialbridgeUnquote(Value(port, L"imode")) == L"none") return {};
    const std::wstring target = EchoTarget(port);
    if (target.empty()) {
      rest = std::move(self->second.held);
      self->second.held.clear();
      rest.append(bytes);
      return rest;
    }
    // A port with nothing cabled to it takes the bytes all the same; one the bridge was not
    // given gets them through the receiver.
    const auto other = m_ports.find(target);
    out = other != m_ports.end() ? other->second.link : nullptr;
    if (!out) unbound = target;
    std::wstring markerText = SerialbridgeUnquote(Value(port, L"eoff"));
    if (markerText.empty()) markerText = kDefaultMarker;
    const std::string marker = pellard::ustring(markerText).toUtf8();
    std::string data = std::move(self->second.held);
    self->second.held.clear();
    data.append(bytes);
    const std::size_t at = data.find(marker);
    if (at != std::string::npos) {
      forward = data.substr(0, at);
      rest = data.substr(at + marker.size());
      m_receiver.SetValue(L"/par/" + port + L"/imode", L"cmd");
    } else {
      // Bytes that may begin the marker wait for the next delivery.
      std::size_t keep = std::min(data.size(), marker.size() - 1);
      while (keep > 0 && data.compare(data.size() - keep, keep, marker, 0, keep) != 0) --keep;
      self->second.held = data.substr(data.size() - keep);
      forward = data.substr(0, data.size() - keep);
    }
  }
  if (out && !forward.empty()) out->Send(forward);
  if (!out && !unbound.empty() && !forward.empty()) m_receiver.EmitTo(unbound, forward);
  return rest;
}

}  // namespace ferrox::sim
