#pragma once

#include <string>

class QWidget;

namespace velkoria {

class AboutBox;
class MainWindow;

// The Help menu's actions, as the main window's items run them.

// Opens help/manual.pdf of `programFolder` (without a trailing separator);
// a refusal is reported in a box that `owner` owns.
void OpenManual(QWidget& owner, const std::string& programFolder);

// Hands the check for a new edition to the version checker and waits for
// its answer with the item disabled; the program ends when an update is to
// be installed.
void CheckLatestEdition(MainWindow& mainWindow);

void ShowAboutBox(AboutBox& aboutBox);

}  // namespace velkoria
