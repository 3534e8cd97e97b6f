// CReceiverFileExplorerPS: the "File Explorer" sheet over the connected receiver: its logging
// sessions, file rotation, RINEX conversion, FTP push, drives and files, and USB stick. Which
// pages a receiver gets is probed once, when the sheet is built. While it runs the receiver's
// parameter cache is on, with the explorer's trees dropped first. It owns the FTP account the
// RINEX and FTP push pages share and writes it back after OK.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/explorer/ExplorerFTPPushPP.h"
#include "tessanlib/explorer/ExplorerFilesPP.h"
#include "tessanlib/explorer/ExplorerUMSCfgPP.h"
#include "tessanlib/explorer/ExplorerUMSFilesPP.h"
#include "tessanlib/explorer/FtpPushAccount.h"
#include "tessanlib/logging/ExplorerAFRMPP.h"
#include "tessanlib/logging/ExplorerLogsNewPP.h"
#include "tessanlib/logging/ExplorerRinexPP.h"

class CReceiverFileExplorerPS : public CTessanPropertySheet {
 public:
  // Probes the receiver for its pages. A failure to read the FTP push state other than an error
  // reply (a time-out, a cancel, a closed link) reaches the caller.
  CReceiverFileExplorerPS(ReceiverPtr receiver, qwl::Window* parent, qwl::UINT selectPage);

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;

  CFtpPushAccount& Account() { return m_account; }

 private:
  void AddPages();

  CFtpPushAccount m_account;
  CExplorerLogsNewPP m_pageLogs;
  CExplorerAFRMPP m_pageRotation;
  CExplorerRinexPP m_pageRinex;
  CExplorerFTPPushPP m_pageFtpPush;
  CExplorerFilesPP m_pageFiles;
  CExplorerUMSFilesPP m_pageStickFiles;
  CExplorerUMSCfgPP m_pageStickSettings;
};
