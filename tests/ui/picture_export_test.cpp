// The picture out of the window: files in the three formats, the clipboard, the printer, the save
// dialog, the context menu and the shortcuts; failures that lose nothing.
#include "platform/save_file.h"
#include "tests/platform/recorded_svg.h"
#include "tests/plot/picture.h"
#include "tests/ui/control_input.h"
#include "tests/ui/window_fixture.h"
#include "ui/picture_dialogs.h"
#include "ui/picture_export.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// Runs act on the first modal dialog of type Dialog that opens, from inside its event loop.
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> act) {
    // Made on the heap with no parent because this call returns before the dialog exists. Callers
    // arm it first and then run the code that opens the dialog; that code blocks, but the dialog's
    // own event loop still delivers the timeouts.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Null while no modal widget is open, and null for a dialog of another type, so the timer
        // goes on polling in both cases.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, since act may spin the event loop itself: AnswerSaveDialog
            // waits 100 ms, long enough for a 10 ms timer to fire again on the same dialog. It is
            // inside its own signal here, hence deleteLater().
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}

// Gives standard output alone. A tool that cannot be started gives an empty string, so it shows up
// as a failed comparison in the test that called it.
std::string Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return process.readAllStandardOutput().toStdString();
}

// Answers the save dialog as a user does: the folder, the filter from the list, the name typed
// once the folder's listing (which loads in the background) has settled.
void AnswerSaveDialog(QFileDialog& dialog, const QString& path, const QString& filter = {}) {
    dialog.setDirectory(QFileInfo(path).absolutePath());
    if (!filter.isEmpty()) {
        dialog.selectNameFilter(filter);
        // Selecting a filter from code does not send the signal that a user's choice sends, so it
        // is sent by hand for code that listens to it.
        emit dialog.filterSelected(filter);
    }
    QTest::qWait(100);
    // The object name belongs to Qt's own file dialog; a native dialog of the desktop has no such
    // child.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QFileInfo(path).fileName());
    // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
    // dialog's version, with its checks of the name, still runs through the cast.
    static_cast<QDialog&>(dialog).accept();
}

// The value of one line of pdfinfo's report ("Pages", "Page size"), without the padding.
std::string PdfInfo(const QString& file, const QString& key) {
    // The colon keeps one key from matching a longer one. For "Pages:   1" and the key "Pages",
    // mid(6) leaves the padded number and trimmed() gives "1". A key that is not found gives an
    // empty string.
    for (const QString& line : QString::fromStdString(Output("pdfinfo", {file})).split('\n'))
        if (line.startsWith(key + ':')) return line.mid(key.size() + 1).trimmed().toStdString();
    return {};
}

// Gives each test a window whose picture draws without an error, and a temporary folder that is
// deleted with its contents afterwards. The tests change the shared Graphs and origin, so they
// count on this set-up being repeated for each of them.
class PictureExportTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The π scale and two curves, with labels in both colours.
        form->RadioButton2->setChecked(true);
        Graphs[1] = {true, Red, "sin(x)"};
        Graphs[2] = {true, Blue, "x^2/4-2"};
        // An empty text means the redraw ran to its end; the tests that expect an empty
        // RedrawMessages rest on this.
        ASSERT_EQ(RedrawError(), "");
    }

    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    QTemporaryDir folder;
};

TEST_F(PictureExportTest, PngHoldsThePixelsAsShown) {
    // The second name checks that the extension is recognised in capitals too.
    for (const char* name : {"a.png", "b.PNG"}) {
        EXPECT_EQ(SavePicture(Path(name)), RedrawMessages{});
        const QImage saved(QString::fromStdString(Path(name)));
        // QImage compares unequal when the formats differ, and the PNG reader picks its own
        // format, so the saved image is converted first.
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Picture()) << name;
    }
}

