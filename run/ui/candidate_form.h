#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "diagnosis/postal_code_candidates.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velkoria {

// The postal code candidates of one record: its code and address as the
// address book has them, the candidates with their reference addresses,
// best first, and a button that copies the chosen code. Shown over the
// result window, which it leaves usable only once it is closed.
class TCandidateForm : public QDialog {
  public:
    explicit TCandidateForm(QWidget* parent);

    // Fills the dialog for one result row (its nine cells, code page 932)
    // and opens it; returns at once.
    void ShowCandidates(const std::vector<std::string>& rowFields,
                        const std::vector<PostalCodeCandidate>& candidates);

    // The handlers of the dialog's events.
    void ListView1Change();
    void Button1Click();

    QLabel* Label1;  // the record's code and verdict
    QLabel* Label2;  // the record's address
    QTreeWidget* ListView1;
    QLabel* Label3;        // what happened: no candidate, or the code copied
    QPushButton* Button1;  // copy
    QPushButton* Button2;  // close
};

}  // namespace velkoria
