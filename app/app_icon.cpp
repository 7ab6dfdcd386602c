#include "app/app_icon.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <vector>

namespace {

const QString IconFolder = QStringLiteral(":/icons");

// The resources hold the icon rendered in every size the desktop uses (":/icons/16.png", ...);
// Qt picks the best one for each place it shows the icon (title bar, task switcher).
//
// A size is read only when Qt asks for it, and nobody keeps it: the window system takes its own
// copy of every size as the icon is set, and pixmaps of all sizes held for the whole run would
// take a third of a megabyte. The files are read as PNG by name: recognising them by their
// contents would load every image plugin of Qt, and their libraries, to ask each one.
class ResourceIconEngine final : public QIconEngine {
public:
    ResourceIconEngine() {
        // The folder holds nothing else: a name filter would load the regular-expression engine
        // (half a megabyte of memory) only to match "*.png".
        for (const QString& file : QDir(IconFolder).entryList(QDir::Files))
            if (const int side = QFileInfo(file).completeBaseName().toInt(); side > 0)
                sides_.push_back(side);
        std::sort(sides_.begin(), sides_.end());
    }

    QIconEngine* clone() const override { return new ResourceIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : sides_)
            sizes.append(QSize(side, side));
        return sizes;
    }

    // As large as asked for, never larger: the icon is square.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = BestSide(size);
        if (side == 0) return {};
        QSize actual(side, side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = BestSide(size);
        if (side == 0) return {};
        QImageReader reader(IconFolder + QStringLiteral("/%1.png").arg(side), "png");
        reader.setAutoDetectImageFormat(false);
        QPixmap pixmap = QPixmap::fromImage(reader.read());
        const QSize actual = actualSize(size, mode, state);
        if (!pixmap.isNull() && pixmap.size() != actual)
            pixmap = pixmap.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return Styled(pixmap, mode);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    // The smallest size that fills the one asked for, or else the largest.
    int BestSide(const QSize& size) const {
        if (sides_.empty()) return 0;
        const int wanted = std::max(size.width(), size.height());
        const auto fits = std::lower_bound(sides_.begin(), sides_.end(), wanted);
        return fits == sides_.end() ? sides_.back() : *fits;
    }

    // A disabled or selected icon looks as the style draws such icons.
    static QPixmap Styled(const QPixmap& pixmap, QIcon::Mode mode) {
        if (mode == QIcon::Normal || mode == QIcon::Active || pixmap.isNull() ||
            qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return pixmap;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    std::vector<int> sides_;
};

QIcon ProgramIcon() {
    return QIcon(new ResourceIconEngine);
}

} // namespace

void SetApplicationIcon() {
    QGuiApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(GRAFIKI_APP_ID));
}
