#include "sendrel/arwest/aw401.h"

#include <optional>

#include "pellard/exception.h"
#include "pellard/wait.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::arwest {

namespace {

constexpr ArValue kAw401Powers[] = {{10, L"10", nullptr, 2},   {13, L"20", nullptr, 2},  {17, L"50", nullptr, 2},
                               {20, L"100", nullptr, 0},  {24, L"250", nullptr, 0}, {27, L"500", nullptr, 0},
                               {28, L"630", nullptr, 2},  {29, L"800", nullptr, 2}, {30, L"1000", nullptr, 0}};
constexpr const wchar_t* kAw401Hosts[] = {L"EXT",    L"WQ2",      L"WQ4",   L"ARVEX",   L"LumoX",
                                     L"TERRA_STEER", L"KU41", L"KU41_OEM", L"HZ5", L"HZ5_OEM",
                                     L"HRV5",   L"EVENLINE", L"EVENLINE_OEM", L"OBRIX"};
constexpr ModelFace kAw401Face{L"ArWest|AW401", L"Soren Radio", L"AW401", true, kAw401Powers, 30, kAw401Hosts, true};

// The value as a path mode; none for an empty value or one that is no number.
std::optional<std::uint8_t> PathMode(pellard::Variant v) {
  if (v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL) return std::nullopt;
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI1, v, 0)) return std::nullopt;
  return v.bVal();
}

}  // namespace

CArWestModem::CArWestModem() : CArWestRadio(kAw401Face) {}

CArWestModem::CArWestModem(const ModelFace& face, bool asksMode) : CArWestRadio(face), m_asksMode(asksMode) {}

void CArWestModem::BeforeRead(CModemStream& stream) {
  if (const auto mode = Parameter(kModeId)) {
    stream.Clear();
    mode->ReadFromModem(stream);
  }
}

void CArWestModem::AfterRead() {
  if (const auto mode = Parameter(kModeId)) {
    if (const auto saved = PathMode(mode->GetValue())) {
      m_pathMode = *saved;
      m_known = true;
    }
  }
}

void CArWestModem::AfterWrite(const std::shared_ptr<IPropertySet>& parameters) {
  pellard::Variant given;
  if (!parameters || !parameters->GetValueById(kModeId, &given)) return;
  if (const auto saved = PathMode(given)) {
    m_pathMode = *saved;
    m_known = true;
  }
}

void CArWestModem::WriteMode(const pellard::Variant& mode, CModemStream& stream) {
  const auto parameter = Parameter(kModeId);
  parameter->SetValue(mode, pellard::LCID_EN_US);
  parameter->WriteToModem(stream);
}

bool CArWestModem::SwitchToSecondary() {
  pellard::CLocker lock(GetOperationLock());
  CModemStream stream(GetPort(), &GetCancelEvent());
  stream.Clear();
  if (m_asksMode && !m_known) {
    const auto mode = Parameter(kModeId);
    mode->ReadFromModem(stream);
    if (const auto saved = PathMode(mode->GetValue())) {
      m_pathMode = *saved;
      m_known = true;
    }
  }
  if (m_pathMode != 1) {
    WriteMode(pellard::Variant::Int(1), stream);
    // The radio needs the time to bring the cellular module's path up.
    if (pellard::MsgSleep(kRouteMs, &GetCancelEvent())) {
      // Cancelled: the radio keeps its own path; that one line is bounded by the line limit.
      pellard::CEvent never;
      CModemStream restore(GetPort(), &never);
      WriteMode(pellard::Variant(static_cast<std::uint8_t>(m_pathMode)), restore);
      throw pellard::CWinException(__FILE__, __LINE__, __func__, kCategory, 1223, L"cancelled");
    }
  }
  stream.WriteLineBytes(GetExitCommand());
  SetState(STATE_SECONDARY);
  return true;
}

bool CArWestModem::SwitchToPrimary() {
  pellard::CLocker lock(GetOperationLock());
  CModemStream stream(GetPort(), &GetCancelEvent());
  WriteMode(pellard::Variant(static_cast<std::uint8_t>(m_pathMode)), stream);
  SetState(STATE_COMMAND);
  return true;
}

}  // namespace corvel::arwest
