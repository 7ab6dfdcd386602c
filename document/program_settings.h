#pragma once
// The program's settings file (~/.config/grafiki/grafiki.conf): the files used last and the
// display options, a few kilobytes. A value longer than SettingsValueLimit is none of the
// program's and is ignored. Qt reads a settings file whole, so a file holding such a value (a
// hundred megabytes of it would take seconds and hundreds of megabytes at every start) is read
// line by line instead, its long lines skipped, and the first change kept writes it anew without
// them.

#include <QString>
#include <QVariant>

// The longest value the program reads from its settings, in bytes: five paths of the longest
// length the system allows fit in it.
inline constexpr qint64 SettingsValueLimit = 64 * 1024;

// The value kept under key ("recentLessons", "display/grid"), or an invalid one.
QVariant SettingValue(const QString& key);
// Keeps the value under key.
void KeepSetting(const QString& key, const QVariant& value);
