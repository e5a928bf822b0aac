// Takes the pictures of Velkoria's windows that the user manual and the
// README show: the real windows, made and wired as the program makes them,
// over a sample address book and the program folder's postal data. Run on a
// screen of 1280 x 1024, under xvfb-run at build time.
//
//   window_pictures PROGRAM_FOLDER ADDRESS_BOOK OUTPUT_FOLDER
//
// OUTPUT_FOLDER receives NAME.png for each picture and pictures.txt with
// their names; a scratch program folder is made beside them, so that the
// program folder's own options and work files are left alone, and the
// address book lies on the desktop of a scratch home (scratch_home.h).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/path_text.h"
#include "platform/ui/qt_application.h"
#include "run/ui/result_table_model.h"
#include "shell/ui/program_windows.h"
#include "tools/window_pictures/photographer.h"
#include "tools/window_pictures/scratch_home.h"

namespace fs = std::filesystem;
using window_pictures::Photographer;

namespace {

// The record at which the progress window is pictured, about halfway.
constexpr int kPicturedRecord = 14;
// Room for the sample's 31 rows and the controls below them.
constexpr int kResultHeight = 640;

// The control or action of that object name; the tour stops without it.
template <class T>
T* Find(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no control named ") + name);
    }
    return found;
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Answers a message box with its default button; closes anything else.
void PressDefault(QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    if (box != nullptr && box->defaultButton() != nullptr) {
        box->defaultButton()->click();
    } else {
        window.close();
    }
}

// Answers a question No; closes anything else.
void AnswerNo(QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::NoRole) {
                button->click();
                return;
            }
        }
    }
    window.close();
}

// The row of the result grid whose name cell is `name`; -1 without one.
int RowNamed(const velkoria::ResultWindow& result, const QString& name) {
    for (int row = 0; row < result.Model().rowCount(); ++row) {
        if (result.Model().index(row, 0).data().toString() == name) {
            return row;
        }
    }
    return -1;
}

// Cancels a dialog; closes anything else.
void Dismiss(QWidget& window) {
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->reject();
    } else {
        window.close();
    }
}

// The corrected copy: a row corrected from its candidates, the question
// before every sure row is, the rows corrected, the save dialog and the
// offer to judge the copy.
template <class Expect>
void TakeCorrections(velkoria::ResultWindow& result, const fs::path& desktop, Photographer& camera,
                     const Expect& expect) {
    const int row = RowNamed(result, QStringLiteral("星野 明美"));
    if (row < 0) {
        expect(false, "candidates-correct (the sample lacks its row)");
        return;
    }
    auto* grid = Find<QTableView>(result, "resultGrid");
    grid->setCurrentIndex(result.Model().index(row, 0));
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), grid->mapToGlobal(QPoint()));
    QApplication::sendEvent(grid, &request);
    Find<QAction>(result, "candidatesAction")->trigger();
    Find<QMenu>(result, "rowMenu")->hide();
    auto* dialog = Find<QDialog>(result, "candidatesDialog");
    if (!QTest::qWaitForWindowExposed(dialog)) {
        expect(false, "candidates-correct (the dialog never showed)");
        return;
    }
    Click(Find<QPushButton>(*dialog, "correctButton"));
    expect(camera.Take(*dialog, QStringLiteral("candidates-correct")), "candidates-correct");
    dialog->accept();

    expect(camera.TakeModal(
               QStringLiteral("correct-all"),
               [&result] { Find<QPushButton>(result, "correctAllButton")->click(); }, PressDefault),
           "correct-all");
    grid->clearSelection();
    grid->scrollTo(result.Model().index(row, 0));
    expect(camera.Take(result, QStringLiteral("corrected")), "corrected");
    expect(camera.TakeModal(
               QStringLiteral("save-dialog"),
               [&result] { Find<QPushButton>(result, "saveCopyButton")->click(); }, Dismiss),
           "save-dialog");

    const platform::ScopedHooks answered(
        {.saveFileDialog = [&desktop](const platform::SaveFileDialog& dialog) {
            return std::optional<std::u16string>(platform::PathText(desktop.string()) + u"/" +
                                                 dialog.fileName);
        }});
    expect(camera.TakeModal(
               QStringLiteral("copy-saved"),
               [&result] { Find<QPushButton>(result, "saveCopyButton")->click(); }, AnswerNo),
           "copy-saved");
}

