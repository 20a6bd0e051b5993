#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// rcftool's code runs under a plain QCoreApplication, as in the tool itself:
// no display, no widgets.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rcftool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLYPHWRIGHT_VERSION_FOR_TESTS));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
