#include "document/program_settings.h"

#include "platform/regular_file.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cctype>
#include <memory>

namespace {

// Skips the rest of a line longer than the limit, without holding it.
void SkipRestOfLine(QIODevice& device) {
    while (!device.atEnd())
        if (device.readLine(SettingsValueLimit).endsWith('\n')) return;
}

// An INI value as Qt writes it: a text, or a list of texts separated by commas, each perhaps in
// double quotes, with backslash escapes.
QVariant IniValue(const QString& text) {
    QStringList items{QString()};
    bool quoted = false;
    bool list = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            if (next == 'n')
                items.last() += '\n';
            else if (next == 't')
                items.last() += '\t';
            else if (next == 'x') {
                qsizetype end = i + 1;
                while (end < text.size() && end < i + 5 && std::isxdigit(text[end].unicode()))
                    ++end;
                items.last() += QChar(text.mid(i + 1, end - i - 1).toUShort(nullptr, 16));
                i = end - 1;
            } else
                items.last() += next;
        } else if (c == ',' && !quoted) {
            list = true;
            items.append(QString());
            while (i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
        } else {
            items.last() += c;
        }
    }
    if (list) return items;
    if (items.first() == QLatin1String("@Invalid()")) return QVariant();
    if (items.first().startsWith(QLatin1String("@@"))) return items.first().mid(1);
    return items.first();
}

bool ReadBounded(QIODevice& device, QSettings::SettingsMap& map) {
    QString section;
    while (!device.atEnd()) {
        const QByteArray line = device.readLine(SettingsValueLimit);
        if (!line.endsWith('\n') && !device.atEnd()) {
            SkipRestOfLine(device);
            continue;
        }
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith('[') && text.endsWith(']')) {
            section = text.mid(1, text.size() - 2);
            if (section == QLatin1String("General")) section.clear();
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        if (equals <= 0) continue;
        const QString key = text.left(equals).trimmed();
        map.insert(section.isEmpty() ? key : section + '/' + key,
                   IniValue(text.mid(equals + 1).trimmed()));
    }
    return true;
}

QString Quoted(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n')
            quoted += QLatin1String("\\n");
        else
            quoted += c;
    }
    return quoted + '"';
}

QString IniText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        QStringList items;
        for (const QString& item : value.toStringList())
            items.append(Quoted(item));
        // One item alone would read back as a text, which is the same list of one.
        return items.isEmpty() ? QStringLiteral("@Invalid()") : items.join(QLatin1String(", "));
    }
    return Quoted(value.toString());
}

// Writes the kept values as Qt's INI format does, the keys of no section under [General].
bool WriteIni(QIODevice& device, const QSettings::SettingsMap& map) {
    QMap<QString, QStringList> sections;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const qsizetype slash = entry.key().indexOf('/');
        const QString section = slash < 0 ? QStringLiteral("General") : entry.key().left(slash);
        sections[section].append(entry.key().mid(slash + 1) + '=' + IniText(entry.value()));
    }
    QByteArray text;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section)
        text += ('[' + section.key() + "]\n" + section.value().join('\n') + "\n\n").toUtf8();
    return device.write(text) == text.size();
}

QSettings::Format BoundedFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), ReadBounded, WriteIni);
    return format;
}

// The settings file's path. Qt reads a file as soon as it names it: the name of a sibling that
// does not exist tells the folder without reading the file.
QString SettingsPath() {
    const QSettings sibling(QSettings::NativeFormat, QSettings::UserScope,
                            QStringLiteral("grafiki"), QStringLiteral("grafiki-folder"));
    return QFileInfo(sibling.fileName()).absolutePath() + QStringLiteral("/grafiki.conf");
}

// The settings, read by Qt where the file is small enough that no value can be too long, and
// line by line otherwise.
std::unique_ptr<QSettings> ProgramSettings() {
    const QString path = SettingsPath();
    if (QFileInfo(path).size() > SettingsValueLimit)
        return std::make_unique<QSettings>(path, BoundedFormat());
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("grafiki"), QStringLiteral("grafiki"));
}

// Qt would open a pipe or a device in the settings' place and wait on it for good: the program
// then neither reads nor keeps settings.
bool SettingsFileIsSpecial() {
    return !SpecialFileKind(SettingsPath().toStdString()).empty();
}

} // namespace

QVariant SettingValue(const QString& key) {
    if (SettingsFileIsSpecial()) return QVariant();
    return ProgramSettings()->value(key);
}

void KeepSetting(const QString& key, const QVariant& value) {
    if (SettingsFileIsSpecial()) return;
    ProgramSettings()->setValue(key, value);
}
