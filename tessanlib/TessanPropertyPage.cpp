#include "tessanlib/TessanPropertyPage.h"

CTessanPropertyPage::CTessanPropertyPage(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId)
    : CTessanBaseWnd(std::move(receiver), templateId, wideTemplateId) {}

CTessanPropertyPage::CTessanPropertyPage(ReceiverPtr receiver, qwl::UINT templateId)
    : CTessanBaseWnd(std::move(receiver), templateId) {}
