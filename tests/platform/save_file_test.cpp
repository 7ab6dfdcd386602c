// Writing a whole file: what a killed save left behind is tidied by the next save in the folder,
// and a replaced file keeps its owner and group where the writer may keep them.
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteAged(const QString& path, std::time_t age) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the new version of a lesson, left by a save killed before its rename");
    file.close();
    const timespec then{std::time(nullptr) - age, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
}

} // namespace

// Only files of the temporary pattern, older than a minute and the user's own, go; any other file
// stays, however much it looks like one.
TEST(SaveFile, TheNextSaveRemovesWhatAKilledSaveLeft) {
    QTemporaryDir folder;
    const QString stale = folder.filePath(".grafiki-Ab12Cd");
    WriteAged(stale, 3600);
    const QString fresh = folder.filePath(".grafiki-Xy34Zw"); // perhaps another save, now
    WriteAged(fresh, 5);
    const QString longer = folder.filePath(".grafiki-Ab12Cde");
    WriteAged(longer, 3600);
    const QString other = folder.filePath(".grafiki-Ab_2Cd");
    WriteAged(other, 3600);
    const QString foreign = folder.filePath(".grafiki-Fo12Rn");
    WriteAged(foreign, 3600);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(foreign.toLocal8Bit().constData(), 65534, 65534), 0);
    }

    SaveFile(folder.filePath("урок.grafiki").toStdString(), "{}");
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_TRUE(QFile::exists(longer));
    EXPECT_TRUE(QFile::exists(other));
    if (::geteuid() == 0) {
        EXPECT_TRUE(QFile::exists(foreign)) << "another user's file";
    }
}

// Root replacing a user's file leaves it the user's, as writing into it would have.
TEST(SaveFile, AReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    QTemporaryDir folder;
    const std::string path = folder.filePath("урок.grafiki").toStdString();
    SaveFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    SaveFile(path, "new");
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}
