// The status windows' help keys, registered when the library loads, in the order the help index
// lists them. The pages answer F1 themselves; the sheet has no key of its own.
#include "quilmet/ResizableWnd.h"
#include "tessanlib/status/RTLoggingMultipleFilesSettingsDlg.h"
#include "tessanlib/status/ScatterPlotSettingsDlg.h"
#include "tessanlib/status/StatusDataLinkPP.h"
#include "tessanlib/status/StatusELCPP.h"
#include "tessanlib/status/StatusHeadingPP.h"
#include "tessanlib/status/StatusMiscPP.h"
#include "tessanlib/status/StatusPPP_PP.h"
#include "tessanlib/status/StatusPositionInTimePP.h"
#include "tessanlib/status/StatusPositionPP.h"
#include "tessanlib/status/StatusRealTimeLoggingPP.h"
#include "tessanlib/status/StatusSatListPP.h"
#include "tessanlib/status/StatusSatPlotPP.h"
#include "tessanlib/status/StatusScatterPP.h"

namespace {

const quilmet::CContextHelpRegistar kStatusHelpKeysHelp[] = {
    quilmet::CContextHelpRegistar(typeid(CStatusPositionPP)),
    quilmet::CContextHelpRegistar(typeid(CStatusSatListPP)),
    quilmet::CContextHelpRegistar(typeid(CStatusSatPlotPP)),
    quilmet::CContextHelpRegistar(typeid(CScatterPlotSettingsDlg)),
    quilmet::CContextHelpRegistar(typeid(CStatusScatterPP)),
    quilmet::CContextHelpRegistar(typeid(CStatusPositionInTimePP)),
    quilmet::CContextHelpRegistar(typeid(CStatusDataLinkPP)),
    quilmet::CContextHelpRegistar(typeid(CRTLoggingMultipleFilesSettingsDlg)),
    quilmet::CContextHelpRegistar(typeid(CStatusRealTimeLoggingPP)),
    quilmet::CContextHelpRegistar(typeid(CStatusHeadingPP)),
    quilmet::CContextHelpRegistar(typeid(CStatusELCPP)),
    quilmet::CContextHelpRegistar(typeid(CStatusMiscPP)),
    quilmet::CContextHelpRegistar(typeid(CStatusPPP_PP)),
};

}  // namespace
