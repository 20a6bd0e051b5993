#pragma once

#include <QString>

class QImage;

namespace gw {

// The pictures "rcftool diff --png DIR" leaves in DIR, each named
// typeface-T-block-BBB.png. They are written as an export writes its files:
// through the folder's descriptor, created new (never through a link, a hard
// link or a FIFO of that name), every write and the close checked, nothing
// of a picture left when it fails.

// The name of the picture of block `block` of typeface `typeface`.
QString diffPictureName(int typeface, int block);

// Removes the pictures an earlier diff left in `folder`, recognised by their
// names, and nothing else: only regular files (a hard link's name is removed,
// the file it shares untouched); a symbolic link of such a name is left, and
// the new picture refuses it. False with the reason when one cannot be removed.
bool removeOldDiffPictures(const QString& folder, QString& error);

// Writes `image` as the new PNG `name` in `folder`; false with a message
// naming the picture and the system's reason.
bool writeDiffPicture(const QString& folder, const QString& name, const QImage& image, QString& error);

}  // namespace gw
