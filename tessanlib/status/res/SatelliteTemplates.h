// The satellite icon templates: a strip of two square frames, the satellite with its solar-panel
// wings on the left and the body alone on the right. Outline black, background magenta 0xFF00FF
// (the transparency key), body and wings in three pure greens (255, 196, 96) that the image
// library recolours; the scintillation set adds a red (237, 28, 36) lightning arrow from the top
// left to the bottom right.
//
// Thread safety: pure functions.
#pragma once

#include <QImage>

namespace tessanlib::status {

// A strip of 2 x size by size pixels, 24-bit RGB.
QImage SatelliteTemplate(int size, bool scintillation);

}  // namespace tessanlib::status
