#pragma once
// The dialogs of lesson files: which file to open, under which name to save, and whether to save
// the changes before they would be lost.

#include <QString>
#include <optional>
#include <string>

class QWidget;

// The open dialog for lesson files. The first time it starts in the user's documents folder,
// later in the folder last used. Empty when cancelled.
std::optional<QString> AskLessonToOpen(QWidget* parent);
// The save dialog for lesson files, from the same folder; the extension is added to a name
// without it. Empty when cancelled.
std::optional<QString> AskLessonSavePath(QWidget* parent, const QString& suggestedName);

enum class UnsavedAnswer { Save, Discard, Cancel };
// Asks whether to save the changes to the named lesson: "Запази", "Не запазвай", "Отказ".
UnsavedAnswer AskSaveChanges(QWidget* parent, const std::string& name);
