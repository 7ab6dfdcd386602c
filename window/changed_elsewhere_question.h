#pragma once
// The question before a save would write over a lesson that another window or program changed
// since this window read or saved it.

#include <string>

class QWidget;

enum class ChangedElsewhereAnswer { Overwrite, SaveAs, Cancel };
// Asks whether to write over the changes made elsewhere: "Запиши", "Запиши като…", "Отказ".
ChangedElsewhereAnswer AskOverwriteChangedElsewhere(QWidget* parent, const std::string& name);
// Asks whether to open again the lesson changed elsewhere, which the window shows unchanged:
// "Отвори отново" (true) or "Остави".
bool AskReopenChangedElsewhere(QWidget* parent, const std::string& name);
