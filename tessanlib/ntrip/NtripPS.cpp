/*
 * Runs the NTRIP sheet: reads the shared settings, adds the pages the receiver supports, shows
 * them and writes the shared settings after OK. The client page and the legacy server page get
 * pointers to the sheet's own mode, data port, input mode and messages, so they edit one common
 * copy. The values as read are kept beside it, and WriteShared compares the two to find what has
 * to move from the old data port to the new one.
 */
#include "tessanlib/ntrip/NtripPS.h"

#include <qwl/resources.h>
#include <qwl/waitcursor.h>

#include "pellard/translator.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ReceiverFlagScope.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/ntrip/NtripResources.h"

namespace {

using namespace tessanlib::ntrip;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;

constexpr wchar_t kNtripPSSource[] = L"NtripPS";
// These go to ReportError with kNtripPSSource and tell a failed read from a failed write. They are
// fixed numbers and do not follow the code when it moves.
constexpr int kNtripPSReadLine = 82;
constexpr int kNtripPSWriteLine = 127;

// Called within the base class's constructor arguments, so the resources are registered before
// that constructor runs. The pointer is only passed through.
std::shared_ptr<corvel::IReceiver>&& NtripPSResources(std::shared_ptr<corvel::IReceiver>&& receiver) {
  EnsureNtripResources();
  return std::move(receiver);
}

// The input modes that take a correction stream: the old data port goes back to commands.
bool TakesCorrections(zqv::IMode::EIMode mode) {
  switch (mode) {
    case zqv::IMode::rtcm:
    case zqv::IMode::rtcm3:
    case zqv::IMode::cmr:
    case zqv::IMode::nct:
    case zqv::IMode::cryp:
      return true;
    default:
      return false;
  }
}

}  // namespace

CNtripPS::CNtripPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet(NtripPSResources(std::move(receiver)), IDS_NTRIP, parent, 0, IDI_NTRIP_SHEET,
                           qwl::ResourceModule::Find("Mossbank")),
      m_pageClient(m_pReceiver, &m_eMode, &m_eDataPort, &m_eInputMode),
      m_pageServerLegacy(m_pReceiver, &m_eMode, &m_eDataPort, &m_Messages, &m_bTwoServers),
      m_pageServer1(m_pReceiver, 1),
      m_pageServer2(m_pReceiver, 2),
      m_pageCasters(m_pReceiver) {
  // No Apply button: the shared settings are written only after the sheet has closed with OK.
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  m_pageServer1.UseCaptionAsTitle();
  m_pageServer2.UseCaptionAsTitle();
}

qwl::INT_PTR CNtripPS::DoModal() {
  while (GetPageCount() != 0) RemovePage(0);
  CReceiverFlagScope cache(m_pReceiver);
  if (!ReadAndAddPages()) return qwl::IDCANCEL;
  const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  if (result != qwl::IDOK) return result;
  // If the shared settings could not be read there is nothing valid to write back.
  if (m_bSharedRead) {
    try {
      WriteShared();
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripPSSource, kNtripPSWriteLine);
      // The caller sees a cancel, but requests sent before the failure are not undone.
      return qwl::IDCANCEL;
    }
  }
  return result;
}

bool CNtripPS::ReadAndAddPages() {
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    // Drops cached values first, so the reads below fetch the receiver's present state.
    for (const wchar_t* tree : {L"ntrip/*", L"dev/*", L"/app/ntrip/*"}) m_pReceiver->InvalidateCache(tree);
    m_bSharedRead = false;
    try {
      m_eMode = mate.Get<zqv::CNtripModeWrapper>(corvel::mate::P::NtripMode).Get();
      m_eDataPort = m_eDataPortOrig = mate.Get<zqv::EDev>(corvel::mate::P::NtripDataPort);
      m_eInputMode = m_eInputModeOrig = mate.GetPortInputMode(m_eDataPort).Get();
      mate.GetPortMessages(m_eDataPort, m_Messages);
      m_MessagesOrig = m_Messages;
      m_bTwoServers = mate.IsParameterPresent(L"/app/ntrip/server/1/mode");
      // Set only after the last shared read, so a failure halfway leaves it false and WriteShared
      // is not called.
      m_bSharedRead = true;
      m_pageServerLegacy.UseCaptionAsTitle();
      AddPage(&m_pageClient);
      AddPage(&m_pageServerLegacy);
    } catch (const pellard::CCommException&) {
      // A receiver without the NTRIP client: its pages stay out.
    }
    if (m_bTwoServers) {
      AddPage(&m_pageServer1);
      AddPage(&m_pageServer2);
    }
    // Tested outside the inner try, so a receiver without the client can still show this page.
    if (mate.IsParameterPresent(L"/app/ntrip/caster")) AddPage(&m_pageCasters);
  } catch (const pellard::CStdException& e) {
    // The sheet has no window yet, so the parent owns the message box, if there is one.
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kNtripPSSource, kNtripPSReadLine);
    return false;
  }
  return true;
}

void CNtripPS::WriteShared() {
  qwl::CWaitCursor wait;
  CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
  const bool moved = m_eDataPort != m_eDataPortOrig;
  if (moved) {
    // Example: moving from a port in rtcm3 mode with messages enabled selects the new port,
    // returns the old one to cmd and stops its messages. An old port in a mode that takes no
    // corrections keeps that mode.
    mate.Set(corvel::mate::P::NtripDataPort, {}, m_eDataPort);
    if (TakesCorrections(m_eInputModeOrig)) mate.SetPortInputMode(m_eDataPortOrig, zqv::IMode::cmd);
    if (!m_MessagesOrig.empty()) mate.DisableMessages(m_eDataPortOrig);
  }
  mate.SetPortInputMode(m_eDataPort, m_eInputMode);
  // After a move the new port needs the list even if the user left it unchanged.
  if (moved || m_Messages != m_MessagesOrig) mate.SetPortMessages(m_eDataPort, m_Messages);
  // The mode goes last, when the port, its input mode and its messages are in place.
  mate.Set(corvel::mate::P::NtripMode, {}, zqv::CNtripModeWrapper(m_eMode));
}
