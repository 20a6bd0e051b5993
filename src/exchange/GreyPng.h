#pragma once

#include <cstdint>

#include <QByteArray>

namespace gw {

// Writes 8-bit greyscale PNGs (no filter, zlib's fastest level), keeping one
// deflate stream for all of them: setting a stream up costs many times what
// compressing a 128 x 128 block does. One encoder per thread.
class GreyPngEncoder {
public:
    GreyPngEncoder();
    ~GreyPngEncoder();
    GreyPngEncoder(const GreyPngEncoder&) = delete;
    GreyPngEncoder& operator=(const GreyPngEncoder&) = delete;

    // `pixels` row by row, one byte each; false only when zlib fails (out of memory).
    bool encode(const uint8_t* pixels, int width, int height, QByteArray& png);

private:
    struct Stream;
    Stream* stream_;
    QByteArray rows_;  // each row behind its filter byte
};

}  // namespace gw
