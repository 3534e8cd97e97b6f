// CCopyFilesDlg ("Downloading"): receiver files of /log/ into one handheld folder, file by file
// through the receiver's block-transfer copier. A file already in the folder asks Yes (replace),
// No (append to it) or Cancel (skip it); a local file that cannot be opened asks Retry or
// Cancel. Errors stop the run at that file. A download that failed or was cancelled deletes its
// local file when not one block had been acknowledged and it was not appended to; a file that
// stays incomplete is named, with its length, in the error report.
//
// Names are kept as listed on the receiver; the local name replaces the characters a file name
// cannot hold, and a name without a dot gets ".zqv" on a receiver without /dev/icomm_loc.
//
// Thread safety: UI thread, except the worker (Work).
#pragma once

#include <vector>

#include "tavrin/transfer/IFileCopier.h"
#include "tessanlib/explorer/CopyJobDlg.h"

class CCopyFilesDlg : public CCopyJobDlg {
 public:
  static constexpr std::uint32_t kWaitMs = 1000;
  static constexpr std::uint32_t kPauseMs = 100;

  // names: below /log/; the caller keeps them alive while the dialog runs.
  CCopyFilesDlg(ReceiverPtr receiver, qwl::Window* parent, const std::vector<pellard::ustring>& names,
                const wchar_t* folder);

  // The handheld path a receiver file is saved under.
  static pellard::ustring LocalPath(const pellard::ustring& folder, const pellard::ustring& name, bool icommLocal);

  qwl::BOOL OnInitDialog() override;
  // Whether the worker waits for the copier's notices (it sends nothing itself then).
  bool IsWaitingOnCopier() const { return m_waiting; }

 protected:
  void Work() override;

 private:
  const std::vector<pellard::ustring>* m_pNames;
  pellard::ustring m_folder;
  corvel::IFileCopierPtr m_copier;
  std::atomic<bool> m_waiting{false};
};
