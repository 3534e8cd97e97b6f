// CReceiverSettingsExport_SelectParametersPP: "Select Parameters To Export": reads, once per
// wizard run, the connected receiver's value of every setting the dictionary describes (the bar
// moves one step per Variable, no buttons meanwhile) and shows them for the user to tick what the
// file keeps. A Variable that cannot be read stays, with its own icon and its ancestors expanded.
// Next stores the ticks into the tree; Back from the file page finds them unchanged.
//
// Thread safety: see CSettingsTreePage.
#pragma once

#include "tessanlib/settingsfile/SettingsTreePage.h"

class CReceiverSettingsExport_SelectParametersPP : public tessanlib::settingsfile::CSettingsTreePage {
 public:
  enum ENotice : qwl::WPARAM { NOTICE_POSITION = 0, NOTICE_FINISHED = 1 };
  static constexpr int kFailureLine = 268;

  CReceiverSettingsExport_SelectParametersPP(ReceiverPtr receiver, CSettingsRoot* root);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardNext() override;
  qwl::DWORD BackgroundTask() override;

  // Shared by every export page of the process.
  static bool s_valuesShown;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  qwl::LRESULT OnTaskNotify(qwl::WPARAM wParam, qwl::LPARAM lParam);
};
