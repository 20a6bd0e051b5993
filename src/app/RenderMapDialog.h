#pragma once

#include <functional>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gw {

// Translate, "Render &Map...": the built-in map, the records' codes in one of
// the offered code pages, or a CSV file, with the coverage of the choice for
// the current typeface shown as it changes.
class RenderMapDialog : public QDialog {
    Q_OBJECT
public:
    RenderMapDialog(const QString& current, std::function<QString(const QString&)> describe,
                    QWidget* parent = nullptr);

    // The source as RenderMapSource writes it.
    QString source() const;

    // Empty text when cancelled.
    static QString choose(QWidget* parent, const QString& current,
                          const std::function<QString(const QString&)>& describe);

private:
    void update();
    void browse();

    std::function<QString(const QString&)> describe_;
    QRadioButton* builtIn_;
    QRadioButton* records_;
    QRadioButton* file_;
    QComboBox* codePage_;
    QLineEdit* path_;
    QPushButton* browse_;
    QLabel* coverage_;
    QPushButton* ok_;
};

}  // namespace gw
