// CNtripPS: the "Ntrip" sheet: the receiver's NTRIP client, its servers and its built-in caster.
// The sheet holds what the client and the legacy server pages edit together: the NTRIP mode, the
// port the NTRIP data flows through, that port's input mode and its message output. It reads
// them as it opens, adds the pages the receiver supports, and after OK (once every shown page
// has written its own values) writes them back: a moved data port first (the old port back to
// command input and quiet), then the port's input mode, its messages when they changed, and the
// mode. While it runs the receiver's parameter cache is on, with the NTRIP trees dropped first.
//
// When the shared settings could not be read, nothing of them is written on OK: the sheet then
// holds no values the receiver gave.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/ntrip/Ntrip_CastersPP.h"
#include "tessanlib/ntrip/Ntrip_ClientPP.h"
#include "tessanlib/ntrip/Ntrip_ServerLegacyPP.h"
#include "tessanlib/ntrip/Ntrip_ServerPP.h"

class CNtripPS : public CTessanPropertySheet {
 public:
  CNtripPS(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;

 private:
  // Steps of DoModal: the shared settings and the pages; the shared settings written after OK.
  // Each reports its own failures; false when the sheet must end.
  bool ReadAndAddPages();
  void WriteShared();

  CNtrip_ClientPP m_pageClient;
  CNtrip_ServerLegacyPP m_pageServerLegacy;
  CNtrip_ServerPP m_pageServer1;
  CNtrip_ServerPP m_pageServer2;
  CNtrip_CastersPP m_pageCasters;
  bool m_bTwoServers = false;
  bool m_bSharedRead = false;
  corvel::zqv::NtripMode::ENtripMode m_eMode = corvel::zqv::NtripMode::OFF;
  corvel::zqv::EDev m_eDataPort = corvel::zqv::DEV_NULL;
  corvel::zqv::EDev m_eDataPortOrig = corvel::zqv::DEV_NULL;
  corvel::zqv::IMode::EIMode m_eInputMode = corvel::zqv::IMode::none;
  corvel::zqv::IMode::EIMode m_eInputModeOrig = corvel::zqv::IMode::none;
  std::vector<corvel::zqv::MSG> m_Messages;
  std::vector<corvel::zqv::MSG> m_MessagesOrig;
};
