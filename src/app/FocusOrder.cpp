#include "app/FocusOrder.h"

#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "editor/Controls.h"

namespace gw {

void setReadingOrder(Controls& u) {
    // A tab typed into the details would be dropped by the next save or
    // reload: Tab moves on, as in every other field.
    u.Text15->setTabChangesFocus(true);
    for (QScrollBar* slider : {u.HScroll1, u.HScroll2}) slider->setFocusPolicy(Qt::StrongFocus);
    // The scroll area around the panels brings a focused control into view
    // itself; it is no stop of its own.
    if (auto* panels = u.window->findChild<QScrollArea*>(QStringLiteral("panels"))) panels->setFocusPolicy(Qt::NoFocus);

    QWidget* const order[] = {
        u.Text14, u.Text1, u.List1, u.PreviewText, u.PreviewScale,                       // left
        u.Combo1, u.Combo2, u.Check6, u.Text15, u.Check5, u.BatchSlots,                  // middle
        u.HScroll1, u.Text4, u.Command5, u.Command6, u.Command10, u.Command7,            // right
        u.Text13, u.Text9, u.Text10, u.Check1, u.Check2, u.Check3, u.Check4, u.Command8,
        u.HScroll2, u.Text16,
    };
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

}  // namespace gw
