/*
 * Assembles the four wizard pages around one shared CTPLFile and reduces the sheet's result to
 * finish or cancel.
 */
#include "tessanlib/ports/ComUpdateDriverWizard.h"

#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"

namespace {

using namespace tessanlib::driver;

// Called from the base initialiser, so the resources are registered before the sheet base is built
// and before the pages, which as members are constructed after it.
std::shared_ptr<corvel::IReceiver> ComUpdateDriverWizardWithResources(std::shared_ptr<corvel::IReceiver> receiver) {
  EnsureComUpdateDriverResources();
  return receiver;
}

}  // namespace

CComUpdateDriverWizard::CComUpdateDriverWizard(ReceiverPtr receiver, qwl::Window* parent, int slot)
    : CTessanPropertySheet(ComUpdateDriverWizardWithResources(receiver), IDS_DRV_WIZARD_CAPTION, parent, 0, 0, nullptr),
      m_file(slot),
      m_page1(receiver, &m_file),
      m_page2(receiver, &m_file),
      m_page3(receiver, &m_file),
      m_page4(receiver, &m_file) {
  // The caption's string is the program's short name, which only the running program knows.
  SetTitle(CTessanLibDoc::GetShortApplicationName(true));
  SetWizardMode();
  AddPage(&m_page1);
  AddPage(&m_page2);
  AddPage(&m_page3);
  AddPage(&m_page4);
}

qwl::INT_PTR CComUpdateDriverWizard::DoModal() {
  // Every result other than ID_WIZFINISH comes back as IDCANCEL, so callers have two values to
  // handle.
  return CTessanPropertySheet::DoModal() == qwl::ID_WIZFINISH ? qwl::ID_WIZFINISH : qwl::IDCANCEL;
}
