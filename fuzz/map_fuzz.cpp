// libFuzzer target: the render map's CSV reader on any bytes. Each input is
// refused with a message, or read into a map that its CSV writer writes out
// and the reader reads back as the same map, written the same again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "model/RenderMap.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    gw::RenderMap map;
    QString error;
    if (!gw::RenderMap::fromCsv(bytes, map, error)) {
        check(!error.isEmpty(), "a refusal without a message");
        return 0;
    }
    const QByteArray csv = map.toCsv();
    gw::RenderMap again;
    check(gw::RenderMap::fromCsv(csv, again, error), "a written map is refused");
    check(again == map, "a written map reads back differently");
    check(again.toCsv() == csv, "a map written twice differs");
    return 0;
}
