// CReceiverSettingsImportWizard: "Import": restores a settings file onto the connected receiver:
// the file, the parameters to write, then the writing with a row per result. Cancel or the close
// box while the writing runs asks first (No is the default); Yes stops at the next setting and
// the wizard stays on the results until Finish.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <memory>

#include <rapidjson/document.h>

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/settingsfile/ReceiverSettingsImport_ProgressPP.h"
#include "tessanlib/settingsfile/ReceiverSettingsImport_SelectFilePP.h"
#include "tessanlib/settingsfile/ReceiverSettingsImport_SelectParametersPP.h"

class CReceiverSettingsImportWizard : public CTessanPropertySheet {
 public:
  CReceiverSettingsImportWizard(ReceiverPtr receiver, qwl::Window* parent);
  ~CReceiverSettingsImportWizard() override;

  qwl::BOOL OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) override;

  CReceiverSettingsImport_SelectFilePP& FilePage() { return m_pageFile; }
  CReceiverSettingsImport_SelectParametersPP& ParametersPage() { return m_pageParameters; }
  CReceiverSettingsImport_ProgressPP& ProgressPage() { return m_pageProgress; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // Whether the wizard may close now; while writing, asks, and on Yes stops the writing.
  bool MayClose();
  qwl::LRESULT OnSysCommandMsg(qwl::WPARAM wParam, qwl::LPARAM lParam);

  CSettingsRoot m_pRoot;
  rapidjson::Document m_Document;
  CReceiverSettingsImport_SelectFilePP m_pageFile;
  CReceiverSettingsImport_SelectParametersPP m_pageParameters;
  CReceiverSettingsImport_ProgressPP m_pageProgress;
};
