/*
 * Takes the text after the last separator found by rfind: "dir/f.rcf" gives "f.rcf", and "f.rcf"
 * gives empty.
 */
#include "rcf/FileNameOf.h"

namespace gw {

std::string fileNameOf(const std::string& path, char separator) {
    const size_t last = path.rfind(separator);
    return last == std::string::npos ? std::string() : path.substr(last + 1);
}

std::string fileNameOf(const std::string& path) {
#ifdef _WIN32
    return fileNameOf(path, '\\');
#else
    return fileNameOf(path, '/');
#endif
}

}  // namespace gw
