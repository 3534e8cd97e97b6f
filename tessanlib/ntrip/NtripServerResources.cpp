#include "tessanlib/ntrip/NtripServerResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/ntrip/NtripConnectionForm.h"

namespace tessanlib::ntrip {

namespace {

qwl::DialogTemplate NtripServerResourcesServerTemplate(qwl::UINT id, int cx, int cy, int step) {
  using Kind = NTRIP_FORM_ROW::Kind;
  return NtripConnectionForm(
      id, L"Server", cx, cy, step,
      {IDC_NTRIP_SRV_ENABLE, IDC_NTRIP_SRV_CASTER_LABEL, IDC_NTRIP_SRV_CASTER, IDC_NTRIP_SRV_CASTER_EDIT,
       IDC_NTRIP_SRV_MOUNTPT_LABEL, IDC_NTRIP_SRV_MOUNTPT, 0, IDC_NTRIP_SRV_USER, IDC_NTRIP_SRV_PROXY,
       IDC_NTRIP_SRV_ADVANCED},
      {{L"Protocol:", IDC_NTRIP_SRV_PROTOCOL_LABEL, IDC_NTRIP_SRV_PROTOCOL, Kind::List},
       {L"Output:", IDC_NTRIP_SRV_OUTPUT_LABEL, IDC_NTRIP_SRV_OUTPUT, Kind::ReadOnlyWithButton, IDC_NTRIP_SRV_OUTPUT_EDIT},
       {L"Current State:", IDC_NTRIP_SRV_STATE_LABEL, IDC_NTRIP_SRV_STATE, Kind::ReadOnly},
       {L"Last Error:", IDC_NTRIP_SRV_ERROR_LABEL, IDC_NTRIP_SRV_ERROR, Kind::ReadOnly}});
}

}  // namespace

void EnsureNtripServerResources() {
  static const bool added = [] {
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    for (const qwl::UINT id : {IDD_NTRIP_SERVER_LEGACY, IDD_NTRIP_SERVER}) {
      module->AddTemplate(NtripServerResourcesServerTemplate(id, 155, 165, 18));
    }
    for (const qwl::UINT id : {IDD_NTRIP_SERVER_LEGACY_WIDE, IDD_NTRIP_SERVER_WIDE}) {
      // Rows 14 apart, as the client's: a drop-down list stands taller than an edit of 12 units.
      module->AddTemplate(NtripServerResourcesServerTemplate(id, 207, 114, 14));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::ntrip