// The main window with a book, its columns chosen, the run and its results,
// an explanation, the export, the corrected copy, the options and the about
// box.
QStringList TakeTour(velkoria::ProgramWindows& windows, const QString& book,
                     const fs::path& desktop, Photographer& camera) {
    QStringList missing;
    const auto expect = [&missing](bool taken, const char* name) {
        if (!taken) {
            missing.append(QString::fromLatin1(name));
        }
    };
    velkoria::MainWindow& main = windows.mainWindow;
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) {
        missing.append(QStringLiteral("the main window never became active"));
        return missing;
    }
    // The hint has blinked its last.
    main.findChild<QTimer*>(QStringLiteral("blinkTimer"))->stop();
    Find<QLabel>(main, "openingHint")->setVisible(true);

    main.NameAddressBook(book);
    Click(Find<QCheckBox>(main, "headerOptionCheckBox"));
    expect(camera.Take(main, QStringLiteral("main-book")), "main-book");
    expect(camera.TakeModal(
               QStringLiteral("file-dialog"),
               [&main] { Find<QPushButton>(main, "browseButton")->click(); }, Dismiss),
           "file-dialog");

    Click(Find<QCheckBox>(main, "nameCheckBox"));
    Choose(Find<QComboBox>(main, "nameComboBox"), 1);
    Choose(Find<QComboBox>(main, "postalCodeComboBox"), 2);
    Click(Find<QCheckBox>(main, "address1CheckBox"));
    Choose(Find<QComboBox>(main, "address1ComboBox"), 3);
    Click(Find<QCheckBox>(main, "address2CheckBox"));
    Choose(Find<QComboBox>(main, "address2ComboBox"), 4);
    expect(camera.Take(main, QStringLiteral("main-mapping")), "main-mapping");

    // The progress window is pictured while the run lets messages through.
    int record = 0;
    bool progressTaken = false;
    const platform::ScopedHooks halfway({.processMessages = [&] {
        QCoreApplication::processEvents();
        if (++record == kPicturedRecord) {
            progressTaken = camera.Take(windows.progressDialog, QStringLiteral("progress"));
        }
    }});
    expect(camera.TakeModal(
               QStringLiteral("confirm"),
               [&main] { Find<QAction>(main, "continueAction")->trigger(); }, PressDefault),
           "confirm");
    expect(progressTaken, "progress");

    velkoria::ResultWindow& result = windows.resultWindow;
    // Placed for the screen, the window is taller than the sample's rows; the
    // user may make it smaller, and the picture fits the page better so.
    result.resize(result.width(), kResultHeight);
    expect(result.isVisible() && camera.Take(result, QStringLiteral("result")), "result");
    expect(
        camera.TakeModal(
            QStringLiteral("explanation"),
            [&result] { QTest::mouseClick(Find<QLabel>(result, "mismatchLink"), Qt::LeftButton); },
            PressDefault),
        "explanation");
    Choose(Find<QComboBox>(result, "exportChoiceComboBox"), 6);
    const QPoint exportCorner = Find<QGroupBox>(result, "exportGroup")->pos() - QPoint(8, 8);
    expect(camera.Take(result, QStringLiteral("export"),
                       QRect(exportCorner, result.rect().bottomRight())),
           "export");
    expect(camera.TakeModal(
               QStringLiteral("export-done"),
               [&result] { Find<QPushButton>(result, "exportButton")->click(); }, PressDefault),
           "export-done");
    TakeCorrections(result, desktop, camera, expect);
    Find<QPushButton>(result, "closeButton")->click();

    expect(camera.TakeModal(
               QStringLiteral("options"),
               [&main] { Find<QAction>(main, "optionsAction")->trigger(); }, Dismiss),
           "options");

    QMenu* help = main.menuBar()->actions().last()->menu();
    help->popup(main.mapToGlobal(QPoint(0, 0)));
    expect(camera.Take(*help, QStringLiteral("help-menu")), "help-menu");
    help->hide();
    // The about box is pictured once the Help menu offers it.
    QAction* about = Find<QAction>(main, "aboutAction");
    if (about->isEnabled()) {
        expect(camera.TakeModal(
                   QStringLiteral("about"), [about] { about->trigger(); }, Dismiss),
               "about");
    } else {
        std::fprintf(stderr, "window_pictures: the Help menu offers no about box yet\n");
    }
    return missing;
}

// A program folder of its own beside the pictures, whose postal data is the
// real program folder's, and the address book on the desktop.
QString PrepareScratch(const fs::path& programFolder, const fs::path& addressBook,
                       const fs::path& output, const fs::path& desktop, fs::path& scratch) {
    scratch = output / "program";
    fs::remove_all(scratch);
    fs::remove_all(output / "デスクトップ");
    fs::create_directories(scratch / "data");
    fs::create_directories(scratch / "help");
    for (const char* data : {"KEN_ALL.CSV", "JIGYOSYO.CSV"}) {
        if (fs::exists(programFolder / "data" / data)) {
            fs::create_symlink(fs::absolute(programFolder / "data" / data),
                               scratch / "data" / data);
        }
    }
    if (fs::exists(programFolder / "help" / "about.dat")) {
        fs::copy_file(programFolder / "help" / "about.dat", scratch / "help" / "about.dat");
    }
    const fs::path book = desktop / "住所録.csv";
    fs::copy_file(addressBook, book);
    return QFile::decodeName(fs::absolute(book).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER ADDRESS_BOOK OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path output = argv[3];
    QStringList missing;
    QStringList taken;
    try {
        const window_pictures::ScratchHome home;
        platform::ui::QtApplication application(argc, argv);
        fs::create_directories(output);
        const fs::path desktop = home.Desktop();
        fs::path scratch;
        const QString book = PrepareScratch(argv[1], argv[2], output, desktop, scratch);
        const platform::ScopedHooks hooks(
            {.desktopFolder = [&desktop] { return desktop.string(); }});
        Photographer camera(QFile::decodeName(output.c_str()));
        {
            velkoria::ProgramWindows windows(fs::absolute(scratch).string());
            missing = TakeTour(windows, book, desktop, camera);
        }
        taken = camera.Taken();
        QFile list(QFile::decodeName((output / "pictures.txt").c_str()));
        if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            list.write((taken.join(u'\n') + u'\n').toUtf8()) < 0) {
            missing.append(QStringLiteral("pictures.txt"));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "window_pictures: %s\n", failure.what());
        return 1;
    }
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "window_pictures: not taken: %s\n",
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    std::printf("window_pictures: %d pictures in %s\n", static_cast<int>(taken.size()),
                output.c_str());
    return 0;
}