TEST_F(PictureExportTest, SvgRenderedBackHasTheAxesTicksAndCurvesWhereTheScreenHasThem) {
    EXPECT_EQ(SavePicture(Path("a.svg")), RedrawMessages{});
    QSvgRenderer renderer(QString::fromStdString(Path("a.svg")));
    ASSERT_TRUE(renderer.isValid());
    // With a view box equal to the picture's rectangle, one SVG unit lands on one pixel below,
    // which makes the two images comparable.
    EXPECT_EQ(renderer.viewBox(), Picture().rect());
    QImage rendered(Picture().size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the background must be known before lines are
    // looked for.
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    // Each colour is compared apart, so a curve that has shifted cannot hide behind an axis or the
    // other curve.
    for (const TColor color : {clBlack, Red, Blue})
        EXPECT_EQ(SameLinesWithinAPixel(Picture(), rendered, ToQColor(color), Picture().rect()), "")
            << ToQColor(color).name().toStdString();
}

TEST_F(PictureExportTest, PdfIsOnePageOfThePictureWithTheLabelsAsText) {
    EXPECT_EQ(SavePicture(Path("a.pdf")), RedrawMessages{});
    const QString file = QString::fromStdString(Path("a.pdf"));
    EXPECT_EQ(PdfInfo(file, "Pages"), "1");
    // 702 x 621 pixels of 3/4 point, rounded to whole points.
    EXPECT_EQ(PdfInfo(file, "Page size"), "527 x 466 pts");
    // The "-" sends the text to standard output. Labels drawn as outlines would not appear in it.
    const std::string text = Output("pdftotext", {file, "-"});
    for (const char* label : {"f(x)=sin(x)", "f(x)=x^2/4-2", "2n", "-n"})
        EXPECT_NE(text.find(label), std::string::npos) << label << " in " << text;
}

TEST_F(PictureExportTest, ClipboardHoldsTheImageAsShownAndTheSvg) {
    EXPECT_EQ(CopyPicture(), RedrawMessages{});
    // The clipboard owns this object, and a later change of the clipboard may delete it.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
              Picture());
    const RecordedSvg svg = ReadSvg(data->data("image/svg+xml"));
    EXPECT_EQ(svg.paths.size(), 3u);
}

TEST_F(PictureExportTest, PrintsThroughThePrintDialogToAPdfFile) {
    const QString file = folder.filePath("printed.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // Armed before AskPrinter, which does not return until the dialog is closed.
    WhenDialogOpens<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(AskPrinter(printer, form.get()));
    EXPECT_EQ(PrintPicture(printer), RedrawMessages{});
    EXPECT_EQ(PdfInfo(file, "Pages"), "1");
    EXPECT_NE(Output("pdftotext", {file, "-"}).find("f(x)=sin(x)"), std::string::npos);
    // The axes span the picture: on the page their lengths keep the picture's proportions, and the
    // x axis spans the page's width within its margins.
    Output("pdftoppm", {"-r", "50", "-png", "-singlefile", file, folder.filePath("page")});
    // With -singlefile pdftoppm adds no page number to the name. A null image means that the
    // conversion failed.
    const QImage page(folder.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // The axes are the longest straight dark lines on the page, so the longest unbroken runs along
    // rows and columns measure them without knowing where they lie. Dark, dark, light, dark counts
    // 1, 2, 0, 1 and leaves 2 as the longest.
    int longestRow = 0, longestColumn = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0, run = 0; x < page.width(); ++x) {
            run = dark(x, y) ? run + 1 : 0;
            longestRow = std::max(longestRow, run);
        }
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0, run = 0; y < page.height(); ++y) {
            run = dark(x, y) ? run + 1 : 0;
            longestColumn = std::max(longestColumn, run);
        }
    // 621 / 702 is about 0.885; the margin allows for the whole pixels of a coarse raster.
    EXPECT_NEAR(double(longestColumn) / longestRow, 621.0 / 702, 0.02);
    EXPECT_GT(longestRow, page.width() * 3 / 4);
}

