/*
 * Holds the chosen render map source and whatever it needs loaded. choose checks a new source
 * fully before replacing anything, and mapFor builds each typeface's map from what it kept.
 */
#include "maps/RenderMapChoice.h"

#include "maps/RenderMapFile.h"

namespace gw {

bool RenderMapChoice::choose(const QString& sourceText, QString& error) {
    RenderMapSource source;
    if (!RenderMapSource::parse(sourceText, source, error)) return false;
    std::optional<CodePage> codePage;
    RenderMap fileMap;
    if (source.kind == RenderMapSource::Kind::Records) {
        // A records source has its code page decoded here, once; a name that is not offered fails
        // the choice.
        codePage = CodePage::named(source.codePage);
        if (!codePage) {
            error = QStringLiteral("The code page %1 cannot be decoded on this system.").arg(source.codePage);
            return false;
        }
    } else if (source.kind == RenderMapSource::Kind::File) {
        if (!readRenderMapFile(source.path, fileMap, error)) return false;
    }
    // All three fields change together, and only after every check has passed, so a failed choice
    // leaves the previous one whole.
    source_ = source;
    codePage_ = codePage;
    fileMap_ = fileMap;
    return true;
}

std::optional<CodePage> RenderMapChoice::namedCodePage() const {
    if (source_.kind == RenderMapSource::Kind::Records) return codePage_;
    if (source_.kind == RenderMapSource::Kind::File && fileMap_.hasOwnCodePage()) return fileMap_.codePage();
    return std::nullopt;
}

RenderMap RenderMapChoice::mapFor(const FontModel& model, int typeface) const {
    switch (source_.kind) {
    // codePage_ holds a value here because choose stores a Records source only with a decoded
    // page.
    case RenderMapSource::Kind::Records: return RenderMap::fromRecords(model, typeface, *codePage_);
    case RenderMapSource::Kind::File: return fileMap_;
    case RenderMapSource::Kind::BuiltIn: break;
    }
    // The built-in kind gives a default RenderMap.
    return RenderMap();
}

}  // namespace gw
