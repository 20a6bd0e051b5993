#include "app/LanguagePlanDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace gw {

namespace {

// Lists the plan's letters of one kind, space-separated and in plan order; "none" when no letter
// has that kind.
QString lettersOf(const LanguagePlan& plan, PlannedLetter::Kind kind) {
    QStringList texts;
    for (const PlannedLetter& l : plan.letters)
        if (l.kind == kind) texts << QString::fromUcs4(&l.letter, 1);
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QLatin1Char(' '));
}

}  // namespace

// OK stays disabled until a plan succeeds. Each new plan rebuilds the slot table, so any slots
// typed before that are lost.
LanguagePlanDialog::LanguagePlanDialog(Prompter::LanguagePlanner planner, int sliderMaximum, QWidget* parent)
    : QDialog(parent), planner_(std::move(planner)), sliderMaximum_(sliderMaximum) {
    setObjectName("dlgPlanLanguage");
    setWindowTitle(QStringLiteral("Plan a Language"));
    language_ = new QLineEdit;
    language_->setObjectName("planLanguage");
    language_->setPlaceholderText(QStringLiteral("pl, cs, tr..."));
    codePage_ = new QComboBox;
    codePage_->setObjectName("planCodePage");
    // The empty data of this first item is what plan passes as the code page when no particular
    // page is chosen.
    codePage_->addItem(QStringLiteral("The first that has every letter"), QString());
    for (const QString& name : offeredCodePages()) codePage_->addItem(name, name);
    giveUp_ = new QLineEdit;
    giveUp_->setObjectName("planGiveUp");
    auto* planButton = new QPushButton(QStringLiteral("&Plan"));
    planButton->setObjectName("planRun");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Language:"), language_);
    form->addRow(QStringLiteral("&Code page:"), codePage_);
    form->addRow(QStringLiteral("&Give up:"), giveUp_);
    form->addRow(QString(), planButton);
    letters_ = new QLabel;
    letters_->setObjectName("planLetters");
    letters_->setWordWrap(true);
    letters_->setTextFormat(Qt::PlainText);
    slots_ = new QTableWidget(0, 2);
    slots_->setObjectName("planSlots");
    slots_->setHorizontalHeaderLabels({QStringLiteral("New letter"), QStringLiteral("Slot")});
    slots_->horizontalHeader()->setStretchLastSection(true);
    slots_->verticalHeader()->hide();
    problem_ = new QLabel;
    problem_->setObjectName("planProblem");
    problem_->setWordWrap(true);
    problem_->setTextFormat(Qt::PlainText);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(letters_);
    layout->addWidget(slots_, 1);
    layout->addWidget(problem_);
    layout->addWidget(buttons_);
    connect(planButton, &QPushButton::clicked, this, &LanguagePlanDialog::plan);
    // Return in the language field plans just as the Plan button does.
    connect(language_, &QLineEdit::returnPressed, this, &LanguagePlanDialog::plan);
    // Connected to this class's accept, not QDialog's, so the typed slots are checked before the
    // dialog can close.
    connect(buttons_, &QDialogButtonBox::accepted, this, &LanguagePlanDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(460, 520);
}

void LanguagePlanDialog::plan() {
    QString error;
    // Only the language is trimmed. The give-up text goes to the planner exactly as typed, and the
    // planner reports failures through error.
    plan_ = planner_(language_->text().trimmed(), codePage_->currentData().toString(), giveUp_->text(), error);
    slots_->setRowCount(0);
    // OK follows the latest plan's result, so a failed re-plan disables it again even after an
    // earlier success.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(plan_.ok);
    if (!plan_.ok) {
        letters_->clear();
        problem_->setText(error);
        return;
    }
    letters_->setText(QStringLiteral("Code page: %1\nHave: %2\nNew: %3\nNot in the code page: %4")
                          .arg(plan_.map.codePage().name(), lettersOf(plan_, PlannedLetter::Kind::Have),
                               lettersOf(plan_, PlannedLetter::Kind::New),
                               lettersOf(plan_, PlannedLetter::Kind::NotInCodePage)));
    // Only New letters get a row, in the order of plan_.letters; accept relies on that order to
    // match each typed slot to its letter.
    for (const PlannedLetter& l : plan_.letters) {
        if (l.kind != PlannedLetter::Kind::New) continue;
        const int row = slots_->rowCount();
        slots_->insertRow(row);
        auto* letter = new QTableWidgetItem(QString::fromUcs4(&l.letter, 1));
        letter->setFlags(letter->flags() & ~Qt::ItemIsEditable);
        slots_->setItem(row, 0, letter);
        // A slot of 0 shows as an empty cell, and accept reads an empty cell back as 0.
        slots_->setItem(row, 1, new QTableWidgetItem(l.slot ? QString::number(l.slot) : QString()));
    }
    const std::vector<char32_t> none = plan_.unplaced();
    // A successful plan with every letter placed clears any earlier problem text.
    problem_->setText(none.empty() ? QString()
                                   : QStringLiteral("%1 new letters find no free slot: give up symbols, or type "
                                                    "their slots.")
                                         .arg(none.size()));
}

void LanguagePlanDialog::accept() {
    std::vector<int> chosen;
    for (int row = 0; row < slots_->rowCount(); ++row) {
        // The letter column is read-only, but the slot column is free text. A cell that was never
        // created counts as empty.
        const QString text = slots_->item(row, 1) ? slots_->item(row, 1)->text().trimmed() : QString();
        // Empty is valid and stands for slot 0; anything else must parse as a whole number. For
        // example, "12" gives 12, while "x" stops with a message and the dialog stays open.
        bool ok = text.isEmpty();
        const int slot = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!ok) {
            problem_->setText(QStringLiteral("\"%1\" is not a slot number.").arg(text));
            return;
        }
        chosen.push_back(slot);
    }
    RenderMap map;
    QString error;
    // mapWithSlots receives the slots in row order, together with the slider maximum. If it
    // refuses, its error is shown and the dialog stays open for corrections.
    if (!mapWithSlots(plan_, chosen, sliderMaximum_, map, error)) {
        problem_->setText(error);
        return;
    }
    // map_ is set only after a successful mapping, just before the dialog closes.
    map_ = map;
    QDialog::accept();
}

std::optional<RenderMap> LanguagePlanDialog::run(QWidget* parent, const Prompter::LanguagePlanner& planner,
                                                 int sliderMaximum) {
    LanguagePlanDialog dialog(planner, sliderMaximum, parent);
    // Cancel, or closing the window, gives no map. Only an accepted dialog returns the map built
    // in accept.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.map();
}

}  // namespace gw
