/*
 * Passes the arguments of both constructors on to the window base, filling in 0 for the start
 * page, which a dialog ignores, and a null resource module.
 */
#include "tessanlib/TessanDialog.h"

CTessanDialog::CTessanDialog(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent,
                             qwl::UINT captionIcon)
    : CTessanBaseWnd(std::move(receiver), templateId, parent, 0, captionIcon, nullptr) {}

CTessanDialog::CTessanDialog(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId,
                             qwl::Window* parent, qwl::UINT captionIcon)
    : CTessanBaseWnd(std::move(receiver), templateId, wideTemplateId, parent, 0, captionIcon, nullptr) {}
