#include "app/QtPrompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSettings>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

// Runs `act` on the modal dialog once it is shown (its exec() is then running).
void whenModalShows(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        QPointer<QWidget> guard(modal);
        act(modal);
        if (guard && guard->isVisible()) guard->close();  // a failed step must not leave the test waiting
    });
    timer->start();
}

// The names the file dialog lists in the folder it shows, once they have been
// read from disk.
QStringList listedNames(QFileDialog* dialog) {
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model()) return {};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        const QModelIndex index = view->model()->index(row, 0, root);
        if (!view->isRowHidden(row)) names << index.data().toString();
    }
    names.sort();
    return names;
}

// Types the name into the dialog's file name field and presses Open, as a user
// does.
void choose(QFileDialog* dialog, const QString& name) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog makes it protected
}

class QtPrompterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // On a case-sensitive file system the three spellings are three files;
        // the others are not fonts, however close their names.
        for (const char* name : {"a.rcf", "b.Rcf", "c.RCF", "notes.txt", "d.rcf.bak", "e.rcfx", "f.rc", "rcf", "g_rcf"})
            ASSERT_TRUE(writeFile(dir.filePath(QString::fromLatin1(name)), QByteArray("x")));
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 9) << "the file system must tell letter cases apart";
    }
    QTemporaryDir dir;
};

TEST_F(QtPrompterTest, OpenDialogIsTitledOpenAndListsRcfFilesInAnyLetterCaseOnly) {
    QWidget owner;
    QtPrompter prompter(&owner);
    const QStringList fonts{"a.rcf", "b.Rcf", "c.RCF"};
    QString title;
    QStringList filters;
    QStringList listed;
    QWidget* parent = nullptr;
    whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        parent = dialog->parentWidget();
        dialog->setDirectory(dir.path());
        (void)QTest::qWaitFor([&] { return listedNames(dialog) == fonts; }, 5000);
        QTest::qWait(50);  // anything further read from the folder would show by now
        listed = listedNames(dialog);
        choose(dialog, "b.Rcf");
    });
    const QString chosen = prompter.chooseFontFile();
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(filters, (QStringList{"RCF Files (*.RCF)", "All files (*)"}));
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(listed, fonts);
    EXPECT_EQ(QDir::cleanPath(chosen), QDir::cleanPath(dir.filePath("b.Rcf")));
}

TEST_F(QtPrompterTest, CancelledOpenDialogGivesNoFile) {
    QWidget owner;
    QtPrompter prompter(&owner);
    whenModalShows([](QWidget* modal) { modal->close(); });
    EXPECT_TRUE(prompter.chooseFontFile().isEmpty());
}

// The real window with its real dialogs: a font chosen in the Open dialog, then
// File, "Propert&ies" shows the typeface's name and details on two lines.
TEST_F(QtPrompterTest, PropertiesShowNameAndDetailsOnTwoLinesInAGlyphwrightBox) {
    RcfPlan plan = demoLikePlan(2);
    ASSERT_TRUE(writeFile(dir.filePath("c.RCF"), buildRcf(plan).bytes));
    FontModel model;
    MainWindow window(model);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->setDirectory(dir.path());
        choose(dialog, "c.RCF");
    });
    window.action("mnuFileOpen")->trigger();
    ASSERT_EQ(named<QComboBox>(window, QStringLiteral("Combo1"))->count(), 2) << "the font was not opened";
    named<QComboBox>(window, QStringLiteral("Combo1"))->setCurrentIndex(1);

    QString title, text;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    whenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->close();
        }
    });
    window.action("mnuFileProperties")->trigger();
    EXPECT_EQ(title, "Glyphwright");
    EXPECT_EQ(text, "Size2\nDetails 2");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(buttons.size(), 1);
    window.state().clearEdits();
}

// The next Open starts in the folder of the last font chosen.
TEST_F(QtPrompterTest, TheOpenDialogStartsInTheFolderLastUsed) {
    QSettings("Glyphwright", "Glyphwright").clear();
    QWidget owner;
    QtPrompter prompter(&owner);
    whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        dialog->setDirectory(dir.path());
        choose(dialog, "a.rcf");
    });
    ASSERT_FALSE(prompter.chooseFontFile().isEmpty());
    QString startedIn;
    whenModalShows([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) startedIn = dialog->directory().absolutePath();
        modal->close();
    });
    (void)prompter.chooseFontFile();
    EXPECT_EQ(QDir(startedIn).canonicalPath(), QDir(dir.path()).canonicalPath());
    QSettings("Glyphwright", "Glyphwright").clear();
}

// The questions and messages carry the icon of their kind; the question
// about unsaved edits names the file they belong to.
TEST_F(QtPrompterTest, MessageBoxesCarryTheIconOfTheirKindAndTheUnsavedQuestionNamesTheFile) {
    QWidget owner;
    owner.setWindowFilePath(dir.filePath("work.rcf"));
    QtPrompter prompter(&owner);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString informative;
    const auto look = [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            icon = box->icon();
            informative = box->informativeText();
        }
        modal->close();
    };
    whenModalShows(look);
    (void)prompter.askUnsavedEdits();
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(informative, "work.rcf");
    whenModalShows(look);
    prompter.message(QStringLiteral("No Font to save!"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    whenModalShows(look);
    prompter.message(QStringLiteral("Font Loaded"));
    EXPECT_EQ(icon, QMessageBox::Information);
}

}  // namespace
}  // namespace gw::testsupport
