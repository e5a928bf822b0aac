#pragma once

#include <QDialog>
#include <string>

#include "input/text_list.h"

class QFrame;
class QLabel;
class QPushButton;

namespace velkoria {

// The about box: the product, its version and the edition of its postal
// data and, on a third line when the program has them, of its business
// codes, read once from help/about.dat when the box is made. A file that
// cannot be read, or has fewer than two lines, is reported and the main
// window is asked to close.
class TAboutBox : public QDialog {
  public:
    // `mainWindow` is asked to close after a failure is reported;
    // `programFolder`: without a trailing separator.
    TAboutBox(QWidget& mainWindow, const std::string& programFolder);
    ~TAboutBox() override;

    void OKButtonClick();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName1;
    QLabel* ProductName2;
    QLabel* Version;
    QLabel* DataBase;
    // The edition of the business codes: the file's third line, if any.
    QLabel* BusinessDataBase;
    QLabel* Copyright;
    QPushButton* OKButton;

  private:
    void CreateControls();
    void LoadTexts(QWidget& mainWindow, const std::string& programFolder);

    // The lines of about.dat as last read.
    TextList lines_;
};

}  // namespace velkoria
