#pragma once

#include <QComboBox>

namespace velkoria {

// A drop-down list of the columns of the address book. Item 0 is always
// "［未選択］"; item n is column n. It is either grey and disabled, or in
// the normal look and enabled: the two always change together.
class ColumnComboBox : public QComboBox {
  public:
    explicit ColumnComboBox(QWidget* parent);

    void SetNormal(bool normal);
    // The font colour: the system's window text when normal, else grey.
    QColor FontColour() const;

    // Removes every item, then offers "［未選択］" alone, selected.
    void ResetList();
};

}  // namespace velkoria
