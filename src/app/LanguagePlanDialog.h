#pragma once

#include <optional>

#include <QDialog>

#include "edit/LanguagePlan.h"
#include "editor/Prompter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QDialogButtonBox;

namespace gw {

// Translate, "Plan a Lan&guage...": a language, its code page and the symbols
// given up; "&Plan" shows the letters the font has, the new ones and those
// the code page lacks, and a slot for each new letter, which may be changed
// in the table. OK gives the map with the slots as the table holds them.
class LanguagePlanDialog : public QDialog {
    Q_OBJECT
public:
    LanguagePlanDialog(Prompter::LanguagePlanner planner, int sliderMaximum, QWidget* parent = nullptr);

    static std::optional<RenderMap> run(QWidget* parent, const Prompter::LanguagePlanner& planner, int sliderMaximum);

    // The map accepted; nullopt before.
    const std::optional<RenderMap>& map() const { return map_; }

private:
    void plan();
    void accept() override;

    Prompter::LanguagePlanner planner_;
    int sliderMaximum_;
    LanguagePlan plan_;
    std::optional<RenderMap> map_;
    QLineEdit* language_;
    QComboBox* codePage_;
    QLineEdit* giveUp_;
    QLabel* letters_;
    QTableWidget* slots_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
};

}  // namespace gw
