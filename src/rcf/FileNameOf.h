#pragma once

#include <string>

namespace gw {

// The part of a path after its last separator; empty when there is none or the
// path ends with one. The separator is the platform's own: '\\' on Windows,
// '/' elsewhere.
std::string fileNameOf(const std::string& path, char separator);
std::string fileNameOf(const std::string& path);  // the native separator

}  // namespace gw
