// The settings file with a value far longer than any the program writes: the start reads the
// program's own values without holding the long one, and the next change writes a small file.
#include "document/display_options.h"
#include "document/lesson_document.h"
#include "document/program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(ProgramSettings, AValueOverTheLimitIsIgnoredAndNotWrittenAgain) {
    QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    const QString path = folder.filePath("grafiki/grafiki.conf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nrecentLessons=/уроци/a.grafiki, \"/уроци/b, c.grafiki\"\njunk=");
        file.write(QByteArray(20 << 20, 'x'));
        file.write("\n\n[display]\ngrid=true\nlineWidth=thick\n");
    }
    const std::size_t before = mallinfo2().uordblks;
    const DisplayOptions kept = KeptDisplayOptions();
    const QStringList recent = LessonDocument::Recent();
    EXPECT_LT(mallinfo2().uordblks - before, std::size_t(4) << 20) << "the long value was held";
    EXPECT_TRUE(kept == (DisplayOptions{DisplayOptions::Width::Thick, false, true, false}));
    EXPECT_EQ(recent, (QStringList{"/уроци/a.grafiki", "/уроци/b, c.grafiki"}));
    EXPECT_FALSE(SettingValue("junk").isValid());

    LessonDocument document;
    document.Keep(folder.filePath("нов.grafiki").toStdString(), {}, {});
    EXPECT_LT(QFileInfo(path).size(), SettingsValueLimit);
    // Qt's own reader reads the file written anew as the program does.
    const QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.value("recentLessons").toStringList(),
              (QStringList{QFileInfo(folder.filePath("нов.grafiki")).absoluteFilePath(),
                           "/уроци/a.grafiki", "/уроци/b, c.grafiki"}));
    EXPECT_EQ(qt.value("display/lineWidth").toString(), "thick");
    EXPECT_TRUE(KeptDisplayOptions().Grid);
}

// A pipe in the settings' place would block the start for good: it is left alone, unread.
TEST(ProgramSettings, APipeInTheSettingsPlaceDoesNotHangTheStart) {
    QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    const QString path = folder.filePath("grafiki/grafiki.conf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [] {
        KeptDisplayOptions();
        LessonDocument document;
        document.Keep("/уроци/a.grafiki", {}, {});
        return LessonDocument::Recent();
    });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the settings' pipe hangs the program";
        // Lets the stuck reader go: a writer comes and leaves.
        for (int i = 0; i < 2; ++i) {
            const int writer = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
    }
    EXPECT_TRUE(reading.get().isEmpty());
}
