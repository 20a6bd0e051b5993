/*
 * Builds a greyscale PNG in memory. Each row gets a filter byte of 0 ahead of its pixels, and the
 * rows are compressed in one deflate call into the IDAT chunk. The signature is followed by IHDR,
 * IDAT and IEND chunks, each closed by a CRC over its type and data. Stream holds the zlib state,
 * which is set up once in the constructor and reset for each image; ready records whether
 * deflateInit2 succeeded, and encode refuses to work without it.
 */
#include "exchange/GreyPng.h"

#include <cstring>

#include <zlib.h>

namespace gw {

struct GreyPngEncoder::Stream {
    z_stream z{};
    bool ready = false;
};

namespace {

void putBigEndian(QByteArray& out, uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

// A chunk: its length, type and data, then the CRC of the type and data.
void putChunk(QByteArray& out, const char type[4], const char* data, uint32_t size) {
    putBigEndian(out, size);
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    if (size > 0) out.append(data, qsizetype(size));
    // The CRC starts at the type bytes, so it covers the type and data but not the length.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.constData() + typeAt), uInt(size + 4));
    putBigEndian(out, uint32_t(crc));
}

}  // namespace

GreyPngEncoder::GreyPngEncoder() : stream_(new Stream) {
    // Window bits of 15 give the zlib wrapper (header and Adler-32) that PNG image data carries.
    stream_->ready = deflateInit2(&stream_->z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

GreyPngEncoder::~GreyPngEncoder() {
    if (stream_->ready) deflateEnd(&stream_->z);
    delete stream_;
}

bool GreyPngEncoder::encode(const uint8_t* pixels, int width, int height, QByteArray& png) {
    if (!stream_->ready || width <= 0 || height <= 0 || deflateReset(&stream_->z) != Z_OK) return false;
    // Filter type 0 (none) before every row.
    const qsizetype rowBytes = qsizetype(width) + 1;
    // rows_ is reused between calls; a 128 x 128 image takes 129 * 128 = 16512 bytes.
    rows_.resize(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        rows_[y * rowBytes] = 0;
        std::memcpy(rows_.data() + y * rowBytes + 1, pixels + qsizetype(y) * width, size_t(width));
    }
    // deflateBound sizes the buffer for the whole output, so a single Z_FINISH call is expected to
    // reach Z_STREAM_END.
    QByteArray compressed(qsizetype(deflateBound(&stream_->z, uLong(rows_.size()))), Qt::Uninitialized);
    z_stream& z = stream_->z;
    z.next_in = reinterpret_cast<Bytef*>(rows_.data());
    z.avail_in = uInt(rows_.size());
    z.next_out = reinterpret_cast<Bytef*>(compressed.data());
    z.avail_out = uInt(compressed.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) return false;
    // total_out counts from the last deflateReset, so it is this image's compressed length.
    compressed.resize(qsizetype(z.total_out));

    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    png.clear();
    png.reserve(compressed.size() + 64);
    png.append(signature, 8);
    QByteArray header;
    putBigEndian(header, uint32_t(width));
    putBigEndian(header, uint32_t(height));
    // 8 bits, greyscale (colour type 0), deflate, no filter method but the basic one, not interlaced.
    header.append("\x08\x00\x00\x00\x00", 5);
    putChunk(png, "IHDR", header.constData(), uint32_t(header.size()));
    putChunk(png, "IDAT", compressed.constData(), uint32_t(compressed.size()));
    putChunk(png, "IEND", nullptr, 0);
    return true;
}

}  // namespace gw
