// CNtrip_Caster_ConfigPS: "Ntrip Casters", one tab per caster of the caster page's list (titled
// with its number), each a CNtrip_Caster_ConfigPP. It works on a copy that replaces the page's list
// only when the sheet ends with OK; an empty list shows nothing (-1).
//
// Thread safety: UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "rcvlib/mate/caster.h"
#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/ntrip/Ntrip_Caster_ConfigPP.h"

class CNtrip_Caster_ConfigPS : public CTessanPropertySheet {
 public:
  CNtrip_Caster_ConfigPS(ReceiverPtr receiver, qwl::Window* parent, corvel::NtripCasterList& casters);

  qwl::INT_PTR DoModal() override;

 private:
  corvel::NtripCasterList& m_Casters;
  corvel::NtripCasterList m_Working;
  std::vector<std::shared_ptr<CNtrip_Caster_ConfigPP>> m_Pages;
};
