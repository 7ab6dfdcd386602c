// The real program's command line with lesson files as they come from colleagues, USB sticks and
// hand editing: named pipes and sockets named like lessons, names in any case or without an
// extension, and output that can't be written. Every run has a time limit that fails the test
// rather than hanging it.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct Outcome {
    bool finished = false;
    int status = -1;
    QString error;
};

// Runs the program; one that has not ended within the limit is killed and reported so.
Outcome RunProgram(const QStringList& arguments, const QString& output = QString(),
                   int limitMs = 20000) {
    QProcess process;
    if (!output.isEmpty()) process.setStandardOutputFile(output);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(GRAFIKI_PROGRAM, arguments);
    Outcome run;
    run.finished = process.waitForFinished(limitMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QByteArray LessonText = R"({
    "format": "grafiki-lesson",
    "version": 1,
    "graphs": [{"formula": "x^2-3", "color": "#ff0000", "visible": true}]
})";

} // namespace

// A pipe blocks whoever opens it for reading until a writer comes: the export, the table and
// the thumbnailer's command refuse it by name at once, writing nothing.
TEST(SharedLessonCommandLine, APipeNamedLikeALessonIsRefusedWithoutHanging) {
    QTemporaryDir folder;
    const QString pipe = folder.filePath("f.grafiki");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString picture = folder.filePath("o.png");
    const QString message = "grafiki: „f.grafiki“ е именуван канал (FIFO), а не обикновен файл: "
                            "урок се чете само от обикновен файл.";
    const std::vector<QStringList> runs = {
        {"--export", picture, pipe},
        {"--export", picture, "--size", "128x128", pipe}, // as the thumbnailer runs it
        {"--table", "0", "1", "1", pipe},
        {"--sound", folder.filePath("o.wav"), pipe},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = RunProgram(arguments);
        ASSERT_TRUE(run.finished) << "the program hangs";
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.error, message);
        EXPECT_FALSE(QFile::exists(picture));
    }
}

// A file is a lesson by its content, as the file manager tells it: any case of the extension, or
// none, draws the lesson; a file that is neither a lesson nor a formula says so.
TEST(SharedLessonCommandLine, ALessonIsToldByItsContentWhateverItsName) {
    QTemporaryDir folder;
    const QString reference = folder.filePath("урок.grafiki");
    WriteBytes(reference, LessonText);
    ASSERT_EQ(RunProgram({"--export", folder.filePath("reference.png"), reference}).status, 0);
    const QByteArray expected = Bytes(folder.filePath("reference.png"));
    ASSERT_FALSE(expected.isEmpty());
    for (const char* name : {"UPPER.GRAFIKI", "Урок.Grafiki", "без-разширение"}) {
        SCOPED_TRACE(name);
        WriteBytes(folder.filePath(name), LessonText);
        const QString picture = folder.filePath("picture.png");
        const Outcome run = RunProgram({"--export", picture, folder.filePath(name)});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0) << run.error.toStdString();
        EXPECT_EQ(run.error, "");
        EXPECT_TRUE(Bytes(picture) == expected) << "not the lesson's picture";
        QFile::remove(picture);
    }
    WriteBytes(folder.filePath("бележки.txt"), "Да се начертае парабола.\n");
    const Outcome run =
        RunProgram({"--export", folder.filePath("p.png"), folder.filePath("бележки.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error, "grafiki: Файлът „бележки.txt“ не е урок на „Графиките на Тилмо“.");
}

// A formula of fifty thousand terms takes milliseconds per row: a million rows of it are
// refused at once with the reason, where a short formula still gets its million rows.
TEST(SharedLessonCommandLine, ATablesSizeTakesTheFormulasCostIntoAccount) {
    QString formula = "x";
    for (int i = 0; i < 50000; ++i)
        formula += "+x";
    const Outcome refused = RunProgram({"--table", "0", "999999", "1", formula}, "/dev/null");
    ASSERT_TRUE(refused.finished) << "the table was computed";
    EXPECT_EQ(refused.status, 2) << "a refused table is a usage error, as a bad range is";
    EXPECT_TRUE(refused.error.startsWith(
        "grafiki: таблицата би изисквала твърде много сметки: 1000000 реда по 50001 действия"))
        << refused.error.toStdString();
    EXPECT_EQ(RunProgram({"--table", "0", "999999", "1", "x^2+1"}, "/dev/null").status, 0);
}

// What --help and --version print is their whole work: output that can't be written fails them.
TEST(SharedLessonCommandLine, HelpAndVersionFailWhenTheirOutputCannotBeWritten) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const Outcome run = RunProgram({option}, "/dev/full");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(run.error.isEmpty());
        EXPECT_EQ(RunProgram({option}, "/dev/null").status, 0);
    }
}
