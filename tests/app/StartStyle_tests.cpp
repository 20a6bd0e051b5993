#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/StartStyle.h"

namespace gw {
namespace {

QImage pixelsOf(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The window's style reads the menu bar's overflow icon only when it is
// drawn, and then it is the wrapped style's own; every other icon is the
// wrapped style's from the start.
TEST(StartStyle, TheMenuBarsOverflowIconIsTheWrappedStylesOwn) {
    const QString before = QApplication::style()->name();
    std::unique_ptr<QStyle> plain(QStyleFactory::create(before));
    ASSERT_TRUE(plain);
    installStartStyle();

    QMenuBar bar;
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(overflow->icon().isNull());
    const QImage shown = pixelsOf(overflow->icon());
    const QImage expected = pixelsOf(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(shown, expected);

    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning,
                                         QStyle::SP_DialogOpenButton})
        EXPECT_EQ(pixelsOf(QApplication::style()->standardIcon(which)), pixelsOf(plain->standardIcon(which)))
            << int(which);

    QApplication::setStyle(before);
}

}  // namespace
}  // namespace gw
