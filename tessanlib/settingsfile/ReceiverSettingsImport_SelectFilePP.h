// CReceiverSettingsImport_SelectFilePP: the import wizard's first page: the settings file to
// read. Next reads the whole file (at most MIVO2JSON::kMaxFileBytes) into the wizard's document
// and goes on only when it is a settings file; the path is remembered only then. A file that
// cannot be opened is reported, one that is empty or does not parse says so, and the page stays.
//
// Thread safety: UI thread.
#pragma once

#include <memory>

#include <rapidjson/fwd.h>

#include "tessanlib/settingsfile/SettingsFilePage.h"
#include "tessanlib/settingsfile/SettingsRoot.h"

namespace MIVO2JSON {
class Object;
}

class CReceiverSettingsImport_SelectFilePP : public tessanlib::settingsfile::CSettingsFilePage {
 public:
  // tree: the wizard's tree pointer (not used here); document: the wizard's, which the file fills.
  CReceiverSettingsImport_SelectFilePP(ReceiverPtr receiver, CSettingsRoot& tree,
                                       rapidjson::Document* document);

  qwl::LRESULT OnWizardNext() override;

 private:
  CSettingsRoot& m_pRoot;
  rapidjson::Document* m_Document;
};
