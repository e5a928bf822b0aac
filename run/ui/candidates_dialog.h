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
// result window, which it leaves usable only once it is closed. Its controls
// carry object names (codeLabel, addressLabel, candidateList, outcomeLabel,
// copyButton, closeButton).
class CandidatesDialog : public QDialog {
  public:
    explicit CandidatesDialog(QWidget* parent);

    // Fills the dialog for one result row (its nine cells, code page 932)
    // and opens it; returns at once.
    void ShowCandidates(const std::vector<std::string>& rowFields,
                        const std::vector<PostalCodeCandidate>& candidates);

  private:
    // Copy is offered while a candidate is chosen.
    void FollowChosenCandidate();
    void CopyChosenCode();

    QLabel* codeLabel_;     // the record's code and verdict
    QLabel* addressLabel_;  // the record's address
    QTreeWidget* candidateList_;
    QLabel* outcomeLabel_;  // what happened: no candidate, or the code copied
    QPushButton* copyButton_;
    QPushButton* closeButton_;
};

}  // namespace velkoria
