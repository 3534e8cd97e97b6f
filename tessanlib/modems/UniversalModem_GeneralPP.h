// CUniversalModem_GeneralPP ("General"): the modem's maker, model and identification text, the
// terminal button and, for a modem that can route its port to a cellular module, "Cell Modem".
//
// Terminal: the program's terminal runs on the port and may leave the modem out of command
// mode; afterwards a modem whose port is open and that no longer answers is opened again (a
// closed port is neither asked nor opened). No callback: the button does nothing.
//
// Cell Modem: switches to the secondary module, detects it (behind the receiver's port, the
// primary closed meanwhile, or on the same handheld port), opens it in a nested modem sheet,
// closes it, reopens the primary and switches it back. A nested 3 or 4 ends this sheet with it
// once the primary is open again; a secondary that cannot be closed ends it with 3 and leaves the
// primary alone; a primary that cannot be switched back ends it with 4.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

#include <qwl/edit.h>

#include "corvel/IModem.h"
#include "corvel/IPropertySet.h"
#include "quilmet/BitmapButton.h"
#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/Launchers.h"

class CUniversalModem_GeneralPP : public quilmet::CResizablePropertyPage {
 public:
  CUniversalModem_GeneralPP(std::shared_ptr<corvel::IModem>* ppModem,
                            std::shared_ptr<corvel::IPropertySet>* ppParameters, TerminalRequest terminal);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  void OnTerminal();
  void OnCellModem();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // Runs the nested sheet on the detected secondary modem and gives the primary back; false when
  // the sheet has ended.
  bool RunSecondary(const std::shared_ptr<corvel::IModem>& secondary);
  void OpenPrimaryUnlessAnswering();

  std::shared_ptr<corvel::IModem>* m_ppModem;
  std::shared_ptr<corvel::IPropertySet>* m_ppParameters;
  TerminalRequest m_pfnRequestTerminal;
  quilmet::CMFCBase<qwl::Edit> m_editManufacturer;
  quilmet::CMFCBase<qwl::Edit> m_editModel;
  quilmet::CMFCBase<qwl::Edit> m_editIdentification;
  quilmet::CBitmapButton m_btnTerminal;
  qwl::Button m_btnCellModem;
};
