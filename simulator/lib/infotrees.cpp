/*
 * Prepares a receiver's parameter tree for a chosen variant: LoadInfoTree loads one common data
 * file, then applies the small table of edits InfoTreeEdits picks. An edit with a value sets that
 * path, and one with a null value removes it.
 */
#include "simulator/lib/infotrees.h"

#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

namespace {

// Alternatives, not layers: one table is applied per load, so each must be complete in itself, and
// the larger IMU tables repeat the entries of the smaller.
constexpr TreeEdit kMinimal[] = {
    {L"/ext", nullptr},
    {L"/par/rcv/ver/pow", nullptr},
    {L"/dev/icomm_loc", nullptr},
    {L"/app", nullptr},
    {L"/par/rcv/ver/himu", nullptr},
    {L"/par/mc", nullptr},
    {L"/par/rcv/ver/cell", nullptr},
    {L"/par/dev/core", nullptr},
    {L"/par/rcv/bootdata", nullptr},
    {L"/par/rcv/ver/bootdata", nullptr},
    {L"/par/pwr/pb", nullptr},
    {L"/par/pwr/charge", nullptr},
    {L"/par/pwr/bat/b", nullptr},
    {L"/par/pwr/extbat", nullptr},
    {L"/par/vps", nullptr},
};

constexpr TreeEdit kCoreBooting[] = {
    {L"/par/dev/core/1/state", L"boot"},
};

constexpr TreeEdit kBlade[] = {
    {L"/par/mc/dozer/blade/imu/pcb_revision", L"2"},
    {L"/par/mc/dozer/blade/imu/fw_revision", L"17"},
};

constexpr TreeEdit kBladeBody[] = {
    {L"/par/mc/dozer/blade/imu/pcb_revision", L"2"},
    {L"/par/mc/dozer/blade/imu/fw_revision", L"17"},
    {L"/par/mc/dozer/body/imu/pcb_revision", L"1"},
    {L"/par/mc/dozer/body/imu/fw_revision", L"9"},
};

constexpr TreeEdit kAll[] = {
    {L"/par/mc/dozer/blade/imu/pcb_revision", L"2"},
    {L"/par/mc/dozer/blade/imu/fw_revision", L"17"},
    {L"/par/mc/dozer/body/imu/pcb_revision", L"1"},
    {L"/par/mc/dozer/body/imu/fw_revision", L"9"},
    {L"/par/mc/dozer/frame/imu/pcb_revision", L"4"},
    {L"/par/mc/dozer/frame/imu/fw_revision", L"-1"},
};

}  // namespace

std::string InfoTreeFile() {
  return CParamTree::DataFile("receiver_info.xml");
}

// The span points into the constant tables above, so it stays valid for the whole run. Full has no
// edits and leaves the tree as loaded.
std::span<const TreeEdit> InfoTreeEdits(InfoTree tree) {
  switch (tree) {
    case InfoTree::Full:
      return {};
    case InfoTree::Minimal:
      return kMinimal;
    case InfoTree::CoreBooting:
      return kCoreBooting;
    case InfoTree::BladeImu:
      return kBlade;
    case InfoTree::BladeBodyImu:
      return kBladeBody;
    case InfoTree::AllImus:
      return kAll;
  }
  return {};
}

void LoadInfoTree(CSimReceiver& receiver, InfoTree tree) {
  receiver.LoadTree(InfoTreeFile());
  // Sets limits without touching files already held; those still count, so the free space is
  // kFreeBytes less their bytes.
  receiver.Files().SetLimits(kFreeBytes, CFileStore::kDefaultMaxFiles);
  // Runs after the load, because the edits are changes to what the file brought in.
  for (const TreeEdit& edit : InfoTreeEdits(tree)) {
    if (edit.value) {
      receiver.SetValue(edit.path, edit.value);
    } else {
      receiver.RemoveValue(edit.path);
    }
  }
}

}  // namespace ferrox::sim
