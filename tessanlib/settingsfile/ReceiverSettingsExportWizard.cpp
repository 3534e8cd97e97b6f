/*
 * Builds a two-page wizard in which the parameter page sets up one shared tree and the file page
 * saves it.
 */
#include "tessanlib/settingsfile/ReceiverSettingsExportWizard.h"

#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"

using namespace tessanlib::settingsfile;

CReceiverSettingsExportWizard::CReceiverSettingsExportWizard(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet(receiver, IDS_SETTINGS_EXPORT, parent, 0, 0, nullptr),
      m_pageParameters(receiver, &m_pRoot),
      m_pageFile(receiver, m_pRoot) {
  SetTitle(SettingsWizardText(IDS_SETTINGS_EXPORT));
  SetWizardMode();
  // The order added is the order shown, so the tree is read before a file is chosen.
  AddPage(&m_pageParameters);
  AddPage(&m_pageFile);
}

CReceiverSettingsExportWizard::~CReceiverSettingsExportWizard() = default;
