// The picture out of the window: files in the three formats, the clipboard, the printer, the save
// dialog, the context menu and the shortcuts; failures that lose nothing.
#include "document/picture_export.h"
#include "platform/canvas.h"
#include "platform/save_file.h"
#include "plot/curves.h"
#include "plot/plot_canvas.h"
#include "plot/redraw.h"
#include "tests/platform/recorded_svg.h"
#include "tests/plot/picture.h"
#include "tests/window/control_input.h"
#include "tests/window/when_dialog_opens.h"
#include "tests/window/window_fixture.h"
#include "window/picture_dialogs.h"
#include "window/window_picture.h"
#include "window/window_plot.h"

#include <QAction>
#include <QComboBox>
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
#include <cmath>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

namespace {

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
        emit dialog.filterSelected(filter);
    }
    QTest::qWait(100);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QFileInfo(path).fileName());
    static_cast<QDialog&>(dialog).accept();
}

// Answers the print dialog as a user printing to a PDF file does: that printer, that file.
void AnswerPrintDialog(QPrintDialog& dialog, const QString& file) {
    auto* printers = dialog.findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    const int toFile = printers->findText("PDF", Qt::MatchContains);
    ASSERT_GE(toFile, 0);
    printers->setCurrentIndex(toFile);
    auto* name = dialog.findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    name->setText(file);
    dialog.accept();
}

// The names in a folder, hidden ones included.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

QByteArray Contents(const QString& file) {
    QFile opened(file);
    return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray("(none)");
}

void Write(const QString& file, const QByteArray& bytes) {
    QFile opened(file);
    ASSERT_TRUE(opened.open(QIODevice::WriteOnly));
    opened.write(bytes);
}

// The value of one line of pdfinfo's report ("Pages", "Page size"), without the padding.
std::string PdfInfo(const QString& file, const QString& key) {
    for (const QString& line : QString::fromStdString(Output("pdfinfo", {file})).split('\n'))
        if (line.startsWith(key + ':')) return line.mid(key.size() + 1).trimmed().toStdString();
    return {};
}

class PictureExportTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The π scale and two curves, with labels in both colours.
        form->RadioButton2->setChecked(true);
        Graphs[1] = {true, Red, "sin(x)"};
        Graphs[2] = {true, Blue, "x^2/4-2"};
        ASSERT_EQ(RedrawError(), "");
    }

    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    QTemporaryDir folder;
};

TEST_F(PictureExportTest, PngHoldsThePixelsAsShown) {
    for (const char* name : {"a.png", "b.PNG"}) {
        EXPECT_EQ(SavePicture(Path(name)), RedrawMessages{});
        const QImage saved(QString::fromStdString(Path(name)));
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Picture()) << name;
    }
}

