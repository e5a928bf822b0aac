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
// window is asked to close. Its controls carry object names (versionLabel,
// postalDataEditionLabel, businessDataEditionLabel, closeButton, …).
class AboutBox : public QDialog {
  public:
    // `mainWindow` is asked to close after a failure is reported;
    // `programFolder`: without a trailing separator.
    AboutBox(QWidget& mainWindow, const std::string& programFolder);
    ~AboutBox() override;

  private:
    void CreateControls();
    void LoadTexts(QWidget& mainWindow, const std::string& programFolder);

    QFrame* panel_;
    QLabel* programIcon_;
    QLabel* productDescription_;  // 住所録診断ツール
    QLabel* productName_;
    QLabel* versionLabel_;
    // The edition of the postal data: the file's second line.
    QLabel* postalDataEditionLabel_;
    // The edition of the business codes: the file's third line, if any.
    QLabel* businessDataEditionLabel_;
    QLabel* copyrightLabel_;
    QPushButton* closeButton_;

    // The lines of about.dat as last read.
    TextList lines_;
};

}  // namespace velkoria
