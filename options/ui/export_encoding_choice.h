#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "input/text_list.h"

class QComboBox;

namespace velkoria {

// The options dialog's row 「エクスポートの文字コード」: whether the result
// window exports in code page 932 or in UTF-8 with a byte-order mark, kept in
// data/export_encoding.dat, which only a confirmed change writes.
class ExportEncodingChoice : public QWidget {
  public:
    // `changed` is called whenever the shown choice changes, by the user or
    // by ShowStored.
    ExportEncodingChoice(QWidget* parent, std::string programFolder, std::function<void()> changed);

    // Shows the stored choice. Throws EFOpenError.
    void ShowStored();
    // Writes the shown choice when it differs from the stored one. Throws
    // EFCreateError.
    void StoreIfChanged();

  private:
    QComboBox* comboBox_;
    std::string programFolder_;
    // The dialog's own copy of the file's lines, with the encoding of its last read.
    TextList lines_;
    bool storedUtf8_ = false;
};

}  // namespace velkoria
