// CReceiverSettingsImport_SelectParametersPP: "Select Parameters To Import": at every activation,
// the parameters the file holds that the dictionary knows and the receiver can read, as a tree
// with three-state check boxes; read-only settings get no item. Next comes only once this
// activation's read has ended, and only while something is ticked (an import that would write
// nothing is not started); Back (or Cancel) stops the read at once, so the file page may parse
// into the document again.
//
// Thread safety: see CSettingsTreePage.
#pragma once

#include <rapidjson/fwd.h>

#include "tessanlib/settingsfile/SettingsTreePage.h"

class CReceiverSettingsImport_SelectParametersPP : public tessanlib::settingsfile::CSettingsTreePage {
 public:
  enum ENotice : qwl::WPARAM { NOTICE_RANGE = 0, NOTICE_POSITION = 1, NOTICE_FINISHED = 2 };
  static constexpr int kFailureLine = 289;

  CReceiverSettingsImport_SelectParametersPP(ReceiverPtr receiver, CSettingsRoot* root,
                                             rapidjson::Document* document);

  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardBack() override;
  qwl::LRESULT OnWizardNext() override;
  qwl::DWORD BackgroundTask() override;

  static bool s_valuesShown;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void UpdateWizardButtons();
  // Whether the import would write something: an item is ticked (a tree of the top item alone,
  // which has no check box, counts as ticked).
  bool AnythingTicked();
  void OnTreeItemChanged(qwl::NMHDR* header, qwl::LRESULT* result);
  qwl::LRESULT OnTaskNotify(qwl::WPARAM wParam, qwl::LPARAM lParam);

  rapidjson::Document* m_Document;
};
