#include "tessanlib/TessanPropertySheet.h"

CTessanPropertySheet::CTessanPropertySheet(ReceiverPtr receiver, qwl::UINT captionId, qwl::Window* parent,
                                           qwl::UINT selectPage, qwl::UINT captionIcon, qwl::HINSTANCE resources)
    : CTessanBaseWnd(std::move(receiver), captionId, parent, selectPage, captionIcon, resources) {}
