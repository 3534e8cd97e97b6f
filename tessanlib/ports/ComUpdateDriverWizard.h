// CComUpdateDriverWizard: installs a communication driver into one slot of the connected receiver
// in four pages (template file, template, variables, installation) that pass everything through
// the wizard's one template file. The receiver's end or error ends it with IDCANCEL (the window
// bases). DoModal returns ID_WIZFINISH (12325) after Finish on a completed installation, IDCANCEL
// otherwise.
//
// Thread safety: UI thread; the installation page runs its worker (see CComUpdateDriverPP4).
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/ports/ComUpdateDriverPP1.h"
#include "tessanlib/ports/ComUpdateDriverPP2.h"
#include "tessanlib/ports/ComUpdateDriverPP3.h"
#include "tessanlib/ports/ComUpdateDriverPP4.h"
#include "tessanlib/ports/driver/TPLFile.h"

class CComUpdateDriverWizard : public CTessanPropertySheet {
 public:
  CComUpdateDriverWizard(ReceiverPtr receiver, qwl::Window* parent, int slot);

  qwl::INT_PTR DoModal() override;

  tessanlib::CTPLFile& File() { return m_file; }

 private:
  tessanlib::CTPLFile m_file;
  CComUpdateDriverPP1 m_page1;
  CComUpdateDriverPP2 m_page2;
  CComUpdateDriverPP3 m_page3;
  CComUpdateDriverPP4 m_page4;
};
