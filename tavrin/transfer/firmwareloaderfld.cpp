#include "tavrin/transfer/firmwareloaderfld.h"

#include "corvel/INotice.h"
#include "pellard/file.h"
#include "pellard/path.h"
#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/errorreply.h"
#include "rcvlib/zqv/text.h"
#include "tavrin/transfer/IFileCopier.h"

namespace corvel {
namespace {

constexpr const wchar_t* kFirmwareloaderfldCategory = L"FirmwareLoader";
constexpr unsigned kFirmwareloaderfldMateFactor = 5;

}  // namespace

CFirmwareLoaderFld::CFirmwareLoaderFld(std::shared_ptr<IReceiver> receiver, pellard::ustring imagePath,
                                       unsigned dtpTimeLimitS, unsigned blockSize, bool loadWithoutId)
    : CFirmwareLoaderBase(pellard::THREAD_PRIORITY_NORMAL),
      m_receiver(std::move(receiver)),
      m_imagePath(std::move(imagePath)),
      m_timeLimitS(dtpTimeLimitS),
      m_blockSize(blockSize),
      m_loadWithoutId(loadWithoutId) {}

CFirmwareLoaderFld::~CFirmwareLoaderFld() {
  try {
    Stop();
  } catch (const pellard::CStdException&) {
  }
}

std::shared_ptr<IFirmwareLoader> IFirmwareLoader::CreateInstance(const std::shared_ptr<IReceiver>& receiver,
                                                                 const wchar_t* imagePath,
                                                                 unsigned dtpTimeLimitS, unsigned blockSize,
                                                                 bool loadWithoutId) {
  if (!receiver || !receiver->GetPort()) THROW_WIN(kFirmwareloaderfldCategory, 87);
  return pellard::ShareStoppable<IFirmwareLoader, CFirmwareLoaderBase>(
      std::make_shared<CFirmwareLoaderFld>(receiver, imagePath ? imagePath : L"", dtpTimeLimitS, blockSize,
                                           loadWithoutId),
      &CFirmwareLoaderBase::Stop);
}

void CFirmwareLoaderFld::Run() {
  std::shared_ptr<IFileCopier> copier;
  std::shared_ptr<INoticeOverlapped> failed;
  std::shared_ptr<INoticeOverlapped> progress;
  std::shared_ptr<INoticeOverlapped> ended;
  try {
    CZqvReceiverMate mate(m_receiver, m_stopEvent, 0, kFirmwareloaderfldMateFactor);
    pellard::ustring name;
    pellard::ustring ext;
    pellard::SplitPath(m_imagePath, nullptr, nullptr, &name, &ext);
    const pellard::ustring target = name + ext;
    SetProgress(STAGE_CAPTURE, 0);
    m_receiver->Resume();

    // A receiver without firmware loading does not know the command at all; any other refusal of
    // the empty name is what a receiver that has it answers.
    try {
      if (m_loadWithoutId) {
        mate.LoadFirmwareFile(L"");
      } else {
        mate.LoadFirmwareFileAs(L"1", L"");
      }
    } catch (const pellard::CCommException& e) {
      if (zqv::ErrorTextContains(e.GetReply(), kWrongCommand)) THROW_WIN(kFirmwareloaderfldCategory, 50);
    }

    copier = IFileCopier::CreateInstance(m_receiver);
    failed = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
    progress = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
    ended = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
    copier->Subscribe(failed, IFileCopier::EVENT_FAILED);
    copier->Subscribe(progress, IFileCopier::EVENT_PROGRESS);
    copier->Subscribe(ended, IFileCopier::EVENT_THREAD_ENDED);
    auto image = IDataAccessor::CreateInstance(m_imagePath.c_str(), pellard::GENERIC_READ,
                                               pellard::FILE_SHARE_READ, nullptr, pellard::OPEN_EXISTING, 0);
    copier->Start(image, target.c_str(), m_timeLimitS, m_blockSize, IFileCopier::TO_RECEIVER,
                  IFileCopier::MODE_OVERWRITE);
    image.reset();
    SetProgress(STAGE_COPY, 0);

    for (bool copying = true; copying;) {
      const std::uint32_t r =
          pellard::WaitAny({&m_stopEvent, failed.get(), progress.get(), ended.get()}, pellard::INFINITE);
      switch (r) {
        case pellard::WAIT_OBJECT_0:
          THROW_WIN(kFirmwareloaderfldCategory, 1223);
        case pellard::WAIT_OBJECT_0 + 1:
          copier->RethrowError();
          break;
        case pellard::WAIT_OBJECT_0 + 2: {
          const IFileCopier::PROGRESS p = copier->GetProgress();
          SetProgress(
              STAGE_COPY,
              p.total ? static_cast<unsigned>(std::min<std::uint64_t>(100, p.done * 100 / p.total)) : 0);
          break;
        }
        case pellard::WAIT_OBJECT_0 + 3:
          // An error the copier stored before its last event is raised even if 9 and 8 came together.
          copier->RethrowError();
          SetProgress(STAGE_COPY, 100);
          copying = false;
          break;
        case pellard::WAIT_FAILED:
          throw pellard::CWinException(PELLARD_HERE, kFirmwareloaderfldCategory, pellard::GetLastError(),
                                       L"WaitForMultipleObjects");
        default:
          throw pellard::CWinException(PELLARD_HERE, kFirmwareloaderfldCategory, 1359, L"WaitForMultipleObjects");
      }
    }

    SetProgress(STAGE_RESTART, 0);
    mate.Ping(kPingTimeoutMs, true, kPingAttempts);

    if (m_loadWithoutId) {
      SetProgress(STAGE_IMAGE, 0);
      mate.LoadFirmwareFile(target);
    } else {
      const pellard::ustring id = zqv::UnquoteValue(mate.Execute(L"print,rcv/id", 0, 0, 1));
      mate.LoadFirmwareFileAs(id, target);
    }
    SetProgress(STAGE_DONE, 100);
  } catch (...) {
    if (copier) {
      copier->Unsubscribe(failed, 0);
      copier->Unsubscribe(progress, 0);
      copier->Unsubscribe(ended, 0);
    }
    throw;
  }
  copier->Unsubscribe(failed, 0);
  copier->Unsubscribe(progress, 0);
  copier->Unsubscribe(ended, 0);
}

}  // namespace corvel
