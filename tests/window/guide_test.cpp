// The guide: where the program finds its page, F1 and the context menu's "Ръководство" opening it
// in the desktop's browser, and the message where it can't be opened.
#include "tests/window/window_fixture.h"
#include "window/guide.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

namespace {

// Stands in for the desktop's opener: an xdg-open first on PATH that notes the URL it is given
// and ends with status; without a status there is no xdg-open on PATH at all.
class Opener {
public:
    explicit Opener(std::optional<int> status) : path_(qgetenv("PATH")) {
        if (status) {
            QFile script(folder_.filePath("xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'%1'\nexit %2\n")
                             .arg(folder_.filePath("opened"))
                             .arg(*status)
                             .toUtf8());
            script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", status ? folder_.path().toUtf8() + ':' + path_ : folder_.path().toUtf8());
    }
    ~Opener() { qputenv("PATH", path_); }
    QStringList Opened() const {
        QFile file(folder_.filePath("opened"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

TEST(GuidePathTest, IsTheDocFolderBesideTheProgramsBinFolder) {
    EXPECT_EQ(GuidePath("/usr/bin"), "/usr/share/doc/grafiki/guide/index.html");
    EXPECT_EQ(GuidePath("/opt/grafiki/bin"), "/opt/grafiki/share/doc/grafiki/guide/index.html");
}

// The tests run from the build's bin folder, as the program built there does: its guide is there.
TEST(GuidePathTest, TheBuildWritesThePageWithItsScreenshotWhereTheProgramLooks) {
    const QString page = GuidePath(QCoreApplication::applicationDirPath());
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("<img src=\"screenshot.png\""));
    EXPECT_TRUE(html.contains("<h2>Съобщенията и какво да направите</h2>"));
    EXPECT_TRUE(QFileInfo(QFileInfo(page).dir(), "screenshot.png").isFile());
}

using GuideTest = WindowFixture;

// The opener runs while the window goes on; it is done once no process of it is left.
void WaitForOpeners(const TForm1& form) {
    QTRY_VERIFY_WITH_TIMEOUT(form.findChildren<QProcess*>().isEmpty(), 10000);
}

TEST_F(GuideTest, F1AndTheMenuItemOpenThePageInTheBrowser) {
    const Opener opener(0);
    const QString page =
        QUrl::fromLocalFile(GuidePath(QCoreApplication::applicationDirPath())).toString();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (QWidget* focus : std::initializer_list<QWidget*>{form->Button1, form->Edit2}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
    }
    ASSERT_TRUE(form->PopupMenu1->actions().contains(form->GuideItem));
    EXPECT_EQ(form->GuideItem->text(), "Ръководство");
    form->GuideItem->trigger();
    WaitForOpeners(*form);
    EXPECT_EQ(opener.Opened(), (QStringList{page, page, page}));
    EXPECT_TRUE(messages.Messages().empty());
}

// xdg-open starts even where it finds no browser: its status tells, as does its absence.
TEST_F(GuideTest, WhereNothingOpensThePageTheMessageSaysSo) {
    const std::string quoted =
        "„" + GuidePath(QCoreApplication::applicationDirPath()).toStdString() + "“";
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const std::optional<int> status : {std::optional<int>(3), std::optional<int>()}) {
        const Opener opener(status);
        QTest::keyClick(form->Button1, Qt::Key_F1);
        WaitForOpeners(*form);
        EXPECT_EQ(opener.Opened().size(), status ? 1 : 0);
    }
    ASSERT_EQ(messages.Messages().size(), 2u);
    for (const ShownMessage& message : messages.Messages())
        EXPECT_EQ(message.Text,
                  "Ръководството не може да се отвори в браузър. Отворете с браузър файла " +
                      quoted + ".");
}

TEST_F(GuideTest, WhereThePageCantBeOpenedTheMessageSaysWhereTheFileIs) {
    QTemporaryDir folder;
    const QString page = folder.filePath("index.html");
    bool asked = false;
    const GuideOpener noBrowser = [&](const QUrl&, const std::function<void()>& failed) {
        asked = true;
        failed();
    };

    OpenGuide(page, noBrowser);
    EXPECT_FALSE(asked) << "a missing page is not handed to the browser";
    QFile(page).open(QIODevice::WriteOnly);
    OpenGuide(page, noBrowser);
    EXPECT_TRUE(asked);

    const std::string quoted = "„" + page.toStdString() + "“";
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].Text,
              "Ръководството не може да се отвори: файлът " + quoted + " липсва.");
    EXPECT_EQ(messages.Messages()[1].Text,
              "Ръководството не може да се отвори в браузър. Отворете с браузър файла " + quoted +
                  ".");
}

} // namespace