// sqrt(-x) ends the redraw at the origin: every format shows it as it stopped, and the window,
// which showed the error with its redraw, shows it no second time.
TEST_F(PictureExportTest, PictureThatStopsAtAnErrorIsSavedAsItStoppedWithNoSecondMessage) {
    Graphs[2] = {true, Blue, "sqrt(-x)"};
    ASSERT_EQ(RedrawError(), "Invalid floating point operation");
    // Drops what the redraw itself reported, so the check for no messages below covers the menu
    // actions alone.
    messages.Clear();
    for (const char* name : {"a.png", "a.svg", "a.pdf"}) {
        WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
            AnswerSaveDialog(dialog, QString::fromStdString(Path(name)));
        });
        // Returns after the dialog has been answered and closed, so the lambda's reference to name
        // is still good when it runs.
        form->SavePictureItem->trigger();
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path(name)))) << name;
    }
    form->CopyPictureItem->trigger();
    EXPECT_TRUE(messages.Messages().empty());
    // Called directly, the export still returns the error that the menu kept quiet about.
    EXPECT_EQ(SavePicture(Path("b.svg")), RedrawMessages{"Invalid floating point operation."});
    QFile file(QString::fromStdString(Path("a.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const RecordedSvg saved = ReadSvg(file.readAll());
    ASSERT_EQ(saved.paths.size(), 3u);
    // The last point of the second graph's path must lie at the origin's column; 0.5 moves from
    // the pixel's edge to its centre.
    EXPECT_NEAR(saved.paths[2].subpaths.back().back().x(), OriginX + 0.5, 1.5);
}

// Each failure names the file and the reason, leaves no file behind, and the window keeps its
// state; through the menu it is the default error display.
TEST_F(PictureExportTest, UnwritablePathGivesTheMessageAndChangesNothing) {
    // Longer than the 255 bytes that common Linux file systems allow for one name.
    const std::string longName =
        folder.filePath(QString(300, QLatin1Char('a')) + ".png").toStdString();
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {Path("missing/a.png"), "не съществува"},
        {folder.filePath("a.png/b.png").toStdString(), "не е папка"},
        {longName, "името е твърде дълго"},
        {"/dev/full", "на диска няма място"},
        {"/proc/a.svg", "не съществува"},
        {Path("a.jpg"), "трябва да завършва на .png, .svg или .pdf"},
    };
    // An ordinary file in the way: it makes "a.png/b.png" pass through something that is no
    // folder, and its content shows later that the failures left it alone.
    QFile plain(folder.filePath("a.png"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("old");
    plain.close();
    for (const auto& c : cases) {
        try {
            if (c.path == "/dev/full") {
                // This device refuses each write as if the disk were full. Its name has no picture
                // extension, so it goes to SaveFile directly, past the check that "a.jpg" fails.
                SaveFile(c.path, QByteArray(1 << 16, 'x'));
            } else {
                SavePicture(c.path);
            }
            ADD_FAILURE() << c.path << " saved";
        } catch (const ESaveFailed& error) {
            const std::string message = error.what();
            // rfind with position 0 matches at the start or not at all, so this checks the
            // message's opening words.
            EXPECT_EQ(message.rfind("Картината не е записана в „", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // Hidden entries are listed too, so a temporary file left by a failed save would be noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"a.png"});
    QFile kept(folder.filePath("a.png"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");

    const std::int32_t originX = OriginX;
    // A deep copy, so that drawing into the picture afterwards cannot change what it is compared
    // with.
    const QImage shown = Picture().copy();
    WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(Path("missing/a.png")));
        QTest::qWait(100);
        static_cast<QDialog&>(dialog).accept();
    });
    form->SavePictureItem->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Error);
    EXPECT_NE(messages.Messages()[0].Text.find(Path("missing/a.png")), std::string::npos);
    EXPECT_EQ(OriginX, originX);
    EXPECT_EQ(Graphs[1].Formula, "sin(x)");
    EXPECT_EQ(Picture(), shown);
}

TEST_F(PictureExportTest, SaveDialogStartsInThePicturesFolderThenInTheLastAndAddsTheExtension) {
    // The pictures folder as the desktop names it.
    const QString pictures = folder.filePath("Картини");
    QDir().mkpath(pictures);
    QDir().mkpath(folder.filePath("config"));
    QFile dirs(folder.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(("XDG_PICTURES_DIR=\"" + pictures + "\"\n").toUtf8());
    dirs.close();
    // The environment belongs to the whole process, so the old value is put back at the end for
    // the tests that follow.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());

    QString startFolder, startName;
    const auto answer = [&](const QString& name, const char* filter) {
        WhenDialogOpens<QFileDialog>([&, name, filter](QFileDialog& dialog) {
            // Both are read before AnswerSaveDialog moves the dialog to another folder and types
            // another name.
            startFolder = dialog.directory().absolutePath();
            startName = dialog.selectedFiles().value(0);
            AnswerSaveDialog(dialog, name, QString::fromUtf8(filter));
        });
        return AskPicturePath(form.get());
    };
    const QString elsewhere = folder.filePath("other");
    QDir().mkpath(elsewhere);
    // The order of these calls matters: each dialog starts from the folder and format that the
    // call before it left.
    EXPECT_EQ(answer(elsewhere + "/crt", "Векторна графика SVG (*.svg)"), elsewhere + "/crt.svg");
    EXPECT_EQ(startFolder, pictures);
    EXPECT_EQ(QFileInfo(startName).fileName(), "графика.png");
    // ".v2" is no picture extension, so the filter's extension is added after it and does not
    // replace it.
    EXPECT_EQ(answer(elsewhere + "/crt.v2", "Документ PDF (*.pdf)"), elsewhere + "/crt.v2.pdf");
    EXPECT_EQ(startFolder, elsewhere) << "the folder last used";
    EXPECT_EQ(QFileInfo(startName).fileName(), "графика.svg");
    // A typed picture extension, in capitals too, wins over the chosen filter and is kept as
    // typed.
    EXPECT_EQ(answer(elsewhere + "/crt.PNG", "Документ PDF (*.pdf)"), elsewhere + "/crt.PNG");

    WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(AskPicturePath(form.get()), std::nullopt);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(PictureExportTest, RightClickThatDoesNotMoveOpensTheMenuARightDragPans) {
    const QPoint at(300, 200);
    QTest::mousePress(form->rav, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(form->rav, Qt::RightButton, Qt::NoModifier, at);
    // Visible straight after the release, so the menu must open without blocking; a blocking one
    // would hold the test inside mouseRelease.
    ASSERT_TRUE(form->PopupMenu1->isVisible());
    QStringList items;
    for (QAction* action : form->PopupMenu1->actions())
        if (action->isVisible() && !action->isSeparator())
            items << action->text() + " " + action->shortcut().toString();
    EXPECT_EQ(items, (QStringList{"Нов Ctrl+N", "Отвори… Ctrl+O", "Запази Ctrl+S",
                                  "Запази като… Ctrl+Shift+S", "Отмени Ctrl+Z",
                                  "Върни Ctrl+Shift+Z", "Запази картината като… Ctrl+E",
                                  "Копирай картината Ctrl+C", "Печат… Ctrl+P"}));
    // An open popup takes the mouse, and the check after the drag needs the menu closed
    // beforehand.
    form->PopupMenu1->close();

    const std::int32_t originX = OriginX;
    QTest::mousePress(form->rav, Qt::RightButton, Qt::NoModifier, at);
    // A move has no button of its own; the right button goes into the set of held buttons, which
    // marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 0)),
                     form->rav->mapToGlobal(QPointF(at + QPoint(30, 0))), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(form->rav, &move);
    QTest::mouseRelease(form->rav, Qt::RightButton, Qt::NoModifier, at + QPoint(30, 0));
    EXPECT_EQ(OriginX, originX + 30);
    EXPECT_FALSE(form->PopupMenu1->isVisible());
}

// Ctrl+C copies the picture from anywhere in the window but an edit box, which copies its text.
TEST_F(PictureExportTest, ShortcutsWorkAnywhereButCtrlCInAnEditBoxCopiesItsText) {
    form->activateWindow();
    // Qt delivers shortcuts to the active window, so the keys must wait until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Emptied so that an image copied by an earlier test cannot satisfy the check.
    QApplication::clipboard()->clear();
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData())
                  .convertToFormat(QImage::Format_RGB32),
              Picture());

    form->Edit2->setFocus();
    form->Edit2->selectAll();
    QTest::keyClick(form->Edit2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "sin(x)");
    // No image beside the text shows that the window's copy action did not run as well.
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());

    bool opened = false;
    WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        opened = dialog.windowTitle() == "Запази картината като";
        dialog.reject();
    });
    QTest::keyClick(form->Edit2, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(opened) << "Ctrl+E from an edit box";
}

} // namespace