TEST_F(PictureExportTest, SvgRenderedBackHasTheAxesTicksAndCurvesWhereTheScreenHasThem) {
    EXPECT_EQ(SavePicture(Path("a.svg")), RedrawMessages{});
    QSvgRenderer renderer(QString::fromStdString(Path("a.svg")));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), Picture().rect());
    QImage rendered(Picture().size(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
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
    const std::string text = Output("pdftotext", {file, "-"});
    for (const char* label : {"f(x)=sin(x)", "f(x)=x^2/4-2", "2n", "-n"})
        EXPECT_NE(text.find(label), std::string::npos) << label << " in " << text;
}

TEST_F(PictureExportTest, ClipboardHoldsTheImageAsShownAndTheSvg) {
    EXPECT_EQ(CopyPicture(), RedrawMessages{});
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
    WhenDialogOpens<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(AskPrinter(printer, form.get()));
    EXPECT_EQ(PrintPicture(printer), RedrawMessages{});
    EXPECT_EQ(PdfInfo(file, "Pages"), "1");
    EXPECT_NE(Output("pdftotext", {file, "-"}).find("f(x)=sin(x)"), std::string::npos);
    // The axes span the picture: on the page their lengths keep the picture's proportions, and the
    // x axis spans the page's width within its margins.
    Output("pdftoppm", {"-r", "50", "-png", "-singlefile", file, folder.filePath("page")});
    const QImage page(folder.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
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
    EXPECT_NEAR(double(longestColumn) / longestRow, 621.0 / 702, 0.02);
    EXPECT_GT(longestRow, page.width() * 3 / 4);
}

// sqrt(-x) ends the redraw at the origin: every format shows it as it stopped, and the window,
// which showed the error with its redraw, shows it no second time.
TEST_F(PictureExportTest, PictureThatStopsAtAnErrorIsSavedAsItStoppedWithNoSecondMessage) {
    Graphs[2] = {true, Blue, "sqrt(-x)"};
    ASSERT_EQ(RedrawError(), "Invalid floating point operation");
    messages.Clear();
    for (const char* name : {"a.png", "a.svg", "a.pdf"}) {
        WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
            AnswerSaveDialog(dialog, QString::fromStdString(Path(name)));
        });
        form->SavePictureItem->trigger();
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path(name)))) << name;
    }
    form->CopyPictureItem->trigger();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(SavePicture(Path("b.svg")), RedrawMessages{"Invalid floating point operation."});
    QFile file(QString::fromStdString(Path("a.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const RecordedSvg saved = ReadSvg(file.readAll());
    ASSERT_EQ(saved.paths.size(), 3u);
    EXPECT_NEAR(saved.paths[2].subpaths.back().back().x(), OriginX + 0.5, 1.5);
}

// Each failure names the file and the reason, leaves no file behind, and the window keeps its
// state; through the menu it is the default error display.
TEST_F(PictureExportTest, UnwritablePathGivesTheMessageAndChangesNothing) {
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
    QFile plain(folder.filePath("a.png"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("old");
    plain.close();
    for (const auto& c : cases) {
        try {
            if (c.path == "/dev/full") {
                SaveFile(c.path, QByteArray(1 << 16, 'x'));
            } else {
                SavePicture(c.path);
            }
            ADD_FAILURE() << c.path << " saved";
        } catch (const ESaveFailed& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("Картината не е записана в „", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"a.png"});
    QFile kept(folder.filePath("a.png"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");

    const std::int32_t originX = OriginX;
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

// A window shrunk until its plot area has no pixels has no picture: saving in each format, copying
// and printing say so, and write nothing; the clipboard keeps what it held.
TEST_F(PictureExportTest, PlotAreaWithoutPixelsIsRefusedWithAMessageAndNothingIsWritten) {
    form->resize(150, 30);
    QCoreApplication::processEvents();
    ASSERT_TRUE(WindowPicture().Size().isEmpty())
        << form->rav->Width() << "x" << form->rav->Height();
    const std::string reason = ": полето с графиките няма нито една точка: уголемете прозореца.";
    for (const char* name : {"a.png", "a.svg", "a.pdf"}) {
        messages.Clear();
        WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
            AnswerSaveDialog(dialog, QString::fromStdString(Path(name)));
        });
        form->SavePictureItem->trigger();
        ASSERT_EQ(messages.Messages().size(), 1u) << name;
        EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Error);
        EXPECT_EQ(messages.Messages()[0].Text,
                  "Картината не е записана в „" + Path(name) + "“" + reason);
    }
    QApplication::clipboard()->setText("held");
    messages.Clear();
    form->CopyPictureItem->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, "Картината не е копирана" + reason);
    EXPECT_EQ(QApplication::clipboard()->text(), "held");
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());

    messages.Clear();
    WhenDialogOpens<QPrintDialog>(
        [&](QPrintDialog& dialog) { AnswerPrintDialog(dialog, folder.filePath("printed.pdf")); });
    form->PrintItem->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, "Картината не е отпечатана" + reason);
    EXPECT_EQ(Entries(folder.path()), QStringList{});
}

// The clipboard holds its own copy of the picture, made as it is copied: the plot's image is no
// longer shared, so the next redraw draws in place instead of copying the whole image first, and
// the clipboard keeps the picture as it was.
TEST_F(PictureExportTest, ClipboardDoesNotShareThePlotsImage) {
    const QImage copied = Picture().copy();
    EXPECT_EQ(CopyPicture(), RedrawMessages{});
    EXPECT_TRUE(form->rav->Canvas().Image().isDetached());
    const uchar* bits = form->rav->Canvas().Image().constBits();
    OriginX += 40;
    ASSERT_EQ(RedrawError(), "");
    EXPECT_EQ(form->rav->Canvas().Image().constBits(), bits) << "the redraw copied the image";
    EXPECT_NE(Picture(), copied);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
              copied);
    EXPECT_EQ(
        QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32),
        copied);
}

