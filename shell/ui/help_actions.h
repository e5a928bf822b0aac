#pragma once

namespace velkoria {

class TAboutBox;
class TMainForm;

// The Help menu's actions, as the main window's items run them.

// Opens help/manual.pdf of the program folder; a refusal is reported.
void Manual1Click(TMainForm& mainForm);

// Hands the check for a new edition to the version checker and waits for
// its answer with the item disabled; the program ends when an update is to
// be installed.
void LatestEdition1Click(TMainForm& mainForm);

void About1Click(TAboutBox& aboutBox);

}  // namespace velkoria
