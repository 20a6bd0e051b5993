#pragma once

#include <QString>

namespace gw {

class FileWriter;
struct LoadedFont;
struct SavePlan;

// The save of a command that read `font` from `path` and changed its model:
// the plan's bytes over the file as it was read, written only when they
// differ and only over that very file (checked again just before the rename).
// `during` names the work in the refusal ("while its codes were being
// written"). False with the reason, the file as it was.
bool saveOverRead(const QString& path, const LoadedFont& font, const SavePlan& plan, const QString& during,
                  FileWriter& writer, QString& error);

}  // namespace gw
