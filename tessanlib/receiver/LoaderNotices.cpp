#include "tessanlib/receiver/LoaderNotices.h"

namespace {

constexpr unsigned kLoaderNoticesEvents[] = {corvel::IFirmwareLoader::EVENT_PROGRESS, corvel::IFirmwareLoader::EVENT_THREAD_ENDED,
                                corvel::IFirmwareLoader::EVENT_FAILED};

}  // namespace

void CLoaderNotices::Create(pellard::HWND window, pellard::UINT message) {
  for (auto& notice : m_notices) notice = corvel::INoticeMsg::CreateInstance(window, message, 0);
}

void CLoaderNotices::Subscribe(corvel::IFirmwareLoader& loader) const {
  for (std::size_t i = 0; i < m_notices.size(); ++i) loader.Subscribe(m_notices[i], kLoaderNoticesEvents[i]);
}

void CLoaderNotices::Unsubscribe(corvel::IFirmwareLoader& loader) const {
  for (const auto& notice : m_notices) loader.Unsubscribe(notice, 0);
}
