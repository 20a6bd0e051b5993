#pragma once

#include <QDialog>
#include <QStringList>

namespace gw {

// The About window: the program's title, version and a scrollable usage text.
// Modal, owned by and centred over the window that opens it; fixed size.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner);

    // The descriptive title shown at the top and as the first usage line.
    static QString title();
    // The 130 lines of the usage text, empty lines included.
    static QStringList usageLines();

    // Shows a new About window modal over `owner` until the user closes it.
    static void showAbout(QWidget* owner);

private:
    void centreOverOwner();
};

}  // namespace gw