// A symbolic link is written where it leads, even to a file that does not exist yet, and stays a
// link; one into a missing folder is refused with that folder's name.
TEST_F(PictureExportTest, SymbolicLinkIsWrittenWhereItLeads) {
    const QString subfolder = folder.filePath("pictures");
    ASSERT_TRUE(QDir().mkpath(subfolder));
    Write(subfolder + "/old.svg", "old");
    const struct {
        const char* link;
        QString leadsTo;
        QString written;
    } cases[] = {
        {"new.png", "pictures/new.png", subfolder + "/new.png"},
        {"absolute.pdf", subfolder + "/absolute.pdf", subfolder + "/absolute.pdf"},
        {"chain.png", "chained.png", subfolder + "/end.png"},
    };
    ASSERT_TRUE(QFile::link("pictures/end.png", folder.filePath("chained.png")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const QString link = folder.filePath(c.link);
        ASSERT_TRUE(QFile::link(c.leadsTo, link));
        WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) { AnswerSaveDialog(dialog, link); });
        messages.Clear();
        form->SavePictureItem->trigger();
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(c.written).isFile());
        EXPECT_NE(Contents(c.written), "old");
    }
    // To a file that exists (the dialog would ask whether to replace it).
    ASSERT_TRUE(QFile::link("pictures/old.svg", folder.filePath("old.svg")));
    EXPECT_EQ(SavePicture(Path("old.svg")), RedrawMessages{});
    EXPECT_TRUE(QFileInfo(folder.filePath("old.svg")).isSymLink());
    EXPECT_EQ(Contents(subfolder + "/old.svg").left(5), "<?xml");

    const QString lost = folder.filePath("lost.png");
    ASSERT_TRUE(QFile::link(folder.filePath("nowhere/lost.png"), lost));
    try {
        SavePicture(lost.toStdString());
        ADD_FAILURE() << "saved through a link into a missing folder";
    } catch (const ESaveFailed& error) {
        EXPECT_EQ(std::string(error.what()), "Картината не е записана в „" + lost.toStdString() +
                                                 "“: папката „" + Path("nowhere") +
                                                 "“ не съществува");
    }
    EXPECT_TRUE(QFileInfo(lost).isSymLink());
}

// A file its user may not write (mode 0444) is not replaced, though the folder may be written.
// Root may write any file: as root the test saves as the user nobody.
TEST_F(PictureExportTest, FileThatMayNotBeWrittenIsNotReplaced) {
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)));
    const QString file = folder.filePath("read-only.png");
    Write(file, "old");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    const bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0)
        GTEST_SKIP() << "running as root, and the user nobody (65534) is not available here: "
                     << std::strerror(errno);
    std::string message;
    try {
        SavePicture(file.toStdString());
    } catch (const ESaveFailed& error) {
        message = error.what();
    }
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(message, "Картината не е записана в „" + file.toStdString() +
                           "“: няма право за писане в този файл");
    EXPECT_EQ(Contents(file), "old");
    EXPECT_EQ(Entries(folder.path()), QStringList{"read-only.png"});
}

