// CReceiverSettingsExport_SelectFilePP: the export wizard's last page: the file the settings go
// to. Finish writes the selected part of the wizard's tree into it, replacing the file only once
// the whole text is written; a file that cannot be written is reported and the page stays, so the
// user may choose another. The path is remembered when the page goes, written or not.
//
// Thread safety: UI thread.
#pragma once

#include <memory>

#include "tessanlib/settingsfile/SettingsFilePage.h"
#include "tessanlib/settingsfile/SettingsRoot.h"

namespace MIVO2JSON {
class Object;
}

class CReceiverSettingsExport_SelectFilePP : public tessanlib::settingsfile::CSettingsFilePage {
 public:
  // tree: the wizard's tree pointer, read at Finish.
  CReceiverSettingsExport_SelectFilePP(ReceiverPtr receiver, CSettingsRoot& tree);

  qwl::BOOL OnWizardFinish() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnDestroy();

  CSettingsRoot& m_pRoot;
};
