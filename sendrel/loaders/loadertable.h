// The modem firmware loaders by modem id: the rows that the loader factory reads.
#pragma once

#include <memory>

#include "corvel/IFirmwareLoader.h"
#include "corvel/IModem.h"

namespace corvel {

// The loader for the modem's model, constructed on the modem and the image file; empty for an
// empty modem or a model without a loader. Raises what the loader's construction raises (87 for
// a modem without a port).
std::shared_ptr<IFirmwareLoader> CreateModemLoader(const std::shared_ptr<IModem>& modem, const wchar_t* imagePath);

}  // namespace corvel