// A printer that can't print says so: here one with a name no printer has, which Qt gives no
// device to print on.
TEST_F(PictureExportTest, PrinterThatFailsSaysSo) {
    QPrinter printer;
    printer.setPrinterName("grafiki-no-such-printer");
    printer.setOutputFileName({});
    try {
        PrintPicture(printer);
        ADD_FAILURE() << "printed";
    } catch (const EPictureFailed& error) {
        EXPECT_EQ(std::string(error.what()), "Картината не е отпечатана: принтерът „" +
                                                 printer.printerName().toStdString() +
                                                 "“ не я прие");
    }
}

// A small file system of its own, mounted for the test; the test is skipped where it may not mount
// one.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder_(folder) {
        QDir().mkpath(folder_);
        const QByteArray path = QFile::encodeName(folder_);
        mounted_ =
            ::mount("grafiki-test", path.constData(), "tmpfs", 0, "size=256k,mode=0777") == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    // Why it could not be mounted.
    const std::string& Why() const { return why_; }
    // Fills the disk with one file, until not a byte more fits.
    void Fill() const {
        QFile filler(folder_ + "/filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }

private:
    QString folder_;
    bool mounted_ = false;
    std::string why_;
};

// Printing to a file goes through the same writing as saving: on a full disk the old file stays
// as it was and no new file is left, with the message of a full disk.
TEST_F(PictureExportTest, PrintingToAFileOnAFullDiskKeepsTheOldFileAndSaysSo) {
    const QString mount = folder.filePath("disk");
    const SmallDisk disk(mount);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small file system may not be mounted here (" << disk.Why()
                     << "): the full disk is not tried";
    Write(mount + "/old.pdf", "old");
    disk.Fill();
    for (const char* name : {"old.pdf", "new.pdf"}) {
        SCOPED_TRACE(name);
        const QString file = mount + "/" + name;
        WhenDialogOpens<QPrintDialog>(
            [&](QPrintDialog& dialog) { AnswerPrintDialog(dialog, file); });
        messages.Clear();
        form->PrintItem->trigger();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].Text,
                  "Картината не е записана в „" + file.toStdString() + "“: на диска няма място.");
        EXPECT_EQ(Entries(mount), (QStringList{"filler", "old.pdf"}));
        EXPECT_EQ(Contents(mount + "/old.pdf"), "old");
    }
    // With room on the disk the same print replaces the old file.
    QFile::remove(mount + "/filler");
    WhenDialogOpens<QPrintDialog>(
        [&](QPrintDialog& dialog) { AnswerPrintDialog(dialog, mount + "/old.pdf"); });
    messages.Clear();
    form->PrintItem->trigger();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(PdfInfo(mount + "/old.pdf", "Pages"), "1");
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
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());

    QString startFolder, startName;
    const auto answer = [&](const QString& name, const char* filter) {
        WhenDialogOpens<QFileDialog>([&, name, filter](QFileDialog& dialog) {
            startFolder = dialog.directory().absolutePath();
            startName = dialog.selectedFiles().value(0);
            AnswerSaveDialog(dialog, name, QString::fromUtf8(filter));
        });
        return AskPicturePath(form.get());
    };
    const QString elsewhere = folder.filePath("other");
    QDir().mkpath(elsewhere);
    EXPECT_EQ(answer(elsewhere + "/crt", "Векторна графика SVG (*.svg)"), elsewhere + "/crt.svg");
    EXPECT_EQ(startFolder, pictures);
    EXPECT_EQ(QFileInfo(startName).fileName(), "графика.png");
    EXPECT_EQ(answer(elsewhere + "/crt.v2", "Документ PDF (*.pdf)"), elsewhere + "/crt.v2.pdf");
    EXPECT_EQ(startFolder, elsewhere) << "the folder last used";
    EXPECT_EQ(QFileInfo(startName).fileName(), "графика.svg");
    EXPECT_EQ(answer(elsewhere + "/crt.PNG", "Документ PDF (*.pdf)"), elsewhere + "/crt.PNG");

    WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(AskPicturePath(form.get()), std::nullopt);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(PictureExportTest, RightClickThatDoesNotMoveOpensTheMenuARightDragPans) {
    const QPoint at(300, 200);
    QTest::mousePress(form->rav, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(form->rav, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_TRUE(form->PopupMenu1->isVisible());
    EXPECT_EQ(ShownItems(*form->PopupMenu1),
              (QStringList{"Нов Ctrl+N", "Отвори… Ctrl+O", "Запази Ctrl+S",
                           "Запази като… Ctrl+Shift+S", "Отмени Ctrl+Z", "Върни Ctrl+Shift+Z",
                           "Оформление ", "Запази картината като… Ctrl+E",
                           "Копирай картината Ctrl+C", "Печат… Ctrl+P", "Начален изглед Ctrl+0",
                           "Копирай координатите ", "Чуй графиката Ctrl+H", "Пусни плъзгача F5",
                           "Скорост на плъзгача ", "Ход на плъзгача ", "Ръководство F1"}));
    form->PopupMenu1->close();

    const std::int32_t originX = OriginX;
    QTest::mousePress(form->rav, Qt::RightButton, Qt::NoModifier, at);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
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
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());

    bool opened = false;
    WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        opened = dialog.windowTitle() == "Запази картината като";
        dialog.reject();
    });
    QTest::keyClick(form->Edit2, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(opened) << "Ctrl+E from an edit box";
}

