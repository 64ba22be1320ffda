#pragma once
// The pixels of an image in DIB form: bottom-up rows, each padded to a
// multiple of 4 bytes, at 1, 4, 8, 24 or 32 bits per pixel. Depths with a
// colour table map each pixel to the nearest entry of the table that
// DibColorTable gives for that depth (black/white, the 16 standard colours,
// the halftone palette); a Mono image keeps its own bits at depth 1.

#include "ByteReader.h"

#include <QColor>
#include <QImage>
#include <QList>

#include <cstdint>

namespace tavrin {

uint32_t DibRowSize(int width, uint16_t bitCount);
QList<QRgb> DibColorTable(uint16_t bitCount);
Bytes GetDibBits(const QImage& image, uint16_t bitCount);

}  // namespace tavrin
