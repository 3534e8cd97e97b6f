// The setup sheet's "Status" page: the colour each solution type is shown in. Colours looked up
// or chosen here live in a working map until OK stores them.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <map>

#include "tessanlib/SetupPage.h"
#include "tessanlib/TessanGlobalSettings.h"

class CSetupStatusPP : public CSetupPage {
 public:
  using ESolutionType = CTessanGlobalSettings::ESolutionType;
  using COLORREF = CTessanGlobalSettings::COLORREF;

  // The list of solution types, each drawn in its colour.
  class CSTComboBox : public qwl::ComboBox {
   public:
    explicit CSTComboBox(CSetupStatusPP* page) : m_pPage(page) {}
    void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;

   private:
    CSetupStatusPP* m_pPage;
  };

  CSetupStatusPP();

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnChangeColor();
  COLORREF GetColor(ESolutionType type);
  void SetColor(ESolutionType type, COLORREF color);

 protected:
  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool Store() override;

  CSTComboBox m_cbTypes{this};
  std::map<ESolutionType, COLORREF> m_Colors;
};
