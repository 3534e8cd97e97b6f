#include "tessanlib/explorer/UMSFilesLook.h"

UMS_FILES_LOOK LookAtStick(corvel::CZqvReceiverMate& mate) {
  UMS_FILES_LOOK look;
  look.mounted = mate.GetMassStorageMount();
  if (look.mounted) mate.GetMassStorageFiles(look.files);
  return look;
}
