// The guide: where the program finds its page, F1 and the context menu's "Ръководство" opening it
// in the desktop's browser, and the message where it can't be opened.
#include "tests/window/window_fixture.h"
#include "window/guide.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Stands in for the desktop's browser: the URLs the program asks it to open.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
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

TEST_F(GuideTest, F1AndTheMenuItemOpenThePageInTheBrowser) {
    const Browser browser;
    const QUrl page = QUrl::fromLocalFile(GuidePath(QCoreApplication::applicationDirPath()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (QWidget* focus : std::initializer_list<QWidget*>{form->Button1, form->Edit2}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
    }
    EXPECT_EQ(browser.opened, (QList<QUrl>{page, page}));

    ASSERT_TRUE(form->PopupMenu1->actions().contains(form->GuideItem));
    EXPECT_EQ(form->GuideItem->text(), "Ръководство");
    form->GuideItem->trigger();
    EXPECT_EQ(browser.opened.size(), 3);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GuideTest, WhereThePageCantBeOpenedTheMessageSaysWhereTheFileIs) {
    QTemporaryDir folder;
    const QString page = folder.filePath("index.html");
    bool asked = false;
    const auto noBrowser = [&](const QUrl&) { return asked = true, false; };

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

#include "guide_test.moc"