// The save dialog's PNG for print is the plot area's picture drawn again at 300/96 device pixels
// per pixel, as a screen of that ratio would show it, and says 300 dpi; the plot area keeps its
// pixels and ratio, and the dialog opens on that filter the next time.
TEST_F(PictureExportTest, SaveDialogsPngForPrintIsThePlotAreaDrawnAt300Dpi) {
    const QString print = "Изображение PNG за печат, 300 dpi (*.png)";
    const QString path = folder.filePath("лист.png");
    QStringList filters;
    WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        AnswerSaveDialog(dialog, path, print);
    });
    const QImage shown = Picture();
    form->SavePictureItem->trigger();
    EXPECT_EQ(filters, (QStringList{"Изображение PNG за екрана (*.png)", print,
                                    "Векторна графика SVG (*.svg)", "Документ PDF (*.pdf)"}));
    EXPECT_TRUE(messages.Messages().empty());

    Work work = WindowWork;
    TCanvas canvas;
    SetUpPlotCanvas(canvas);
    canvas.SetDevicePixelRatio(300.0 / 96);
    canvas.Resize(work.View.Width, work.View.Height);
    CurveMemory curves;
    Redraw(work, canvas, curves, [](const std::string&) {});
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(int(std::ceil(work.View.Width * 3.125)),
                                  int(std::ceil(work.View.Height * 3.125))));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), canvas.Image());
    EXPECT_EQ(saved.dotsPerMeterX(), 11811); // 300 dpi
    EXPECT_EQ(saved.dotsPerMeterY(), 11811);
    EXPECT_EQ(Picture(), shown);
    EXPECT_EQ(form->rav->Canvas().DevicePixelRatio(), 1);

    QString selected;
    WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        selected = dialog.selectedNameFilter();
        dialog.reject();
    });
    form->SavePictureItem->trigger();
    EXPECT_EQ(selected, print);
}

// The PNG for the screen is the pixels as shown, at the screen's 96 dpi.
TEST_F(PictureExportTest, SaveDialogsPngForTheScreenIsThePixelsAsShown) {
    const QString path = folder.filePath("екран.png");
    WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        AnswerSaveDialog(dialog, path, "Изображение PNG за екрана (*.png)");
    });
    form->SavePictureItem->trigger();
    const QImage saved(path);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Picture());
    EXPECT_EQ(saved.dotsPerMeterX(), 3780); // 96 dpi
}

} // namespace
