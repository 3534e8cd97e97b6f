// CReceiverSettingsExportWizard: "Export": saves the connected receiver's settings to a settings
// file: the parameters to keep (read from the receiver), then the file. The tree of the run lives
// as long as the wizard and is shared by both pages.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <memory>

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/settingsfile/ReceiverSettingsExport_SelectFilePP.h"
#include "tessanlib/settingsfile/ReceiverSettingsExport_SelectParametersPP.h"

class CReceiverSettingsExportWizard : public CTessanPropertySheet {
 public:
  CReceiverSettingsExportWizard(ReceiverPtr receiver, qwl::Window* parent);
  ~CReceiverSettingsExportWizard() override;

  CReceiverSettingsExport_SelectParametersPP& ParametersPage() { return m_pageParameters; }
  CReceiverSettingsExport_SelectFilePP& FilePage() { return m_pageFile; }

 private:
  CSettingsRoot m_pRoot;
  CReceiverSettingsExport_SelectParametersPP m_pageParameters;
  CReceiverSettingsExport_SelectFilePP m_pageFile;
};
