#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "diagnosis/postal_code_candidates.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velkoria {

// The postal code candidates of one record: its code and address as the
// address book has them, the candidates with their reference addresses,
// best first, a button that copies the chosen code, one that corrects the
// row to it and one that takes the correction back. Shown over the result
// window, which it leaves usable only once it is closed. Its controls carry
// object names (codeLabel, addressLabel, candidateList, outcomeLabel,
// correctButton, undoButton, copyButton, closeButton).
class CandidatesDialog : public QDialog {
  public:
    // What the correction buttons do to the row shown: give it the code
    // (seven digits), or take its correction back.
    using Correct = std::function<void(const std::string& code)>;
    using Undo = std::function<void()>;

    explicit CandidatesDialog(QWidget* parent);

    // Fills the dialog for one result row (its nine cells, code page 932),
    // with the code it is corrected to if it is, and opens it; returns at
    // once.
    void ShowCandidates(const std::vector<std::string>& rowFields,
                        const std::vector<PostalCodeCandidate>& candidates,
                        const std::string* correctedCode, Correct correct, Undo undo);

  private:
    // Copy and correct are offered while a candidate is chosen, undo while
    // the row is corrected.
    void FollowChosenCandidate();
    void CopyChosenCode();
    void CorrectToChosenCode();
    void UndoCorrection();
    void ShowCode();

    QLabel* codeLabel_;     // the record's code and verdict
    QLabel* addressLabel_;  // the record's address
    QTreeWidget* candidateList_;
    QLabel* outcomeLabel_;  // what happened: no candidate, the code copied or corrected
    QPushButton* correctButton_;
    QPushButton* undoButton_;
    QPushButton* copyButton_;
    QPushButton* closeButton_;

    // The row shown: its code and verdict cells, and its correction.
    QString bookCode_;
    QString verdict_;
    std::string correctedCode_;
    Correct correct_;
    Undo undo_;
};

}  // namespace velkoria
